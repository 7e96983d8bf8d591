#pragma once

#include "shell/look.h"

#include <QColor>

// What sets one record form's look apart from the others; everything else is shared. The
// form's building blocks take their look from here as they make each widget.
// An invalid colour stands for the usual one.
struct RecordLook {
    const char* picture = "kawasan_1000x501.jpg";
    QColor backColour{};  // button face
    QColor gridColour{};  // window background
    QColor frameColour{}; // light grey, on forms that have Frame1
    const char* inputIcon = "input.bmp";
    qreal deleteCaptionPoints = 9.75;
    Look::Centre centredOn = Look::Centre::Screen;

    QColor back() const;
    QColor gridBack() const;
    QColor frameBack() const;
    // The icon and caption size of button Command1 … Command4.
    QString icon(int button) const;
    qreal captionPoints(int button) const;
};
