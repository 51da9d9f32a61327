// Outlines, frames, turning, fold lines and scales of a label shape.
#include "DesignElement.h"

#include "BezierPath.h"
#include "MyBezierPath.h"

#include <QTransform>

#include <algorithm>
#include <cmath>

namespace {
// Slim case, the two trays and the envelope are the kinds that polygon() lists vertex by vertex;
// baseOutline() builds the others from ovals and rectangles.
enum class Outline { Disc, Oval, Rectangle, SquareRectangle, SlimCase, TrayInside, TrayOutside, Envelope, BusinessCard };

// A number without a case of its own, unknown ones included, becomes a rectangle, so a shape is
// never left without an outline.
Outline outlineOf(qint64 nid)
{
    switch (nid) {
    case 0: case 6: case 7: case 21: case 22: case 23: case 24: case 25: case 32: case 33:
        return Outline::Disc;
    case 8: case 15:
        return Outline::SquareRectangle;
    case 4:
        return Outline::SlimCase;
    case 9: case 16:
        return Outline::TrayInside;
    case 10: case 17:
        return Outline::TrayOutside;
    case 27:
        return Outline::Envelope;
    case 28:
        return Outline::BusinessCard;
    case 39: case -1:
        return Outline::Oval;
    default:
        return Outline::Rectangle;
    }
}

// baseOutline() fills these by position: width, height, right indent, right height indent, skew
// height, skew length, left indent, left height indent. All are floats, so a changed order would
// still compile and give a wrong outline.
struct OutlineParameters {
    float w, h, ri, rhi, sh, sl, li, lhi;
};

// The polygon outlines, vertex by vertex, in 32-bit floats.
QList<QPointF> polygon(Outline kind, const OutlineParameters &p)
{
    const float w = p.w, h = p.h;
    // Vertices start on the left edge, run along the top, down the right side and back along the
    // bottom. Each outline mirrors about h / 2: a slim case with h = 100 and sh = 60 starts at (0,
    // 20) and ends at (0, 80).
    switch (kind) {
    case Outline::SlimCase:
        return {{0, (h - p.sh) / 2},         {p.sl, (h - p.rhi) / 2}, {p.li, (h - p.rhi) / 2},
                {w - p.ri, 0},               {w, 0},                  {w, h},
                {w - p.ri, h},               {p.li, (h + p.rhi) / 2}, {p.sl, (h + p.rhi) / 2},
                {0, (h + p.sh) / 2}};
    case Outline::TrayInside:
        return {{0, (h - p.lhi) / 2},          {p.li, (h - p.lhi) / 2},        {p.li, 0},
                {w - p.ri, 0},                 {w - p.ri, p.sh},               {w - p.sl, p.sh},
                {w - p.sl, (h - p.rhi) / 2},   {w, (h - p.rhi) / 2},           {w, (h + p.rhi) / 2},
                {w - p.sl, (h + p.rhi) / 2},   {w - p.sl, h - p.sh},           {w - p.ri, h - p.sh},
                {w - p.ri, h},                 {p.li, h},                      {p.li, (h + p.lhi) / 2},
                {0, (h + p.lhi) / 2}};
    case Outline::TrayOutside:
        return {{0, (h - p.lhi) / 2},        {p.sl, (h - p.lhi) / 2},     {p.sl, p.sh},
                {p.li, p.sh},                {p.li, 0},                   {w - p.ri, 0},
                {w - p.ri, (h - p.rhi) / 2}, {w, (h - p.rhi) / 2},        {w, (h + p.rhi) / 2},
                {w - p.ri, (h + p.rhi) / 2}, {w - p.ri, h},               {p.li, h},
                {p.li, h - p.sh},            {p.sl, h - p.sh},            {p.sl, (h + p.lhi) / 2},
                {0, (h + p.lhi) / 2}};
    case Outline::Envelope:
        return {{0, (h - p.lhi) / 2 + p.sh},      {p.li, (h - p.lhi) / 2},     {p.li + p.sl, 0},
                {w - p.ri - p.sl, 0},             {w - p.ri, (h - p.rhi) / 2}, {w, (h - p.rhi) / 2},
                {w, (h + p.rhi) / 2},             {w - p.ri, (h + p.rhi) / 2}, {w - p.ri - p.sl, h},
                {p.li + p.sl, h},                 {p.li, (h + p.lhi) / 2},     {0, (h + p.lhi) / 2 - p.sh}};
    default:
        // baseOutline() takes the first vertex without a check, so a new kind needs either
        // vertices here or its own case there.
        return {};
    }
}
} // namespace

