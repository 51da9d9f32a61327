/*
 * Builds the handles of a frame, remembers which is selected, draws them, finds the one under a
 * point and picks its cursor. knobFrame decides whose handles count, and calls made on a selection
 * are passed on to that frame. getKnobs builds the list on demand and keeps it in m_knobs; the
 * position in that list identifies a knob in selection, drawing, hit test and cursor choice, so
 * the order in which the make methods append is binding. knobFromPoint can store what it hit, and
 * drawKnobsSel later shows the curve handles that belong to it.
 */
#include "BaseFrame.h"

#include "GraphicsContext.h"
#include "Resources.h"
#include "knobItem.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace {
constexpr float kHitDistance = 4.0f;
constexpr int kCursorHotSpot = 9;
const QString kCursorFolder = QStringLiteral("Cursors");
const QString kLockerCursor = QStringLiteral("LockerCursor");
const QString kLinkTextCursor = QStringLiteral("linkTextCursor");

struct CursorImage {
    const char *name;
    // Used for x and y alike.
    int hotSpot;
};

// Box handle index → resize cursor, then the text frame's link knobs.
const CursorImage kKnobCursors[] = {
    {"resizeCursor1", 9}, {"resizeCursorV", 9}, {"resizeCursor2", 9}, {"resizeCursorH", 9},
    {"resizeCursorH", 9}, {"resizeCursor2", 9}, {"resizeCursorV", 9}, {"resizeCursor1", 9},
    {"linkTextCursor", 0}, {"linkTextCursor", 0},
};

// Zero, negative and NaN zooms become 1, so that dividing by the result is always defined.
float usableZoom(float zoom)
{
    return zoom > 0 ? zoom : 1.0f;
}

// Whether q, mapped by t, lies strictly within distance of p on both axes.
bool testPointDistance(const QPointF &p, const QPointF &q, const std::optional<QTransform> &t, float distance)
{
    const QPointF mapped = t ? t->map(q) : q;
    return std::abs(p.x() - mapped.x()) < distance && std::abs(p.y() - mapped.y()) < distance;
}

bool pathHasClose(const MyBezierPath *path)
{
    if (!path)
        return false;
    for (qint64 i = 0, count = path->elementCount(); i < count; ++i) {
        if (path->elementAtIndex(i) == BezierPath::ClosePath)
            return true;
    }
    return false;
}

// The cursor image turned by angle degrees (clockwise on screen) about its
// hot spot's place in the picture.
std::optional<QCursor> imageCursor(const QString &name, int hotSpot, float angle)
{
    // A picture that is missing or cannot be loaded gives no cursor, which the caller has to
    // expect.
    const QString path = Resources::pathForResource(name, QStringLiteral("png"), kCursorFolder);
    QPixmap image;
    if (path.isEmpty() || !image.load(path))
        return std::nullopt;
    if (angle == 0)
        return QCursor(image, hotSpot, hotSpot);
    const QTransform turn = QTransform().rotate(angle);
    const QPixmap turned = image.transformed(turn, Qt::SmoothTransformation);
    // Where the hot spot went: turn about the picture's centre, then the
    // picture's new origin.
    const QPointF center(image.width() / 2.0, image.height() / 2.0);
    // With a 32 x 32 picture, hot spot 9 and a turn of 90 degrees, the offset (-7, -7) from the
    // centre becomes (7, -7), and the spot lands at (23, 9).
    const QPointF moved = turn.map(QPointF(hotSpot, hotSpot) - center);
    const QPointF spot = moved + QPointF(turned.width() / 2.0, turned.height() / 2.0);
    return QCursor(turned, int(std::lround(spot.x())), int(std::lround(spot.y())));
}
} // namespace

// ---- The knob list --------------------------------------------------------------------------

BaseFrame *BaseFrame::knobFrame()
{
    // A selection of one frame lends its role to that frame; with several frames it shows handles
    // of its own, and an empty one has none. Callers must deal with the null.
    if (m_frameType != Selection)
        return this;
    if (m_sub_frames.size() == 1)
        return m_sub_frames.first().get();
    return m_sub_frames.isEmpty() ? nullptr : this;
}

// The reference points at the cached list itself, so it must not be held while the knobs are
// rebuilt; the drawing and hit test loops take a copy. An empty list is built anew at each call.
const QList<std::shared_ptr<knobItem>> &BaseFrame::getKnobs()
{
    if (m_knobs.isEmpty())
        m_knobs = makeKnobs();
    return m_knobs;
}

