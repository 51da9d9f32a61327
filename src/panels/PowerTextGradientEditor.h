#pragma once

#include "GradientColor.h"

#include <QList>
#include <QWidget>

// The gradient stops of a Power Text style, edited on a bar: the gradient
// drawn across it and a marker under it for each stop. A marker is dragged
// along the bar, a click on the bar adds a stop of the colour there, a
// right click on a marker removes it (two stops always stay), a double click
// asks the colour picker for the stop's colour, and a colour dropped on a
// marker becomes its colour. Every change the user makes is signalled.
class PowerTextGradientEditor : public QWidget {
    Q_OBJECT
public:
    static constexpr qreal kMarker = 8;

    explicit PowerTextGradientEditor(QWidget *parent = nullptr);

    const QList<GradientColor> &colorArray() const { return m_stops; }
    // Shows the stops; tells no one.
    void setColorArray(const QList<GradientColor> &stops);

    // The bar's rectangle and the stop whose marker is at the point (-1 for none).
    QRectF barRect() const;
    qsizetype stopAt(const QPointF &point) const;
    // The colour of the gradient at a position from 0 to 1.
    QColor colorAt(float position) const;

    QSize sizeHint() const override { return QSize(180, 30); }

signals:
    void colorArrayChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    qreal xOf(float position) const;
    float positionOf(qreal x) const;
    void setStopColor(qsizetype index, const QColor &color);
    QList<GradientColor> m_stops;
    qsizetype m_dragged = -1;
};
