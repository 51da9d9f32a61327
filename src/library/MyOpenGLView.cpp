/*
 * Draws a strip of preview tiles with reflections and lets the user drag, click or wheel through
 * it. setTemplate obtains the previews, at once or later from PreviewPictures, and initObjects
 * turns them into parallel lists of tiles and reflections. m_offset, counted from 0, says which
 * tile stands in the middle; positions, drawing order and hit test follow from it, while
 * _selectedIndex counts from 1. Drags set the offset directly; releases, clicks and wheel turns
 * can start a glide, which the timer drives and endAnimation settles on a whole tile.
 */
#include "MyOpenGLView.h"

#include "AnimationViewMenus.h"
#include "DocPref.h"
#include "MyImage.h"
#include "OneTemplate.h"
#include "PreviewPictures.h"
#include "QarUtils.h"

#include <QElapsedTimer>
#include <QEvent>
#include <QLinearGradient>
#include <QMouseEvent>
#include <QPainter>
#include <QTimer>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {
constexpr double kCoverFlowTopGap = 48;
// How far a press may move and still be a click, in points each way.
constexpr int kCoverFlowSlop = 2;

// Seconds since the first call, from a clock meant for measuring intervals; the glides use only
// differences of its values.
double coverFlowSteadyClock()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return clock.nsecsElapsed() / 1e9;
}

// The reflection of a tile: tinted, upside down, fading to half its
// brightness towards its far edge.
QImage coverFlowReflection(const QImage &tinted)
{
    QImage mirrored = tinted.mirrored(false, true);
    QPainter painter(&mirrored);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    QLinearGradient fade(0, 0, 0, mirrored.height());
    fade.setColorAt(0, QColor(0, 0, 0, 0));
    fade.setColorAt(1, QColor(0, 0, 0, 128));
    painter.fillRect(mirrored.rect(), fade);
    return mirrored;
}
} // namespace

