#pragma once

#include <QWidget>

// The box of the print options that holds the offsets, the bleeds and the
// marks: a line above and below it, in the panel's own grey on the dark
// appearance and in light grey on the light one.
class PrintPropertiesView : public QWidget {
    Q_OBJECT

public:
    explicit PrintPropertiesView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
