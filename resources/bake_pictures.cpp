// Runs while the program is built: decodes a picture with the Qt the program links and writes
// its pixels, as they lie in a QImage and behind a small header, as a C++ array into a source
// file. The program compiles that file in and shows the picture without decoding anything at
// start-up; any C++ compiler builds it, no assembler or linker trick is needed.
//
//   bake-pictures OUTPUT.cpp SYMBOL PICTURE [WIDTHxHEIGHT] [rgb888]
//
// With a size, only the top-left part of that size is kept: the part a window of that fixed
// size shows of a photograph drawn at its own size. With rgb888 an opaque picture is kept at
// three bytes a pixel instead of four: the same colours in a quarter less memory.

#include "bakedformat.h"

#include <QCoreApplication>
#include <QFile>
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

QByteArray source(const QByteArray& symbol, const QByteArray& bytes) {
    QByteArray out;
    out.reserve(bytes.size() * 4 + 512);
    out += "// Made by bake-pictures while building; not kept in the repository.\n"
           "#include <cstddef>\n\n"
           "extern \"C\" {\n"
           "extern const unsigned char " +
           symbol + "[];\nextern const std::size_t " + symbol +
           "_size;\n"
           // The pixels start on a cache line, as QImage's own rows do.
           "alignas(64) const unsigned char " +
           symbol + "[] = {\n";
    char number[8];
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const int length = std::snprintf(number, sizeof number, "%u,", unsigned(uchar(bytes[i])));
        out.append(number, length);
        if (i % 32 == 31)
            out += '\n';
    }
    out += "};\nconst std::size_t " + symbol + "_size = sizeof " + symbol + ";\n}\n";
    return out;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool packed = args.size() > 4 && args.last() == QLatin1String("rgb888");
    const qsizetype sized = args.size() - (packed ? 1 : 0);
    if (sized != 4 && sized != 5) {
        std::fprintf(stderr,
                     "usage: bake-pictures OUTPUT.cpp SYMBOL PICTURE [WIDTHxHEIGHT] [rgb888]\n");
        return 2;
    }
    const QImage whole(args[3]);
    if (whole.isNull()) {
        std::fprintf(stderr, "bake-pictures: cannot read %s\n", qPrintable(args[3]));
        return 1;
    }
    QImage image = whole;
    if (sized == 5) {
        const QStringList size = args[4].split(QLatin1Char('x'));
        const QRect shown(0, 0, size.value(0).toInt(), size.value(1).toInt());
        if (size.size() != 2 || shown.isEmpty()) {
            std::fprintf(stderr, "bake-pictures: not a size: %s\n", qPrintable(args[4]));
            return 2;
        }
        image = whole.copy(shown.intersected(whole.rect()));
    }
    if (packed) {
        if (image.hasAlphaChannel()) {
            std::fprintf(stderr, "bake-pictures: %s is not opaque\n", qPrintable(args[3]));
            return 2;
        }
        image.convertTo(QImage::Format_RGB888);
    }
    BakedPicture::Header header{};
    std::memcpy(header.magic, BakedPicture::Magic, sizeof header.magic);
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.bytesPerLine = quint32(image.bytesPerLine());
    header.format = quint32(image.format());
    header.wholeWidth = quint32(whole.width());
    header.wholeHeight = quint32(whole.height());
    QByteArray bytes(reinterpret_cast<const char*>(&header), sizeof header);
    bytes.append(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes());

    QFile out(args[1]);
    const QByteArray text = source(args[2].toLatin1(), bytes);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) || out.write(text) != text.size() ||
        !out.flush()) {
        std::fprintf(stderr, "bake-pictures: cannot write %s\n", qPrintable(args[1]));
        return 1;
    }
    return 0;
}
