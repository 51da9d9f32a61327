#pragma once

#include <QWidget>

// A view that fills its bounds with white.
class FillView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *event) override;
};
