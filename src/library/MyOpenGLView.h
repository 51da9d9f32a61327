#pragma once

#include "FlowCoverObject.h"
#include "FormatType.h"
#include "LibraryServices.h"

#include <QImage>
#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class QTimer;

// The cover flow of Step 1: the design-element previews of the highlighted
// template stand side by side like record sleeves, the middle one facing the
// viewer, the others smaller and darker towards the sides, each over its
// mirrored reflection. A drag, the wheel or a click on a tile glides the
// strip, which settles on a tile with a constant deceleration. Positions
// are in tiles: offset 0 puts the first tile in the middle.
class MyOpenGLView : public QWidget, public MyOpenGLViewInterface {
    Q_OBJECT
public:
    // Seconds from any fixed point; tests give their own.
    using Clock = std::function<double()>;
    static constexpr double kDeceleration = 10; // tiles per second squared
    static constexpr int kFrameMs = 30;
    static constexpr int kMaxHeight = 300;

    explicit MyOpenGLView(QWidget *parent = nullptr);
    ~MyOpenGLView() override;
    void setClock(Clock clock);

    // Shows the template's previews for the format. Stored previews are
    // decoded off the main thread: the tiles shown stay until they arrive.
    void setTemplate(const std::shared_ptr<OneTemplateInterface> &item, const FormatType &format) override;
    std::shared_ptr<OneTemplateInterface> currentTemplate() const { return m_currentTemplate; }
    // Tiles of these previews (what a template gives), the first in the middle.
    void initObjects(const QList<QImage> &previews);
    const QList<QImage> &previews() const { return m_previews; }
    // The previews of the template set last are on their way.
    bool picturesOnTheWay() const { return m_picturesOnTheWay; }
    // The box in pixels that every tile fits in when drawn.
    QSize tileBox() const;
    void updateBackground() override;
    void draw() override { update(); }
    // The window's backdrop, whose part under the strip shows behind the
    // tiles while the preferences choose a backdrop image.
    void setBackdropView(QWidget *view);

    // At most 300 high, then with its top 48 points below the parent's top.
    void setFrame(const QRect &frame);

    int numTiles() const { return int(array.size()); }
    int validateIndex(int index) const;
    double offset() const { return m_offset; }
    // Places the strip (and the start of the next glide) at the offset.
    void setOffset(double offset);
    qint64 selectedIndex() const { return _selectedIndex; }
    void setSeletedIndex(qint64 index);
    bool isAnimating() const;
    double runDelta() const { return m_runDelta; }

    void touchesBegan(const QPointF &point);
    void touchesMoved(const QPointF &point);
    void touchesEnded(const QPointF &point);
    // The tile under the point, counted from 1; 0 for none.
    int selectObjectByX(int x, int y) const;
    void startAnimation(double speed);
    // Glides to tile k, counted from 1.
    void moveToIndex(int k);
    void scrollWheel(double delta);
    void driveAnimation();
    void updateAnimationAtTime(double t);
    void endAnimation();

    // The half width and height of a tile of that size when the highest
    // preview is maxTile points high (a square half as high is drawn three
    // quarters as high).
    static QSizeF halfSides(const QSizeF &tile, double maxTile);
    // Where tile index stands, and its reflection, in view coordinates.
    QRectF tileRect(int index) const;
    QRectF reflectionRect(int index) const;
    static QImage makeTintedImage(const QImage &image, const QColor &color);
    // Draws one frame.
    void paintFrame(QPainter &painter);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;
    void changeEvent(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    struct TileGeometry {
        QRectF front;
        QRectF reflection;
        double depth = 0;
    };
    TileGeometry geometryOf(int index) const;
    QList<int> drawOrder() const;
    double stripUnits(double x) const;
    double now() const;
    void startTimer();
    void aimAt(double target, double from);
    void drawBackground(QPainter &painter);

    QList<FlowCoverObject> array;
    QList<FlowCoverObject> rarray;
    QList<QImage> m_previews;
    // Counts the templates set; previews for an earlier one are dropped.
    std::shared_ptr<std::atomic<int>> m_templateSet = std::make_shared<std::atomic<int>>(0);
    bool m_picturesOnTheWay = false;
    double m_offset = 0;
    QTimer *timer = nullptr;
    double startDate = 0;
    double startOff = 0;
    double startPos = 0;
    double startSpeed = 0;
    double m_runDelta = 0;
    bool touchFlag = false;
    QPointF startTouch;
    double lastPos = 0;
    qint64 _selectedIndex = 1;
    QPointer<QWidget> iv;
    std::shared_ptr<OneTemplateInterface> m_currentTemplate;
    QImage backgroundTexture;
    FormatType formatType;
    double _maxTileSize = 0;
    Clock m_clock;
    // The press of a possible click or drag.
    bool m_pressed = false;
    bool m_dragged = false;
    QPointF m_pressPoint;
};
