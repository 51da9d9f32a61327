#pragma once

#include <QWidget>

// A plain container whose y axis points down (as every Qt widget's does);
// it says so to the code that asks.
class FlippedView : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;

    bool isFlipped() const { return true; }
};
