#pragma once

#include <QWidget>

// A container of chooser entries that spaces them evenly over its height,
// the first at the top, whenever its frame changes.
class FlippedButtonedView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    // With n entries of the first one's height h: gap g = (height − n h) /
    // (n + 1); the entries follow each other from g below the top, g apart,
    // all at the first one's x.
    void rearrangeSubviews();

protected:
    void resizeEvent(QResizeEvent *event) override;
};
