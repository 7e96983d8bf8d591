#pragma once

#include "shell/look.h"

#include <QColor>

class RecordForm;

// What sets one record form's look apart from the others; everything else is shared.
// An invalid colour stands for the usual one.
struct RecordLook {
    const char* picture = "kawasan_1000x501.jpg";
    QColor backColour{};  // button face
    QColor gridColour{};  // window background
    QColor frameColour{}; // light grey, on forms that have Frame1
    const char* inputIcon = "input.bmp";
    qreal deleteCaptionPoints = 9.75;
    Look::Centre centredOn = Look::Centre::Screen;
};

// Gives a form that has been laid out its window style, photograph and the look of its
// controls, found by their names.
void applyRecordLook(RecordForm* form, const RecordLook& look);
