#pragma once

#include <QImage>
#include <QPointF>
#include <QRectF>
#include <QWidget>

#include <memory>

class DocElement;
class MyBezierPath;
class QPainter;

// The page printed onto a disc: the design of the first label position, or
// in a calibration print the label's outline, centred on the disc centre
// the printer maker's library reports, moved by (-17, -36) and the user's
// offsets. Lengths are the library's units; y grows downward.
class EpsonPrintingView : public QWidget {
    Q_OBJECT
public:
    // The fixed shift of the design from the disc centre.
    static constexpr double kShiftX = -17;
    static constexpr double kShiftY = -36;

    // A view of the frame's size, with nothing to draw yet.
    static std::unique_ptr<EpsonPrintingView> initWithFrame(const QRectF &frame);

    // Keeps a copy of the image; a null image clears it.
    void setPreview(const QImage &image);
    const QImage &preview() const { return mImage; }
    void SetCDCenterPoint(const QPointF &point) { mCDCenterPoint = point; }
    QPointF CDCenterPoint() const { return mCDCenterPoint; }
    void setOutline(bool outline) { mOutline = outline; }
    void setMeasure(bool metric) { mMeasure = metric; }
    void setOffsets(const QPointF &offsets) { mOffsetXY = offsets; }
    void setDocElement(DocElement *content) { docElement_ = content; }
    DocElement *docElement() const { return docElement_; }
    QRectF frameRect() const { return mFrameRect; }

    // Draws the page with the painter, in view units.
    void drawRect(QPainter &painter, const QRectF &dirtyRect);
    bool isFlipped() const { return true; }
    // A length of the paper rulers at the size of this view.
    static double scale(double value) { return value * 5; }

    // The horizontal and vertical calibration rulers about the rectangle.
    void drawCalibrationRulers(const QRectF &rect);
    void drawHorizontalRuler(const QRectF &rect);
    void drawVerticalRuler(const QRectF &rect);

protected:
    explicit EpsonPrintingView(const QRectF &frame);
    void paintEvent(QPaintEvent *event) override;

private:
    void drawOutline();
    // The half length of a ruler and the spacing of its three kinds of ticks.
    double rulerHalfLength() const;
    // Adds one ruler along the axis (x when horizontal) to the path.
    void addRuler(MyBezierPath &path, const QPointF &origin, bool horizontal) const;

    QPointF mCDCenterPoint;
    QRectF mFrameRect;
    QImage mImage;
    bool mOutline = false;
    bool mMeasure = false;
    QPointF mOffsetXY;
    DocElement *docElement_ = nullptr;
};
