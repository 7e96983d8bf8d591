/*
 * Supplies the shared list of awkward values, and a helper that enters one into a form field
 * through the clipboard, as a user pasting it would.
 */
#include "badinput.h"

#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>

QList<BadInput> badInputs(bool withLarge) {
    QList<BadInput> inputs{
        {"single quote", QStringLiteral("Jl. O'Neil, Gg. Ma'ruf")},
        {"double quote", QStringLiteral("Tamu \"VIP\" \"\"")},
        {"drop table", QStringLiteral("'; DROP TABLE TBL_SATPAM; --")},
        {"always true", QStringLiteral("' or '1'='1")},
        {"backslashes", QStringLiteral("C:\\Data\\pos\\n \\' \\\\")},
        {"percent and underscore", QStringLiteral("100% _tamu_ %_%")},
        {"blanks around", QStringLiteral("  Pak Budi  ")},
        {"lone space", QStringLiteral(" ")},
        {"tabs and newlines", QStringLiteral("Baris satu\tkolom dua\nbaris dua\r\nbaris tiga\n")},
        {"indonesian", QStringLiteral("Ibu Sri Wahyuni — Kec. Cibeunying, Kota Bandung")},
        {"other scripts", QStringLiteral("Đặng Thị Ngọc · 東京 · Ñandú · Ελλάδα · Привет")},
        {"emoji", QStringLiteral("Tamu 👮🏽‍♂️🚧🔒 ✅ 🇮🇩")},
        {"right to left", QStringLiteral("مرحبا بكم في البوابة שלום")},
        {"nul-free control", QStringLiteral("bel\x07 esc\x1b del\x7f")},
    };
    if (withLarge) {
        QString large;
        large.reserve(1 << 20);
        // Whole copies of the phrase overshoot 1,048,576 characters, and the truncate below cuts
        // the text back to exactly that length.
        while (large.size() < (1 << 20))
            large += QStringLiteral("Rombongan tamu dari Jakarta, 12 orang; ");
        large.truncate(1 << 20);
        inputs.append({"1 MB", large});
    }
    return inputs;
}

void pasteInto(QWidget* field, const QString& text) {
    QLineEdit* edit = qobject_cast<QLineEdit*>(field);
    if (auto* combo = qobject_cast<QComboBox*>(field))
        edit = combo->lineEdit();
    // Any other widget is a mistake in the test, so the run stops here.
    if (!edit)
        qFatal("pasteInto: %s is not a field", qPrintable(field->objectName()));
    edit->setFocus();
    edit->selectAll();
    // An empty value is entered by deleting the selection, with no clipboard involved.
    if (text.isEmpty()) {
        edit->del();
        return;
    }
    // The keystroke goes through the field's own paste handling, so the field's rules, such as its
    // length limit, decide what is kept.
    QApplication::clipboard()->setText(text);
    QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
}
