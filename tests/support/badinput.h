#pragma once

#include <QList>
#include <QString>

// Values that have broken programs before: each must be kept exactly as it was typed or
// pasted, and none may change what a statement does.
struct BadInput {
    const char* name;
    QString value;
};

// Every bad input; withLarge adds the megabyte of text.
QList<BadInput> badInputs(bool withLarge = true);

// Puts text into a field the way a user pastes it: select all, then Ctrl+V from the
// clipboard. Works for line edits and editable combo boxes.
class QWidget;
void pasteInto(QWidget* field, const QString& text);