MyOpenGLView::MyOpenGLView(QWidget *parent)
    : QWidget(parent)
    , m_clock(coverFlowSteadyClock)
{
    // Qt no longer clears the view before painting, so paintFrame has to cover all of it;
    // drawBackground does so first.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

MyOpenGLView::~MyOpenGLView() = default;

void MyOpenGLView::setClock(Clock clock)
{
    m_clock = clock ? std::move(clock) : Clock(coverFlowSteadyClock);
}

double MyOpenGLView::now() const
{
    return m_clock();
}

void MyOpenGLView::setTemplate(const std::shared_ptr<OneTemplateInterface> &item, const FormatType &format)
{
    m_currentTemplate = item;
    formatType = format;
    // Each call gets its own number. Pictures that arrive late find another number in the counter
    // and are dropped, so they cannot replace the tiles of a newer template.
    const int set = ++*m_templateSet;
    m_picturesOnTheWay = false;
    const auto package = std::dynamic_pointer_cast<OneTemplate>(item);
    if (!package || !package->testDePreview(format.de())) {
        // Previews still to be made are made now.
        QList<QImage> previews;
        // Without a package the list stays empty and the strip shows no tiles; a preview that
        // could not be made keeps its place as a null image.
        if (package)
            for (const OneTemplate::Image &image : package->dePreviewImagesCreate(format.de(), true))
                previews.append(image ? image->image() : QImage());
        initObjects(previews);
        return;
    }
    PreviewPictures &pictures = PreviewPictures::shared();
    const PreviewPictures::Request request{package, format.de(), QString(), tileBox()};
    if (const std::optional<PreviewPictures::Pictures> kept = pictures.kept(request)) {
        initObjects(*kept);
        return;
    }
    m_picturesOnTheWay = true;
    // Until the pictures arrive, the strip keeps its former tiles. The first function captures the
    // counter and not the view, so it can be asked without touching the view.
    pictures.fetch(
        request, this, [templateSet = m_templateSet, set] { return templateSet->load() == set; },
        [this, set](const PreviewPictures::Pictures &decoded) {
            if (m_templateSet->load() != set)
                return;
            m_picturesOnTheWay = false;
            initObjects(decoded);
        });
}

QSize MyOpenGLView::tileBox() const
{
    // The tile in the middle is drawn at most 0.85 of the view's height each
    // way; the view is at most kMaxHeight high where room is short.
    const int side = int(std::ceil(0.85 * std::max(height(), kMaxHeight) * devicePixelRatioF()));
    return {side, side};
}

void MyOpenGLView::initObjects(const QList<QImage> &previews)
{
    // A glide still running would go on moving the new strip with the old aim.
    if (timer)
        timer->stop();
    array.clear();
    rarray.clear();
    m_previews = previews;
    m_runDelta = startOff = m_offset = startPos = lastPos = 0;
    _maxTileSize = 0;
    const QColor tint = QarUtils::isDarkMode() ? QColor(220, 220, 220, 204) : QColor(40, 40, 40, 204);
    for (const QImage &preview : previews) {
        array.append(FlowCoverObject::initWithImage(preview));
        _maxTileSize = std::max(_maxTileSize, preview.deviceIndependentSize().height());
        // A null preview gets a null reflection, so both lists keep one entry per preview and one
        // index serves both.
        rarray.append(FlowCoverObject::initWithImage(
            preview.isNull() ? QImage() : coverFlowReflection(makeTintedImage(preview, tint))));
    }
    // The first tile stands in the middle, and is the selected one.
    _selectedIndex = 1;
    update();
}

QImage MyOpenGLView::makeTintedImage(const QImage &image, const QColor &color)
{
    QImage tinted(image.size(), QImage::Format_ARGB32_Premultiplied);
    tinted.setDevicePixelRatio(image.devicePixelRatio());
    tinted.fill(Qt::transparent);
    QPainter painter(&tinted);
    painter.drawImage(QPointF(0, 0), image);
    painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
    painter.fillRect(QRectF(QPointF(0, 0), image.deviceIndependentSize()), color);
    return tinted;
}

void MyOpenGLView::setBackdropView(QWidget *view)
{
    iv = view;
    updateBackground();
}

void MyOpenGLView::updateBackground()
{
    backgroundTexture = QImage();
    update();
}

void MyOpenGLView::setFrame(const QRect &frame)
{
    QRect rect = frame;
    // A frame higher than kMaxHeight is cut to it and its top is set to 48, whatever top it came
    // with.
    if (rect.height() > kMaxHeight) {
        rect.setHeight(kMaxHeight);
        rect.moveTop(int(kCoverFlowTopGap));
    }
    backgroundTexture = QImage();
    setGeometry(rect);
}

int MyOpenGLView::validateIndex(int index) const
{
    return std::clamp(index, 0, std::max(0, numTiles() - 1));
}

void MyOpenGLView::setOffset(double offset)
{
    // The offset is kept within the tiles: 0 to 4 with five of them, and 0 with none.
    m_offset = startOff = std::clamp(offset, 0.0, std::max(0.0, numTiles() - 1.0));
    update();
}

void MyOpenGLView::setSeletedIndex(qint64 index)
{
    if (index != _selectedIndex)
        _selectedIndex = index;
}

bool MyOpenGLView::isAnimating() const
{
    return timer && timer->isActive();
}

// Gives half a tile's width and height relative to the greatest size, with smaller tiles enlarged
// halfway towards it. For a greatest size of 200, a tile of 200 x 100 gives 0.5 and 0.25; one of
// 100 x 50 has m = 0.5 and k = 0.75 and gives 0.375 and 0.1875 rather than 0.25 and 0.125.
QSizeF MyOpenGLView::halfSides(const QSizeF &tile, double maxTile)
{
    if (maxTile <= 0 || tile.isEmpty())
        return {0, 0};
    const double rw = tile.width() / maxTile;
    const double rh = tile.height() / maxTile;
    const double m = std::max(rw, rh);
    const double k = (1 - m) * 0.5 + m;
    return {rw * 0.5 * k / m, rh * 0.5 * k / m};
}

MyOpenGLView::TileGeometry MyOpenGLView::geometryOf(int index) const
{
    TileGeometry geometry;
    if (array.isEmpty() || width() <= 0 || height() <= 0)
        return geometry;
    const double w = width(), h = height();
    const double aspect = w / h;
    // t is the distance from the middle in tiles. d reaches its limit one tile away, so the
    // neighbours stand clear of the middle tile and are smaller, while tiles further out differ
    // only by the small factors. The middle tile has x = 0 and s = 1.7; the next on the right has
    // x = 0.06 + 0.25 = 0.31 and s = 0.75 * 1.7 - 0.04 = 1.235.
    const double t = index - m_offset;
    const double d = std::clamp(0.25 * t, -0.25, 0.25);
    const double x = 0.06 * t + d;
    const double s = (1 - std::abs(d)) * 1.7 - std::abs(0.04 * t);
    const QSizeF half = halfSides(array.at(validateIndex(index)).size(), _maxTileSize);
    // Normalised coordinates (-1 ... 1, y upwards) to the view's points.
    const auto toView = [w, h](double nx, double ny) { return QPointF((nx + 1) / 2 * w, (1 - ny) / 2 * h); };
    const double left = x - s / aspect * half.width(), right = x + s / aspect * half.width();
    // For the middle tile with half height 0.5 the base is -0.75 and the top 0.95; the reflection
    // reaches down to -2.45, past the view's lower edge at -1.
    const double base = 0.1 + s * -0.5;
    const double top = 0.1 + s * (2 * half.height() - 0.5);
    const double below = 0.1 + s * (-2 * half.height() - 0.5);
    geometry.front = QRectF(toView(left, top), toView(right, base));
    geometry.reflection = QRectF(toView(left, base), toView(right, below));
    geometry.depth = std::abs(0.05 * t);
    return geometry;
}

QRectF MyOpenGLView::tileRect(int index) const
{
    return geometryOf(index).front;
}

QRectF MyOpenGLView::reflectionRect(int index) const
{
    return geometryOf(index).reflection;
}

QList<int> MyOpenGLView::drawOrder() const
{
    // The tiles left of the middle in ascending order, then the others from
    // the last down to the middle one, which thus comes over its neighbours.
    QList<int> order;
    const int n = numTiles();
    // With five tiles and offset 2, c is 2 and the order becomes 0, 1, 4, 3, 2.
    const int c = std::clamp(int(std::floor(m_offset + 0.5)), 0, n);
    for (int i = 0; i < c; ++i)
        order.append(i);
    for (int i = n - 1; i >= c; --i)
        order.append(i);
    return order;
}

void MyOpenGLView::drawBackground(QPainter &painter)
{
    const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
    const double grey = preferences ? preferences->getBackgroundColorIndex() : -1;
    // The backdrop shows only when the grey is exactly 0 and a backdrop view is set; a negative
    // grey takes the palette's window colour.
    if (grey != 0 || !iv) {
        const QColor plain = grey >= 0 ? QColor::fromRgbF(float(grey), float(grey), float(grey))
                                       : palette().color(QPalette::Window);
        painter.fillRect(rect(), plain);
        return;
    }
    // The position goes through the window's coordinates, so the backdrop has to lie in the same
    // window as this view.
    if (backgroundTexture.size() != size()) {
        // The part of the window's backdrop that lies under the strip.
        const QRect under(iv->mapFrom(window(), mapTo(window(), QPoint(0, 0))), size());
        backgroundTexture = iv->grab(under).toImage();
    }
    painter.drawImage(rect(), backgroundTexture);
}

void MyOpenGLView::paintFrame(QPainter &painter)
{
    drawBackground(painter);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    for (int index : drawOrder()) {
        const TileGeometry geometry = geometryOf(index);
        const FlowCoverObject &tile = array.at(index);
        const FlowCoverObject &reflection = rarray.at(index);
        // The reflection first, then the tile standing on it; each darkened
        // by its distance from the middle.
        for (const auto &[rectangle, cover] :
             {std::pair{geometry.reflection, &reflection}, std::pair{geometry.front, &tile}}) {
            if (cover->image().isNull())
                continue;
            // The shadow of the cover drawn before may have left its own opacity on the painter.
            painter.setOpacity(1);
            painter.drawImage(rectangle, cover->image());
            if (geometry.depth > 0) {
                painter.setOpacity(std::min(1.0, geometry.depth));
                // An opaque tile's shadow is its rectangle: a plain fill
                // costs a fraction of drawing the scaled mask.
                if (cover->isOpaque())
                    painter.fillRect(rectangle, Qt::black);
                else
                    painter.drawImage(rectangle, cover->shadow());
            }
        }
    }
    painter.setOpacity(1);
}

void MyOpenGLView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintFrame(painter);
}

