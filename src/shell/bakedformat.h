#pragma once

#include <QtGlobal>

// The layout of a picture decoded while the program is built (resources/bake_pictures.cpp):
// this header, then the rows of pixels exactly as a QImage of the given format holds them.
// Both sides are built on the same machine, so sizes and byte order agree.
namespace BakedPicture {

inline constexpr char Magic[8] = {'J', 'G', 'W', 'P', 'I', 'X', '1', '\0'};

// 64 bytes, so that the pixels behind it start on a cache line, as QImage's own rows do.
struct Header {
    char magic[8];
    quint32 width;
    quint32 height;
    quint32 bytesPerLine;
    quint32 format; // a QImage::Format
    // The whole picture's size; the pixels may be only its top-left part, the part a window
    // of fixed size shows.
    quint32 wholeWidth;
    quint32 wholeHeight;
    quint32 unused[8];
};
static_assert(sizeof(Header) == 64);

} // namespace BakedPicture
