#include "shell/fonts.h"

#include <QApplication>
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
    const QFont f = program();
    QApplication::setFont(f);
    // Platform themes may give these their own fonts; the program shows one.
    for (const char* kind : {"QMenu", "QMenuBar", "QStatusBar", "QMessageBox", "QLabel",
                             "QPushButton", "QHeaderView", "QTipLabel"})
        QApplication::setFont(f, kind);
    QToolTip::setFont(f);
}

} // namespace Fonts