QList<std::shared_ptr<knobItem>> BaseFrame::makeKnobs() const
{
    switch (m_frameType) {
    case Line:
        return isEditingPath() ? makeBezierKnob() : makeLineKnob();
    case Barcode:
        return makeBarcodeKnob();
    case Selection:
        return makeFrameRectKnob();
    case Text:
        // The link knobs follow the eight box handles and so get the indexes 8 and 9, where
        // kKnobCursors has their cursors.
        if (!isEditingPath())
            return makeFrameRectKnob() + makeTextLinkKnob();
        [[fallthrough]];
    case Rectangle:
    case RoundRectangle:
    case Oval:
    case Bezier:
    case FreePath:
    case OvalText:
    case VerticalText:
    case PowerText:
    case Group:
        if (!isEditingPath())
            return makeFrameRectKnob();
        // With the bound handles in front, the path knobs start at 8 instead of 0, an offset that
        // getFirstCurveKnobIndex is there to find.
        return m_isDrawBoundKnobs ? makeFrameRectKnob() + makeBezierKnob() : makeBezierKnob();
    default:
        return makeFrameRectKnob();
    }
}

QList<std::shared_ptr<knobItem>> BaseFrame::makeRectKnob(const QRectF &r)
{
    // Row by row from the top left: 0 to 2 along the top, 3 and 4 at the sides, 5 to 7 along the
    // bottom. kKnobCursors and the rotate zones in knobFromPoint depend on this order.
    const qreal x = r.x(), y = r.y(), w = r.width(), h = r.height();
    const QPointF points[] = {{x, y},         {x + w / 2, y}, {x + w, y},         {x, y + h / 2},
                              {x + w, y + h / 2}, {x, y + h},     {x + w / 2, y + h}, {x + w, y + h}};
    QList<std::shared_ptr<knobItem>> knobs;
    for (const QPointF &point : points)
        knobs.append(knobItem::initKnob(knobItem::Box, point));
    return knobs;
}

QList<std::shared_ptr<knobItem>> BaseFrame::makeLineKnob() const
{
    QList<std::shared_ptr<knobItem>> knobs;
    if (!m_framePath)
        return knobs;
    QPointF points[3];
    // One box at the end point of each element, up to the first close. For a curve the end is the
    // third point, after its two control points.
    for (qint64 i = 0, count = m_framePath->elementCount(); i < count; ++i) {
        const qint64 kind = m_framePath->elementAtIndex(i, points);
        if (kind == BezierPath::ClosePath)
            break;
        knobs.append(knobItem::initKnob(knobItem::Box, kind == BezierPath::CurveTo ? points[2] : points[0]));
    }
    return knobs;
}

QList<std::shared_ptr<knobItem>> BaseFrame::makeBezierKnob() const
{
    QList<std::shared_ptr<knobItem>> knobs;
    if (!m_framePath)
        return knobs;
    const qint64 count = m_framePath->elementCount();
    // Found beforehand, because a move or line after the last close gets no knob; otherwise a
    // start point left behind by closing the path would show a second handle.
    qint64 lastClose = -1;
    for (qint64 i = 0; i < count; ++i) {
        if (m_framePath->elementAtIndex(i) == BezierPath::ClosePath)
            lastClose = i;
    }
    QPointF points[3];
    for (qint64 i = 0; i < count; ++i) {
        const qint64 kind = m_framePath->elementAtIndex(i, points);
        const bool afterClose = lastClose >= 0 && i > lastClose;
        // Curves are added even after the last close. A close itself adds no knob, so knob and
        // element indexes can drift apart in a path with several parts. A Curve knob is given its
        // end point first, then its two control points.
        if (kind == BezierPath::MoveTo && !afterClose)
            knobs.append(knobItem::initKnob(knobItem::Start, points[0]));
        else if (kind == BezierPath::LineTo && !afterClose)
            knobs.append(knobItem::initKnob(knobItem::Straight, points[0]));
        else if (kind == BezierPath::CurveTo)
            knobs.append(knobItem::initKnob(knobItem::Curve, points[2], points[0], points[1]));
    }
    return knobs;
}

