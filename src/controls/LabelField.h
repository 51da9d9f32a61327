#pragma once

#include <QLabel>

// A text field of the window layouts that closes the open drop-down
// choosers when clicked.
class LabelField : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

protected:
    void mousePressEvent(QMouseEvent *event) override;
};
