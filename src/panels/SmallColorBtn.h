#pragma once

#include "MyColor.h"

#include <QPoint>
#include <QWidget>

#include <optional>

// One cell of the picker's palette: it draws its colour framed black (white
// and thicker while pressed). A click hands the colour to the picker and on
// to the picker's target; dragging the cell drags the colour. A cell
// without a colour draws nothing and does nothing.
class SmallColorBtn : public QWidget {
    Q_OBJECT
public:
    static constexpr int kSide = 15;

    explicit SmallColorBtn(const QPoint &origin, QWidget *parent = nullptr);

    std::optional<MyColor> mcolor() const { return m_mcolor; }
    void setMcolor(const std::optional<MyColor> &color);
    // 1 while pressed.
    int state() const { return m_state; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

    // What a click on a cell with a colour does.
    virtual void colorClicked(const MyColor &color);
    virtual bool dragsColor() const { return true; }

private:
    void setState(int state);
    void dragColor(const QPoint &pointer);

    std::optional<MyColor> m_mcolor;
    QPoint m_pressedAt;
    int m_state = 0;
};