QList<std::shared_ptr<knobItem>> BaseFrame::makeTextLinkKnob() const
{
    const QRectF b = getFrameBounds();
    // For a frame 100 high the inset is 15: one knob sits 15 below the top on the left edge, the
    // other 15 above the bottom on the right. drawTextOverFillKnobs repeats this formula and must
    // be kept in step.
    const qreal inset = 5 + 0.1 * b.height();
    return {knobItem::initKnob(knobItem::PreviousLink, QPointF(b.x(), b.y() + inset)),
            knobItem::initKnob(knobItem::OverFill, QPointF(b.right(), b.bottom() - inset))};
}

// ---- The selected knob ----------------------------------------------------------------------

void BaseFrame::setSelKnob(qint64 index, qint64 curveKnob, bool isRotate)
{
    BaseFrame *owner = knobFrame();
    if (owner && owner != this)
        return owner->setSelKnob(index, curveKnob, isRotate);
    if (!owner)
        return;
    // Stored without a range check; knobAt answers null for an index outside the list.
    m_selKnob = index;
    m_selKnobCurve = curveKnob;
    m_selKnobRotate = isRotate;
}

qint64 BaseFrame::getSelKnob(qint64 *curveKnob, bool *isRotate)
{
    BaseFrame *owner = knobFrame();
    if (owner && owner != this)
        return owner->getSelKnob(curveKnob, isRotate);
    // In an empty selection the two output values are left unwritten, so callers should set them
    // beforehand.
    if (!owner)
        return kNone;
    if (curveKnob)
        *curveKnob = m_selKnobCurve;
    if (isRotate)
        *isRotate = m_selKnobRotate;
    return m_selKnob;
}

void BaseFrame::setSelKobToLast()
{
    m_selKnobCurve = 0;
    // Comes before the count, so that the last index is taken from the list as it stands after the
    // reset.
    resetKnob();
    m_selKnob = qint64(getKnobs().size()) - 1;
}

// The knob still belongs to the list and is valid only until that is rebuilt.
knobItem *BaseFrame::knobAt(qint64 index)
{
    const auto &knobs = getKnobs();
    return index >= 0 && index < knobs.size() ? knobs[index].get() : nullptr;
}

bool BaseFrame::isCurveKnob(qint64 index)
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner && owner->isCurveKnob(index);
    const knobItem *knob = knobAt(index);
    return knob && knob->isCurveKind();
}

bool BaseFrame::isLinkKnob(qint64 index)
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner && owner->isLinkKnob(index);
    const knobItem *knob = knobAt(index);
    return knob && knob->isLinkKind();
}

// Gives 1 for a knob that is a single point, 2 for a curve with control points and 0 for others.
// Although it describes the knob at index, it also answers 0 while nothing is selected.
qint64 BaseFrame::getSelKnobOfType(qint64 index)
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner ? owner->getSelKnobOfType(index) : 0;
    const knobItem *knob = knobAt(index);
    if (m_selKnob == kNone || !knob)
        return 0;
    switch (knob->type()) {
    case knobItem::Start:
    case knobItem::Straight:
    case knobItem::Hidden: return 1;
    case knobItem::Curve: return 2;
    default: return 0;
    }
}

qint64 BaseFrame::getFirstCurveKnobIndex()
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner ? owner->getFirstCurveKnobIndex() : kNone;
    const auto &knobs = getKnobs();
    for (qsizetype i = 0; i < knobs.size(); ++i) {
        if (knobs[i]->isCurveKind())
            return i;
    }
    return kNone;
}

qint64 BaseFrame::getSelCurveKnobIndex()
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner ? owner->getSelCurveKnobIndex() : kNone;
    if (m_selKnob == kNone)
        return kNone;
    const qint64 first = getFirstCurveKnobIndex();
    // Makes the index relative to the path knobs: if those start at 8, a selected knob 10 gives 2,
    // while a box handle 3 gives -5.
    return first == kNone ? m_selKnob : m_selKnob - first;
}

QPointF BaseFrame::getKnobPointTransformed(qint64 index, bool withParent)
{
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner ? owner->getKnobPointTransformed(index, withParent) : QPointF(kMixedFloat, kMixedFloat);
    const auto &knobs = getKnobs();
    if (knobs.isEmpty())
        return QPointF(kMixedFloat, kMixedFloat);
    // -1 asks for the selected knob. Any index still outside the list falls back to the first
    // knob, so only a missing owner or an empty list gives the mixed pair.
    if (index == -1)
        index = m_selKnob;
    if (index < 0 || index >= knobs.size())
        index = 0;
    // The flip flag is switched off just for this calculation and then put back as it was found.
    const bool flips = m_flipTransform;
    m_flipTransform = false;
    const QPointF point = getPointTransformed(knobs[index]->pt(), withParent, false);
    m_flipTransform = flips;
    return point;
}

