#include "shell/fonts.h"

#include <QApplication>
#include <QFontDatabase>
#include <QStringList>
#include <QToolTip>

#include <mutex>

namespace Fonts {

void install() {
    static std::once_flag once;
    std::call_once(once, [] {
        // Liberation Sans has the metrics of Arial, which is what Windows itself draws in place
        // of the old bitmap "MS Sans Serif" at these sizes, so labels keep their widths.
        QFont::insertSubstitutions(QString::fromLatin1(sansSerif),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        QFont::insertSubstitutions(QStringLiteral("Microsoft Sans Serif"),
                                   {QStringLiteral("Liberation Sans"), QStringLiteral("Arimo"),
                                    QStringLiteral("DejaVu Sans")});
        // MV Boli is a rounded, informal hand; Comic Neue is the closest free relative, and its
        // widths are near enough that the titles still fit their labels.
        QFont::insertSubstitutions(QString::fromLatin1(display),
                                   {QStringLiteral("Comic Neue"), QStringLiteral("Comic Sans MS"),
                                    QStringLiteral("DejaVu Sans")});
    });
}

namespace {

// The installed look-alike a family stands for. Asked for by the Windows name, the font
// database misses it and goes through the substitutes (and fontconfig's fallbacks) first; the
// look-alike itself is found at once, and it is the very font the substitution ends on.
QString installedFamily(const QString& family) {
    const QStringList installed = QFontDatabase::families();
    for (const QString& candidate : QFont::substitutes(family)) {
        if (installed.contains(candidate, Qt::CaseInsensitive))
            return candidate;
    }
    return family;
}

} // namespace

QFont font(const QString& family, qreal pointSize, bool bold) {
    install();
    QFont f(family);
    // Point sizes such as 8.25 come from the original layouts; setPointSize would round them.
    f.setPointSizeF(pointSize);
    f.setBold(bold);
    return f;
}

QFont program() {
    return font(QString::fromLatin1(sansSerif), 8.25);
}

void useProgramFont() {
    // By the look-alike's own name: every widget that names no font of its own, the main window
    // and its menus and status bar first of all, finds it without a miss before its first paint.
    // Fonts a layout names keep the layout's name.
    QFont f = program();
    f.setFamily(installedFamily(f.family()));
    QApplication::setFont(f);
    // Platform themes may give these their own fonts; the program shows one.
    for (const char* kind : {"QMenu", "QMenuBar", "QStatusBar", "QMessageBox", "QLabel",
                             "QPushButton", "QHeaderView", "QTipLabel"})
        QApplication::setFont(f, kind);
    QToolTip::setFont(f);
}

} // namespace Fonts
