#pragma once

#include <QImage>

// The main window's photograph and banner, decoded while the program was built and linked in
// as pixels: the window shows them at start-up without decoding a JPEG or a PNG. Each image
// reads the program's own memory, so making it copies nothing.
namespace MainPictures {

QImage photograph(); // kawasan_1336x670.jpg
QImage banner();     // banner.png

} // namespace MainPictures
