#include "mainpictures.h"

#include "bakedformat.h"

#include <cstddef>
#include <cstring>

// The baked pictures, compiled from the sources bake-pictures writes while building (see
// src/CMakeLists.txt).
extern "C" {
extern const unsigned char jagawisma_baked_photograph[];
extern const std::size_t jagawisma_baked_photograph_size;
extern const unsigned char jagawisma_baked_banner[];
extern const std::size_t jagawisma_baked_banner_size;
}

namespace {

// An image over the baked bytes; a null image if they are not what bake-pictures writes.
QImage baked(const unsigned char* begin, std::size_t size) {
    BakedPicture::Header header{};
    if (size >= sizeof header) {
        std::memcpy(&header, begin, sizeof header);
        const std::size_t pixels = std::size_t(header.bytesPerLine) * header.height;
        if (std::memcmp(header.magic, BakedPicture::Magic, sizeof header.magic) == 0 &&
            header.format > QImage::Format_Invalid && header.format < QImage::NImageFormats &&
            size == sizeof header + pixels)
            return QImage(begin + sizeof header, int(header.width), int(header.height),
                          qsizetype(header.bytesPerLine), QImage::Format(header.format));
    }
    return {};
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