// Swaps the sides but keeps the top left corner: 100 by 50 at (10, 20) becomes 50 by 100 at (10,
// 20). For a rectangle away from the origin this is not the quarter turn of transformPath(), which
// is why getInnerFrameT() adds a shift.
QRectF DesignElement::transformRect(const QRectF &rect) const
{
    QRectF result = rect;
    if (getVertical())
        result.setSize(rect.size().transposed());
    if (m_leftMargin != 0 || m_topMargin != 0)
        result.translate(m_leftMargin, m_topMargin);
    return result;
}

// Changes the given path in place and hands the same pointer back; ownership stays with the
// caller. The margins come after the turn, so they count along the axes of the turned label.
MyBezierPath *DesignElement::transformPath(MyBezierPath *path) const
{
    if (!path || !path->path())
        return path;
    // (x, y) becomes (H - y, x): a quarter turn that keeps the turned shape
    // in (0, 0, H, W).
    if (getVertical())
        path->path()->transformUsingAffineTransform(QTransform(0, 1, -1, 0, m_height, 0));
    if (m_leftMargin != 0 || m_topMargin != 0)
        path->path()->transformUsingAffineTransform(QTransform::fromTranslate(m_leftMargin, m_topMargin));
    return path;
}

std::shared_ptr<MyBezierPath> DesignElement::getFramePath() const
{
    auto path = MyBezierPath::bezierPathWithRect(getFrame());
    transformPath(path.get());
    return path;
}

// Centred in the unturned shape, margins left out. Without a hole it is an empty rectangle at the
// centre.
QRectF DesignElement::getInnerFrame() const
{
    return QRectF((m_width - m_innerDiameter) / 2, (m_height - m_innerDiameter) / 2, m_innerDiameter,
                  m_innerDiameter);
}

// May reach beyond the shape: with a width of 80 and a diameter of 120, x starts at -20.
// businessCardOutline() uses this for cards cut from a disc.
QRectF DesignElement::getOuterFrame() const
{
    return QRectF((m_width - m_outerDiameter) / 2, (m_height - m_outerDiameter) / 2, m_outerDiameter,
                  m_outerDiameter);
}

// Finds a place for a new square frame, in unturned coordinates: below the hole if it fits there,
// otherwise in the middle. The offset is the mean of the hole's and the disc's radius, so with
// diameters 40 and 120 the square's centre lies 40 below the middle.
QRectF DesignElement::getNewFrameRect(double side) const
{
    const QPointF centre(m_width / 2.0, m_height / 2.0);
    const QRectF middle(centre.x() - side / 2, centre.y() - side / 2, side, side);
    if (m_innerDiameter <= 0)
        return middle;
    // y runs down the label as it is shown.
    const QRectF below = middle.translated(0, (double(m_innerDiameter) + m_outerDiameter) / 4);
    // With those diameters a side of 30 starts 25 below the centre and clears the hole's radius of
    // 20; a side of 50 starts at 15 and falls back to the middle.
    const bool clearOfHole = below.top() >= centre.y() + m_innerDiameter / 2.0;
    // baseOutline() has no hole in it, so this test covers the outer edge alone and the hole needs
    // the check above.
    if (clearOfHole && baseOutline()->path()->toPainterPath().contains(below))
        return below;
    return middle;
}

QRectF DesignElement::getInnerFrameT() const
{
    QRectF rect = transformRect(getInnerFrame());
    // Moves the hole back to the centre of the turned shape. For 100 by 60 with a hole of 20, the
    // frame at (40, 20) moves by (-20, 20) to (20, 40), where transformPath() would put it too.
    if (getVertical() && m_width != m_height)
        rect.translate(-(m_width - m_height) / 2, -(m_height - m_width) / 2);
    return rect;
}

