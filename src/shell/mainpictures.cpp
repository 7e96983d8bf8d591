#include "mainpictures.h"

#include "bakedformat.h"

#include <cstring>

// The baked files, as built by bake-pictures (the paths come from src/CMakeLists.txt). The
// assembler copies them into the program's read-only data; no text form of 4 MB of pixels
// passes through the compiler.
#define JAGAWISMA_LINK_IN(symbol, path)                                                            \
    __asm__(".pushsection .rodata\n"                                                               \
            ".balign 64\n"                                                                         \
            ".globl " #symbol "\n"                                                                 \
            ".hidden " #symbol "\n" #symbol ":\n"                                                  \
            ".incbin \"" path "\"\n"                                                               \
            ".globl " #symbol "_end\n"                                                             \
            ".hidden " #symbol "_end\n" #symbol "_end:\n"                                          \
            ".popsection\n")

JAGAWISMA_LINK_IN(jagawisma_baked_photograph, JAGAWISMA_BAKED_PHOTOGRAPH);
JAGAWISMA_LINK_IN(jagawisma_baked_banner, JAGAWISMA_BAKED_BANNER);

extern "C" {
extern const unsigned char jagawisma_baked_photograph[];
extern const unsigned char jagawisma_baked_photograph_end[];
extern const unsigned char jagawisma_baked_banner[];
extern const unsigned char jagawisma_baked_banner_end[];
}

namespace {

// An image over the baked bytes; a null image if they are not what bake-pictures writes.
QImage baked(const unsigned char* begin, const unsigned char* end) {
    const auto size = std::size_t(end - begin);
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
    return baked(jagawisma_baked_photograph, jagawisma_baked_photograph_end);
}

QImage banner() {
    return baked(jagawisma_baked_banner, jagawisma_baked_banner_end);
}

} // namespace MainPictures
