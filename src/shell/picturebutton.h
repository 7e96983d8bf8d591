#pragma once

#include <QToolButton>

// A button of the record forms: its icon centred in the upper part and its caption below.
// The caption changes with the form's state; the icon stays.
class PictureButton : public QToolButton {
    Q_OBJECT

public:
    explicit PictureButton(QWidget* parent = nullptr);
};