std::shared_ptr<MyBezierPath> DesignElement::businessCardOutline() const
{
    const double r = m_outerDiameter / 2.0;
    const double w = m_width, h = m_height;
    // A card no taller than the disc is the disc cut off at top and bottom;
    // a taller one is the whole disc.
    if (r <= 0 || h >= 2 * r)
        return MyBezierPath::bezierPathWithOvalInRect(getOuterFrame());
    // The early return leaves h / (2r) below 1 and r above zero, so the angle is defined. It lies
    // between the vertical and the radius to a cut corner: a diameter of 100 and h = 60 give about
    // 53.13 degrees and a half chord s of 40.
    const double a = std::acos(h / (2 * r));
    const double s = r * std::sin(a);
    const double degrees = a * 180 / M_PI;
    const QPointF centre(w / 2, h / 2);
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint(QPointF(w / 2 - s, 0));
    path->lineToPoint(QPointF(w / 2 + s, 0));
    // Right-hand arc, from the top cut to the bottom one: about -36.87 to 36.87 degrees in the
    // same example.
    path->appendBezierPathWithArcWithCenter(centre, r, degrees - 90, 90 - degrees, false);
    path->lineToPoint(QPointF(w / 2 - s, h));
    // Left-hand arc from bottom to top, about -216.87 to -143.13 degrees. Writing both angles
    // below -90 keeps the end above the start, so the sweep passes through the left side.
    path->appendBezierPathWithArcWithCenter(centre, r, degrees - 270, -(degrees + 90), false);
    return path;
}

// The outline before turning and margins, and without the hole; callers add those themselves.
std::shared_ptr<MyBezierPath> DesignElement::baseOutline() const
{
    const QRectF frame = getFrame();
    const Outline kind = outlineOf(getNID());
    switch (kind) {
    case Outline::Disc:
        return MyBezierPath::bezierPathWithOvalInRect(getOuterFrame());
    case Outline::Oval:
        return MyBezierPath::bezierPathWithOvalInRect(frame);
    case Outline::SquareRectangle:
        return MyBezierPath::bezierPathWithRect(frame);
    case Outline::BusinessCard:
        // A corner radius makes the card a rounded rectangle; without one it is cut from the disc.
        if (m_cornerRadius <= 0)
            return businessCardOutline();
        [[fallthrough]];
    case Outline::Rectangle:
        // Half the stored value goes in as each radius, so 8 rounds the corners by 4.
        if (m_cornerRadius > 0)
            return MyBezierPath::bezierPathWithRoundedRect(frame, m_cornerRadius / 2, m_cornerRadius / 2);
        return MyBezierPath::bezierPathWithRect(frame);
    default: {
        const auto vertices = polygon(kind, {m_width, m_height, m_rightIndent, m_rightHeightIndent, m_skewHeight,
                                             m_skewLength, m_leftIndent, m_leftHeightIndent});
        auto path = MyBezierPath::bezierPath();
        path->moveToPoint(vertices.first());
        for (qsizetype i = 1; i < vertices.size(); ++i)
            path->lineToPoint(vertices.at(i));
        // Returns to the first vertex, so the outline ends where it began.
        path->lineToPoint(vertices.first());
        return path;
    }
    }
}

// A positive bleed widens the outline and narrows the hole. The hole is added after the outline is
// resized, because the two move in opposite directions, and before the transform, so that it turns
// and shifts with the outline.
std::shared_ptr<MyBezierPath> DesignElement::getBezierPathWithBleeds(float bleeds) const
{
    auto path = baseOutline();
    if (bleeds != 0)
        path->insetPathBy(-bleeds);
    if (m_innerDiameter > 0) {
        QRectF hole = getInnerFrame();
        // A hole of 20 with a bleed of 10 shrinks to a point; a larger bleed would turn its
        // rectangle inside out, so the hole is dropped.
        const bool holeRemains = bleeds == 0 || (bleeds <= hole.width() / 2 && bleeds <= hole.height() / 2);
        if (holeRemains) {
            if (bleeds != 0)
                hole.adjust(bleeds, bleeds, -bleeds, -bleeds);
            // Even-odd filling leaves the hole open whichever way the two outlines run.
            path->setWindingRule(BezierPath::WindingRule::EvenOdd);
            path->appendBezierPathWithOvalInRect(hole);
        }
    }
    transformPath(path.get());
    return path;
}

std::shared_ptr<MyBezierPath> DesignElement::getOuterBezierPath() const
{
    auto path = baseOutline();
    transformPath(path.get());
    return path;
}

// Keeps a diameter in use equal to the longer side: at 120 by 120, setting the width to 80 leaves
// it at 120, and a height of 60 then lowers it to 80. A diameter of zero stays zero.
void DesignElement::setWidth(float value)
{
    m_width = value;
    correctFoldLineSize(value, false);
    if (m_outerDiameter != 0)
        m_outerDiameter = std::max(m_width, m_height);
}

void DesignElement::setHeight(float value)
{
    m_height = value;
    correctFoldLineSize(value, true);
    if (m_outerDiameter != 0)
        m_outerDiameter = std::max(m_width, m_height);
}

