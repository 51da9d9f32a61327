#pragma once

#include <QWidget>

// A toolbar view framed by a light orange line 2 wide; its content lies
// inside.
class RightToolbarBorderView : public QWidget {
    Q_OBJECT
public:
    explicit RightToolbarBorderView(QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
