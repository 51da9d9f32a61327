#pragma once

#include <QColor>
#include <QScrollArea>

// A toolbar scroll view that counts as enabled only while it shows an
// editable text view, and draws in faded colours otherwise.
class RightToolbarScrollView : public QScrollArea {
    Q_OBJECT
public:
    explicit RightToolbarScrollView(QWidget *parent = nullptr);

    // True only when the view shown is an editable text view. (The widget's
    // own enabled state is QWidget::isEnabled.)
    bool isEnabled() const;
    // The colour, at alpha 0.3 while not enabled.
    QColor colorForDrawing(const QColor &color) const;
};