// Makes the shape square without correcting the fold lines. Zero clears the diameter but leaves
// width and height alone.
void DesignElement::setOuterDiameter(float value)
{
    m_outerDiameter = value;
    if (value > 0)
        m_width = m_height = value;
}

void DesignElement::correctFoldLineSize(float size, bool isHeight)
{
    for (const auto &line : m_foldLines)
        line->correctFoldSize(size, isHeight);
}

// Returns whether anything changed, so callers can skip their refresh. Only the turned bit flips;
// kMayTurn is neither consulted nor altered, and width and height stay as they are.
bool DesignElement::setVertical(bool vertical)
{
    if (vertical == getVertical())
        return false;
    m_VerticalAttr ^= kTurned;
    return true;
}

// Shifts the margins so that a turn keeps the centre. For 100 by 60 the turned frame moves by (20,
// -20), and its centre stays at (50, 30). Call it once after each change of the turn, since a
// repeated call shifts again.
void DesignElement::centerVerticalOffset()
{
    const float d = (m_width - m_height) / 2;
    if (getVertical()) {
        m_leftMargin += d;
        m_topMargin -= d;
    } else {
        m_leftMargin -= d;
        m_topMargin += d;
    }
}

// Fold lines are not swapped along; swapFoldLines() does that.
void DesignElement::swapWH()
{
    std::swap(m_width, m_height);
}

void DesignElement::swapFoldLines()
{
    for (const auto &line : m_foldLines)
        line->swapFoldLine();
}

bool DesignElement::hasFoldLineResized() const
{
    return m_ptype == 2
           && std::any_of(m_foldLines.cbegin(), m_foldLines.cend(), [](const auto &line) { return line->isResized(); });
}

namespace {
// The first match in list order wins. The pointer is not owning and lasts only while a list keeps
// the line.
FoldLine *firstResized(const QList<FoldLine::Ptr> &lines)
{
    for (const auto &line : lines) {
        if (line->isResized())
            return line.get();
    }
    return nullptr;
}
} // namespace

qint64 DesignElement::getFoldLineResizedType() const
{
    const FoldLine *line = firstResized(m_foldLines);
    return line ? line->getType() : 0;
}

float DesignElement::getFoldLineResizedPosition() const
{
    const FoldLine *line = firstResized(m_foldLines);
    return line ? line->getFoldPosition(m_width, m_height) : 0;
}

void DesignElement::setFoldLineResizedPosition(float position)
{
    if (FoldLine *line = firstResized(m_foldLines))
        line->setFoldPosition(m_width, m_height, position);
}

float DesignElement::getScaleByRect(const QRectF &rect) const
{
    const QRectF frame = getFrameT();
    // A shape without size fits anywhere at its own size.
    if (!(frame.width() > 0) || !(frame.height() > 0))
        return 1;
    // The smaller ratio makes both sides fit: a frame of 100 by 50 in 300 by 100 gives min(3, 2) =
    // 2.
    const double scale = std::min(rect.width() / frame.width(), rect.height() / frame.height());
    return std::isfinite(scale) ? float(scale) : 1;
}

// Ignores the height, which may then exceed the space available; getScaledHeight() tells how tall
// the result is.
float DesignElement::getScaleByWidth(float width) const
{
    const float frameWidth = getFrameT().width();
    return frameWidth > 0 ? width / frameWidth : 1;
}

float DesignElement::getScaledHeight(float scale) const
{
    return scale * float(getFrameT().height());
}

float DesignElement::getProportionalScale(const QRectF &rect) const
{
    float result = getScaleByRect(rect);
    float candidate = 1;
    for (const auto &shape : getDesignElements()) {
        // The candidate carries over: a shape that is no disk reuses the last disk's scale, or 1
        // when none came before it.
        if (shape->isCDDisk())
            candidate = shape->getScaleByRect(rect);
        result = std::min(result, candidate);
    }
    return result;
}

float DesignElement::getProportionalScale(const QRectF &rect, const QList<ConstPtr> &shapes)
{
    // Starting at 1 means shapes shrink to fit but are never enlarged, and an empty list gives 1.
    float result = 1;
    for (const auto &shape : shapes)
        result = std::min(result, shape->getScaleByRect(rect));
    return result;
}

float DesignElement::getProportionalWidthScale(float width, const QList<ConstPtr> &shapes)
{
    float result = 1;
    for (const auto &shape : shapes)
        result = std::min(result, shape->getScaleByWidth(width));
    return result;
}
