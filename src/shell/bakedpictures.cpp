/*
 * Maps resource names to pixel data linked into the program and wraps each in a QImage without
 * copying. find looks the name up in a fixed table and hands the bytes to fromBytes. fromBytes
 * accepts them only when the magic matches, the format is a real QImage format and the size equals
 * header plus rows exactly; otherwise it gives an empty Picture.
 */
#include "bakedpictures.h"

#include "bakedformat.h"

#include <cstddef>
#include <cstring>

// The baked pictures, compiled from the sources bake-pictures writes while building (see
// src/CMakeLists.txt).
extern "C" {
// Declares each blob and its size with C linkage, as the generated sources define them.
#define JAGAWISMA_BAKED(symbol)                                                                    \
    extern const unsigned char symbol[];                                                           \
    extern const std::size_t symbol##_size;
JAGAWISMA_BAKED(jagawisma_baked_post1)
JAGAWISMA_BAKED(jagawisma_baked_records)
JAGAWISMA_BAKED(jagawisma_baked_input)
JAGAWISMA_BAKED(jagawisma_baked_input_hijau)
JAGAWISMA_BAKED(jagawisma_baked_edit)
JAGAWISMA_BAKED(jagawisma_baked_hapus)
JAGAWISMA_BAKED(jagawisma_baked_tutup)
#undef JAGAWISMA_BAKED
}

namespace BakedPictures {

Picture fromBytes(const unsigned char* begin, std::size_t size) {
    BakedPicture::Header header{};
    if (size >= sizeof header) {
        // Copied out because the byte array gives no alignment for Header.
        std::memcpy(&header, begin, sizeof header);
        // Example: bytesPerLine 4000 and height 501 give 2,004,000 pixel bytes, so size must be
        // exactly 2,004,064.
        const std::size_t pixels = std::size_t(header.bytesPerLine) * header.height;
        if (std::memcmp(header.magic, BakedPicture::Magic, sizeof header.magic) == 0 &&
            header.format > QImage::Format_Invalid && header.format < QImage::NImageFormats &&
            size == sizeof header + pixels)
            return {QImage(begin + sizeof header, int(header.width), int(header.height),
                           qsizetype(header.bytesPerLine), QImage::Format(header.format)),
                    QSize(int(header.wholeWidth), int(header.wholeHeight))};
    }
    return {};
}

Picture find(const QString& name) {
    struct Entry {
        const char* name;
        const unsigned char* bytes;
        const std::size_t& size;
    };
    static const Entry Baked[] = {
        {"kawasan_1995x1000.jpg", jagawisma_baked_post1, jagawisma_baked_post1_size},
        {"kawasan_1000x501.jpg", jagawisma_baked_records, jagawisma_baked_records_size},
        {"input.bmp", jagawisma_baked_input, jagawisma_baked_input_size},
        {"input_hijau.jpg", jagawisma_baked_input_hijau, jagawisma_baked_input_hijau_size},
        {"edit.jpg", jagawisma_baked_edit, jagawisma_baked_edit_size},
        {"hapus.jpg", jagawisma_baked_hapus, jagawisma_baked_hapus_size},
        {"tutup.jpg", jagawisma_baked_tutup, jagawisma_baked_tutup_size},
    };
    for (const Entry& entry : Baked) {
        // Exact, case-sensitive match; an unknown name gives a null image and an empty size.
        if (name == QLatin1String(entry.name))
            return fromBytes(entry.bytes, entry.size);
    }
    return {};
}

} // namespace BakedPictures
