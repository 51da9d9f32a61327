#pragma once

#include <QFont>
#include <QList>
#include <QRectF>
#include <QString>
#include <QWidget>

class workView;

// A ruler along the top or the left of the canvas, in the user's unit (the
// design item's own units, else the preferences'), following the zoom, the
// scroll position and the ruler origin of the design item shown. The
// design item's guides are marked on the ruler of their axis.
class RulerView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kThickness = 20;

    struct Mark {
        double pos;   // along the ruler, in its pixels
        double value; // in the unit, from the ruler origin
        bool major;   // labelled
    };

    RulerView(Qt::Orientation orientation, workView *canvas, QWidget *parent = nullptr);

    Qt::Orientation orientation() const { return m_orientation; }
    // The unit code (Measuring) the ruler counts in.
    qint32 unit() const;
    // Where the ruler origin lies along the ruler, in its pixels.
    double zeroPosition() const;
    // Ruler pixels per point of the design.
    double pixelsPerPoint() const;
    // The marks that fall on the ruler now.
    QList<Mark> marks() const;
    // The marks for a zero at zeroPos, pixelsPerUnit apart per unit, over a
    // ruler length long: labelled every 1, 2 or 5 times a power of ten
    // units, no closer than 40 pixels, with up to 10 ticks between.
    static QList<Mark> marksFor(double zeroPos, double pixelsPerUnit, double length);

    // The labels of the marks, each where it is drawn (ruler pixels, along
    // the ruler from the mark); labels that would not fit wholly on the
    // ruler are left out.
    struct Label {
        QString text;
        QRectF rect;
    };
    QList<Label> labels() const;

    // The origin offset the design item last applied (clip-view pixels).
    double originOffset() const { return m_originOffset; }
    void setOriginOffset(double offset);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Dragging out of the ruler brings a new guide onto the canvas: a
    // horizontal one from the top ruler, a vertical one from the side.
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    QFont labelFont() const;

    Qt::Orientation m_orientation;
    workView *m_canvas;
    double m_originOffset = 0;
    bool m_draggingGuide = false;
};
