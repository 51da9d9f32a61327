#pragma once

#include <QWidget>

// A view that draws a one-point white frame around its bounds.
class BorderView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
