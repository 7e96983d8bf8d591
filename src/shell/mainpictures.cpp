#include "mainpictures.h"

#include "bakedpictures.h"

#include <cstddef>

// The baked pictures, compiled from the sources bake-pictures writes while building (see
// src/CMakeLists.txt).
extern "C" {
extern const unsigned char jagawisma_baked_photograph[];
extern const std::size_t jagawisma_baked_photograph_size;
extern const unsigned char jagawisma_baked_banner[];
extern const std::size_t jagawisma_baked_banner_size;
}

namespace {

QImage baked(const unsigned char* begin, std::size_t size) {
    return BakedPictures::fromBytes(begin, size).image;
}

} // namespace

namespace MainPictures {

QImage photograph() {
    return baked(jagawisma_baked_photograph, jagawisma_baked_photograph_size);
}

QImage banner() {
    return baked(jagawisma_baked_banner, jagawisma_baked_banner_size);
}

} // namespace MainPictures
