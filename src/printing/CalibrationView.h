#pragma once

#include "DesignElement.h"

#include <QImage>
#include <QPainterPath>
#include <QPointF>
#include <QWidget>

class PrintingPanel;

// The calibration area of the print calibration dialog: the label's outline
// with the design laid over it half transparent, and two rulers. The user
// drags the design (one point per drag event, whatever the pointer's
// distance) or moves it with the arrow keys, one point a key, to where the
// printer really puts it; the distance from where it started is the print
// offset, which the panel shows. Offsets stay within 72 points either way.
//
// Coordinates are the widget's: mOffset is where the label's top-left corner
// lies, from the left edge and down from the top edge.
class CalibrationView : public QWidget {
    Q_OBJECT
public:
    // The design image has this margin round the label on every side.
    static constexpr double kImageMargin = 36;
    // The largest offset either way, in points.
    static constexpr double kMaxOffset = 72;
    // The ruler margin: half an inch, or a centimetre and a half.
    static constexpr double kInchMargin = 36;
    static constexpr double kCentimetreMargin = 1.5 * 72 / 2.54;

    explicit CalibrationView(QWidget *parent = nullptr);

    // The panel that hears the offsets and holds the drawing settings (not
    // owned); without one the view draws in inches with no marks.
    void setPanel(PrintingPanel *panel) { mPanel = panel; }
    PrintingPanel *panel() const { return mPanel; }

    // The design image (the label with kImageMargin points round it, one
    // pixel a point) and the label position it shows (at the origin). The
    // label is centred, and offsets count from there afresh.
    void setPreview(const QImage &image, const DesignElement::Ptr &position);
    QImage preview() const { return mImage; }
    // Drops the image and the outline.
    void clear();

    // The round label: both flags follow the position's outer diameter.
    void isCurved();
    bool curvedHorizontally() const { return mCurvedH; }
    bool curvedVertically() const { return mCurvedV; }
    // Moves the label into the middle of the view where it fits, and makes
    // that the place offsets count from.
    void centerImage();

    // The offsets in points from where the label started.
    double offsetX() const { return mOffset.x() - mOffsetOriginal.x(); }
    double offsetY() const { return mOffset.y() - mOffsetOriginal.y(); }
    QPointF offset() const { return {offsetX(), offsetY()}; }
    // Places the label at the offset (points), within kMaxOffset.
    void setOffsetX(double value);
    void setOffsetY(double value);
    QPointF labelOrigin() const { return mOffset; }
    QPointF labelOriginalOrigin() const { return mOffsetOriginal; }

    // One step (mUnit points) each way; the panel hears the new offset.
    void moveRight();
    void moveLeft();
    void moveUp();
    void moveDown();

    // The ruler margin of the panel's unit.
    double rulerMargin() const;
    // Everything the view shows, into the painter (widget coordinates).
    void draw(QPainter &painter);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // The drawing steps, in order.
    void drawCropMarks(QPainter &painter);
    void drawImage(QPainter &painter);
    void drawTrimMarks(QPainter &painter);
    void drawOutlines(QPainter &painter);
    void drawHorizontalRuler(QPainter &painter);
    void drawVerticalRuler(QPainter &painter);

    // Moves by whole steps, keeps the offset within range, tells the panel
    // and redraws.
    void moveBy(double dx, double dy);
    void moved();
    // The outline placed at the label's place.
    QPainterPath placedOutline() const;
    // Lines, marks and rulers: white in the dark appearance, black in the light.
    QColor inkColor() const;

    PrintingPanel *mPanel = nullptr;
    QImage mImage;
    QPointF mPoint;
    QPointF mOffset;
    QPointF mOffsetOriginal;
    double mUnit = 1;
    QPainterPath moutlinePath;
    DesignElement::Ptr mPosition;
    bool mCurvedH = false;
    bool mCurvedV = false;
};