bool BaseFrame::isDrawKnobControlLine(qint64 i)
{
    // For a curve, c tells which point is selected: 0 the first control point, 1 the second, 2 the
    // end, as knobFromPoint reports it. The first control point belongs visually to the knob
    // before. With a Start at 0 and a Curve at 1, selecting point 0 of the curve shows handles at
    // knob 0, selecting point 2 shows them at knob 1.
    const qint64 s = m_selKnob;
    const qint64 c = m_selKnobCurve;
    const knobItem *knob = knobAt(i);
    if (s == kNone || !knob)
        return false;
    if (i == s && c > 0 && knob->type() == knobItem::Curve)
        return true;
    if (const knobItem *next = knobAt(i + 1); next && i + 1 == s && c == 0 && next->type() == knobItem::Curve)
        return true;
    if (i == s && c == 0
        && (knob->type() == knobItem::Start || knob->type() == knobItem::Straight || knob->type() == knobItem::Hidden))
        return true;
    // In a closed path whose first and last knobs coincide, both mark the same corner, so
    // selecting either one shows the handles of the other too.
    if (!pathHasClose(m_framePath.get()))
        return false;
    const qint64 last = qint64(getKnobs().size()) - 1;
    const qint64 first = getFirstCurveKnobIndex();
    const knobItem *lastKnob = knobAt(last);
    const knobItem *firstKnob = knobAt(first);
    if (!lastKnob || !firstKnob || lastKnob->pt() != firstKnob->pt())
        return false;
    return (s == last && i == first) || (i == last && s == first);
}

// ---- Drawing --------------------------------------------------------------------------------

void BaseFrame::applyFrameTransformToGraph() const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!context)
        return;
    // Saved even when there is no transform to apply, so restoreFrameTransformToGraph has its
    // counterpart. The two must be called in pairs under the same current context.
    context->saveGraphicsState();
    if (const auto t = getTransform(true))
        context->painter()->setTransform(*t, true);
}

void BaseFrame::restoreFrameTransformToGraph() const
{
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->restoreGraphicsState();
}

void BaseFrame::drawKnobsSel(float zoom, bool selKnob)
{
    BaseFrame *owner = knobFrame();
    if (owner != this) {
        if (owner)
            owner->drawKnobsSel(zoom, selKnob);
        return;
    }
    // The flag is off only while the transform is worked out; the knobs themselves are drawn with
    // it on again.
    m_flipTransform = false;
    applyFrameTransformToGraph();
    m_flipTransform = true;
    const auto knobs = getKnobs();
    for (qsizetype i = 0; i < knobs.size(); ++i) {
        const bool handles = selKnob && isDrawKnobControlLine(i);
        // The following knob is handed over because its first control point belongs to this one;
        // the last knob has none.
        const knobItem *next = i + 1 < knobs.size() ? knobs[i + 1].get() : nullptr;
        knobs[i]->drawKnob(zoom, handles, next, handles);
    }
    restoreFrameTransformToGraph();
}

void BaseFrame::drawTextOverFillKnobs(float zoom)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (!m_textOverFill || !context)
        return;
    // Placed in the frame's own coordinates; no frame transform is applied here.
    const QRectF b = getFrameBounds();
    const auto marker =
        knobItem::initKnob(knobItem::OverFill, QPointF(b.right(), b.bottom() - 5 - 0.1 * b.height()));
    QPainter &painter = *context->painter();
    painter.save();
    marker->drawLinkAtPoint(painter, marker->pt(), usableZoom(zoom));
    painter.restore();
}

// ---- Hit test and cursors -------------------------------------------------------------------

