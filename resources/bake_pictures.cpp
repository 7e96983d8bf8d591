// Runs while the program is built: decodes pictures with the Qt the program links and writes
// each one's pixels as they lie in a QImage, behind a small header, into FOLDER/NAME.pixels.
// The program links these files in and shows them without decoding anything at start-up.
//
//   bake-pictures FOLDER PICTURE...

#include "bakedformat.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>

#include <cstdio>
#include <cstring>

namespace {

bool bake(const QString& picture, const QDir& folder) {
    const QImage image(picture);
    if (image.isNull()) {
        std::fprintf(stderr, "bake-pictures: cannot read %s\n", qPrintable(picture));
        return false;
    }
    BakedPicture::Header header{};
    std::memcpy(header.magic, BakedPicture::Magic, sizeof header.magic);
    header.width = quint32(image.width());
    header.height = quint32(image.height());
    header.bytesPerLine = quint32(image.bytesPerLine());
    header.format = quint32(image.format());
    const QString target = folder.filePath(QFileInfo(picture).fileName() + ".pixels");
    QFile out(target);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        out.write(reinterpret_cast<const char*>(&header), sizeof header) != sizeof header ||
        out.write(reinterpret_cast<const char*>(image.constBits()), image.sizeInBytes()) !=
            image.sizeInBytes() ||
        !out.flush()) {
        std::fprintf(stderr, "bake-pictures: cannot write %s\n", qPrintable(target));
        return false;
    }
    return true;
}

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 3) {
        std::fprintf(stderr, "usage: bake-pictures FOLDER PICTURE...\n");
        return 2;
    }
    const QDir folder(args[1]);
    if (!folder.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "bake-pictures: cannot make %s\n", qPrintable(args[1]));
        return 1;
    }
    for (qsizetype i = 2; i < args.size(); ++i) {
        if (!bake(args[i], folder))
            return 1;
    }
    return 0;
}
