#pragma once

#include <QImage>
#include <QSize>
#include <QString>

// Pictures of the resources decoded while the program was built and linked in as pixels
// (resources/bake_pictures.cpp): a form that shows them decodes nothing when it opens, and
// each image reads the program's own memory, so making it copies nothing.
namespace BakedPictures {

struct Picture {
    QImage image; // null when the picture is not baked
    QSize whole;  // the whole picture's size; image may be its top-left part only
};

// The baked picture of a resource name ("edit.jpg", "kawasan_1995x1000.jpg").
Picture find(const QString& name);

// An image over bytes bake-pictures wrote; a null image if they are not such bytes.
Picture fromBytes(const unsigned char* begin, std::size_t size);

} // namespace BakedPictures