qint64 BaseFrame::knobFromPoint(const QPointF &point, qint64 *curveIndex, bool *isRotate, bool saveKnob, float zoom)
{
    BaseFrame *owner = knobFrame();
    if (owner != this) {
        if (owner)
            return owner->knobFromPoint(point, curveIndex, isRotate, saveKnob, zoom);
        if (curveIndex)
            *curveIndex = 0;
        if (isRotate)
            *isRotate = false;
        return kNone;
    }
    const bool flips = m_flipTransform;
    m_flipTransform = false;
    const std::optional<QTransform> t = getTransform(false);
    m_flipTransform = flips;
    // Keeps the reach the same on screen: at zoom 2 it is 2 units in the document.
    const float d = kHitDistance / usableZoom(zoom);

    qint64 found = kNone, foundCurve = 0;
    bool foundRotate = false;
    const auto knobs = getKnobs();
    // Runs backwards because drawKnobsSel draws forwards: where knobs overlap, the one drawn last
    // is hit first.
    for (qint64 i = knobs.size() - 1; i >= 0 && found == kNone; --i) {
        const knobItem &knob = *knobs[i];
        // Control points can be hit only where their handles are shown, and they are tried before
        // the knob itself.
        if (isDrawKnobControlLine(i)) {
            const knobItem *next = knobAt(i + 1);
            if (knob.type() == knobItem::Curve && testPointDistance(point, knob.c2(), t, d)) {
                found = i, foundCurve = 1;
                break;
            }
            if (next && next->type() == knobItem::Curve && testPointDistance(point, next->c1(), t, d)) {
                found = i + 1, foundCurve = 0;
                break;
            }
        }
        // Turning zones lie outside the corners, at a Line's second knob to the lower right. At
        // zoom 1, corner 0 at (100, 100) has its zone centred on (96, 96). The shift is made
        // before mapping, so the zones turn with the frame.
        std::optional<QPointF> zone;
        if (knob.type() == knobItem::Box) {
            switch (i) {
            case 0: zone = knob.pt() + QPointF(-d, -d); break;
            case 2: zone = knob.pt() + QPointF(d, -d); break;
            case 5: zone = knob.pt() + QPointF(-d, d); break;
            case 7: zone = knob.pt() + QPointF(d, d); break;
            case 1:
                if (m_frameType == Line)
                    zone = knob.pt() + QPointF(d, d);
                break;
            default: break;
            }
        }
        // The knob goes before its zone: where they overlap, the hit means resizing and not
        // turning.
        if (testPointDistance(point, knob.pt(), t, d)) {
            found = i, foundCurve = knob.type() == knobItem::Curve ? 2 : 0;
        } else if (zone && testPointDistance(point, *zone, t, d)) {
            found = i, foundCurve = 0, foundRotate = true;
        }
    }
    if (found == kNone)
        foundCurve = 0;
    if (curveIndex)
        *curveIndex = foundCurve;
    if (isRotate)
        *isRotate = foundRotate;
    // A miss is stored as well, so a point away from the knobs clears the selection.
    if (saveKnob) {
        m_selKnob = found;
        m_selKnobCurve = foundCurve;
        m_selKnobRotate = foundRotate;
    }
    return found;
}

std::optional<QString> BaseFrame::getKnobCursorImage(qint64 index, bool isRotate, int *hotSpot)
{
    // Three kinds of answer: nothing means no special cursor, an empty text the pointing hand, any
    // other text the name of a cursor picture.
    if (index == kNone)
        return std::nullopt;
    QString image;
    int spot = kCursorHotSpot;
    if (isRotate) {
        image = QStringLiteral("rotateCursor%1").arg(index);
    } else if (m_frameType == Line || (isEditingPath() && index >= getFirstCurveKnobIndex())) {
        return QString(); // the pointing hand
    } else if (index >= 0 && index < qint64(std::size(kKnobCursors))) {
        image = QString::fromLatin1(kKnobCursors[index].name);
        spot = kKnobCursors[index].hotSpot;
        if (!isResizable())
            image = kLockerCursor;
    }
    // The lock outranks both the resize and the turning cursor, but not the pointing hand, which
    // has been returned already.
    if (isLocked())
        image = kLockerCursor;
    // Reached when the index has no entry in the cursor table.
    if (image.isEmpty())
        return std::nullopt;
    if (hotSpot)
        *hotSpot = spot;
    return image;
}

std::optional<QCursor> BaseFrame::getKnobCursor(qint64 index, qint64 curveIndex, bool isRotate)
{
    Q_UNUSED(curveIndex);
    BaseFrame *owner = knobFrame();
    if (owner != this)
        return owner ? owner->getKnobCursor(index, curveIndex, isRotate) : std::nullopt;
    int hotSpot = kCursorHotSpot;
    const std::optional<QString> image = getKnobCursorImage(index, isRotate, &hotSpot);
    if (!image)
        return std::nullopt;
    if (image->isEmpty())
        return QCursor(Qt::PointingHandCursor);
    // The picture is turned by the frame's angle, so that resize arrows keep pointing along the
    // sides of a rotated frame.
    return imageCursor(*image, hotSpot, m_angle);
}