// Returns the tile under the point counted from 1, at most 255, or 0 for none. Where tiles or
// reflections overlap, the one nearest the middle wins, and at equal depth the one drawn first.
int MyOpenGLView::selectObjectByX(int x, int y) const
{
    const QPointF point(x + 0.5, y + 0.5);
    int hit = -1;
    double nearest = 0;
    for (int index : drawOrder()) {
        const TileGeometry geometry = geometryOf(index);
        if (!geometry.front.contains(point) && !geometry.reflection.contains(point))
            continue;
        if (hit < 0 || geometry.depth < nearest) {
            hit = index;
            nearest = geometry.depth;
        }
    }
    return hit < 0 ? 0 : std::min(hit + 1, 255);
}

double MyOpenGLView::stripUnits(double x) const
{
    // The width counts as 10 units with 0 in the middle: in a view 500 wide, 250 gives 0 and 300
    // gives 1.
    return width() > 0 ? x / width() * 10 - 5 : 0;
}

void MyOpenGLView::touchesBegan(const QPointF &point)
{
    // A running glide is settled first, since this rounds m_offset, from which the drag then
    // starts.
    endAnimation();
    startPos = lastPos = stripUnits(point.x());
    startOff = m_offset;
    touchFlag = true;
    startTouch = point;
    startDate = now();
}

void MyOpenGLView::touchesMoved(const QPointF &point)
{
    if (touchFlag) {
        const int dx = std::abs(int(point.x() - startTouch.x()));
        const int dy = std::abs(int(point.y() - startTouch.y()));
        if (dx <= kCoverFlowSlop && dy <= kCoverFlowSlop)
            return;
        touchFlag = false;
    }
    const double p = stripUnits(point.x());
    // One unit is one tile, and dragging left raises the offset: from 300 to 250 in a view 500
    // wide it grows by 1.
    m_offset = std::clamp(startPos - p + startOff, 0.0, std::max(0.0, numTiles() - 1.0));
    update();
    const double time = now();
    // The reference for the release speed is renewed once it is more than 0.2 seconds old, so a
    // long slow drag does not dampen a quick flick at its end.
    if (time - startDate > 0.2) {
        startDate = time;
        lastPos = p;
    }
}

void MyOpenGLView::touchesEnded(const QPointF &point)
{
    if (touchFlag)
        return;
    const double p = stripUnits(point.x());
    // The right side still needs startOff as the offset at the start of the drag; only then does
    // it become the start of the glide.
    startOff = m_offset = std::clamp(startPos - p + startOff, 0.0, std::max(0.0, numTiles() - 1.0));
    const double dt = now() - startDate;
    if (dt > 0)
        startAnimation(std::clamp((lastPos - p) / dt, -10.0, 10.0));
}

void MyOpenGLView::startTimer()
{
    if (!timer) {
        timer = new QTimer(this);
        timer->setInterval(kFrameMs);
        connect(timer, &QTimer::timeout, this, &MyOpenGLView::driveAnimation);
    }
    timer->start();
}

void MyOpenGLView::aimAt(double target, double from)
{
    // The speed is chosen so that even braking ends at the target. If kDeceleration were 4, a
    // distance of 2 would need a speed of sqrt(2 * 4 * 2) = 4 and a time of 1.
    const double distance = target - from;
    startSpeed = std::sqrt(2 * kDeceleration * std::abs(distance));
    if (distance < 0)
        startSpeed = -startSpeed;
    m_runDelta = std::abs(startSpeed) / kDeceleration;
}

void MyOpenGLView::startAnimation(double speed)
{
    endAnimation();
    // The distance is where the release speed alone would come to rest. That place is rounded to a
    // whole tile and the speed worked out again for it: from 1.3 with a distance of 1.4, the rest
    // at 2.7 becomes 3. At speed 0 the strip still goes to the nearest tile.
    const double distance = std::copysign(speed * speed / (2 * kDeceleration), speed);
    aimAt(std::floor(startOff + distance + 0.5), startOff);
    startDate = now();
    startTimer();
}

void MyOpenGLView::moveToIndex(int k)
{
    endAnimation();
    startOff = m_offset;
    touchFlag = true;
    // The tile k (counted from 1) stands in the middle at offset k - 1.
    aimAt(k - 1, startOff);
    startDate = now();
    startTimer();
}

void MyOpenGLView::scrollWheel(double delta)
{
    const int n = numTiles();
    // A wheel turn aims one tile on, whatever its size. A glide leaves _selectedIndex alone until
    // it ends, so further turns the same way during it aim at the same tile.
    qint64 target = _selectedIndex;
    if (delta > 0 && _selectedIndex < n)
        target = _selectedIndex + 1;
    else if (delta < 0 && _selectedIndex > 1)
        target = _selectedIndex - 1;
    if (isAnimating()) {
        // The running glide goes on from its own start towards the new tile.
        aimAt(double(target - 1), startOff);
        return;
    }
    startOff = m_offset;
    aimAt(double(target - 1), startOff);
    touchFlag = true;
    startDate = now();
    startTimer();
}

void MyOpenGLView::driveAnimation()
{
    // The position follows the clock and not the number of ticks, so late ticks do not slow the
    // glide.
    const double t = now() - startDate;
    updateAnimationAtTime(t);
    // Its time over, the glide ends where it was aimed.
    if (t >= m_runDelta)
        endAnimation();
}

void MyOpenGLView::updateAnimationAtTime(double t)
{
    // Past the end of the run the braking formula would turn back, so the time is held there.
    const double time = std::min(t, m_runDelta);
    const double travelled =
        std::copysign(std::abs(startSpeed) * time - kDeceleration / 2 * time * time, startSpeed);
    m_offset = std::clamp(startOff + travelled, 0.0, std::max(0.0, numTiles() - 1.0));
    update();
}

void MyOpenGLView::endAnimation()
{
    // Without a running glide nothing happens, so callers need not ask first. A running one is
    // settled on the nearest tile: offset 2.6 becomes 3 and the selected tile 4.
    if (!timer || !timer->isActive())
        return;
    m_offset = std::clamp(std::floor(m_offset + 0.5), 0.0, std::max(0.0, numTiles() - 1.0));
    update();
    timer->stop();
    _selectedIndex = qint64(m_offset) + 1;
}

void MyOpenGLView::mousePressEvent(QMouseEvent *event)
{
    AnimationViewMenus::closeMenus();
    m_pressed = true;
    m_dragged = false;
    // A press alone starts no drag and leaves a glide running; the point is kept so that the first
    // movement can begin the drag from here.
    m_pressPoint = event->position();
}

void MyOpenGLView::mouseMoveEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    if (!m_dragged) {
        m_dragged = true;
        touchesBegan(m_pressPoint);
    }
    touchesMoved(event->position());
}

void MyOpenGLView::mouseReleaseEvent(QMouseEvent *event)
{
    if (!m_pressed)
        return;
    m_pressed = false;
    if (m_dragged) {
        touchesEnded(event->position());
        return;
    }
    // Both numbers count from 1; 0 is the bare background, and a click on the selected tile moves
    // nothing.
    const int hit = selectObjectByX(int(event->position().x()), int(event->position().y()));
    if (hit > 0 && hit != _selectedIndex)
        moveToIndex(hit);
}

void MyOpenGLView::wheelEvent(QWheelEvent *event)
{
    const QPoint delta = event->angleDelta();
    // The axes are added, so sideways turns move the strip as well.
    scrollWheel(delta.x() + delta.y());
    event->accept();
}

void MyOpenGLView::changeEvent(QEvent *event)
{
    QWidget::changeEvent(event);
    if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange) {
        // The reflections' tint follows the palette.
        const double offset = m_offset;
        // initObjects goes back to the first tile, so the offset and the selection are kept here
        // and put back afterwards.
        const qint64 selected = _selectedIndex;
        initObjects(m_previews);
        setOffset(offset);
        _selectedIndex = selected;
        updateBackground();
    }
}

void MyOpenGLView::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    backgroundTexture = QImage();
}
