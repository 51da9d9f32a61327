/*
 * Wraps one optional BezierPath, which edits and queries are passed on to; without a path, edits
 * do nothing and queries answer zero, empty or false. Factories start from a path with the
 * class-wide defaults, and derived shapes come back as new wrappers while a few methods change the
 * path in place. Drawing and clipping go to the current GraphicsContext. Geometry helpers address
 * points by part codes, which the methods here work out from element indexes. Saving turns the
 * path into an element list, and loading builds it back over the defaults.
 */
#include "MyBezierPath.h"

#include "AppVersion.h"
#include "BezierPathGeometry.h"
#include "GraphicsContext.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"
#include "MyAffineTransform.h"
#include "PathShapes.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRawFont>

#include <cmath>

namespace {
// Stands above the registrations below because objects at namespace scope in one file are
// initialised from top to bottom, and they use this name.
const QString kMyBezierPathClass = QStringLiteral("MyBezierPath");
const QString kMyBezierPathVersionKey = QStringLiteral("00");
const QString kElementsKey = QStringLiteral("PH");

// Both defaults are read when a path is created, so changing them does not alter paths that
// already exist.
double s_defaultLineWidth = 1.0;
BezierPath::WindingRule s_defaultWindingRule = BezierPath::WindingRule::NonZero;

// The path with the class-wide line width and winding rule.
BezierPath withDefaults(BezierPath path)
{
    // The path arrives by value, so the caller's own path keeps its settings.
    path.setLineWidth(s_defaultLineWidth);
    path.setWindingRule(s_defaultWindingRule);
    return path;
}

BezierPath newPlatformPath()
{
    return withDefaults(BezierPath());
}

// Draws nothing when there is no current context or it has no painter.
void strokeInCurrentContext(const BezierPath &path)
{
    GraphicsContext *context = GraphicsContext::currentContext();
    QPainter *painter = context ? context->painter() : nullptr;
    if (!painter)
        return;
    const QPen previous = painter->pen();
    // Put in place only for this stroke; the line width and the other stroke settings reach the
    // painter through this pen, since toPainterPath hands over just the outline.
    painter->setPen(path.strokePen(previous));
    context->strokePath(path.toPainterPath());
    // Restored so that the next drawing does not inherit this path's pen.
    painter->setPen(previous);
}

void fillInCurrentContext(const BezierPath &path)
{
    // A fill uses no pen, so the painter's state needs no saving here.
    if (GraphicsContext *context = GraphicsContext::currentContext())
        context->fillPath(path.toPainterPath());
}

// Glyph outlines in a y-up space with their baseline origin at origin;
// answers the glyph's advance.
QPointF appendGlyphOutline(BezierPath &path, const QRawFont &font, quint32 glyph, const QPointF &origin)
{
    // QRawFont gives outlines with y pointing down. The scale acts first and the shift second:
    // with origin (10, 20), the glyph point (2, -7) becomes (12, 27).
    QTransform flip = QTransform::fromTranslate(origin.x(), origin.y());
    flip.scale(1, -1);
    path.appendBezierPath(BezierPath::fromPainterPath(flip.map(font.pathForGlyph(glyph))));
    const QList<QPointF> advances = font.advancesForGlyphIndexes(QList<quint32>{glyph});
    // The advance is turned to y-up as well, so it can be added straight to the origin. Without an
    // advance the next glyph starts at the same place.
    return advances.isEmpty() ? QPointF() : QPointF(advances.first().x(), -advances.first().y());
}

// The kind changes address an element by the part code of one of its
// points: its on-path end point (point 2) for the switch between corner and
// curve point, its first point for the change to curves. An index that names
// no element leaves the path as it is.
BezierPath kindsChanged(const BezierPath &path, qint64 index, int pointIndex,
                        BezierPath (*change)(const BezierPath &, qint32))
{
    if (index < 0 || index >= path.elementCount())
        return path;
    // Four codes are set aside for each element, starting at 4: point 2 of element 3 has code 3 *
    // 4 + 4 + 2 = 18.
    return change(path, qint32(index * 4 + 4 + pointIndex));
}

// Takes a stored element list and builds the path from it; a list that is
// not a sound path leaves the wrapper with neither.
void adoptElements(MyBezierPath &path, const QList<PathElement> &elements)
{
    // Has to come first, because makeBezierPath reads the list from the wrapper and not from an
    // argument.
    path.setElementsArray(elements);
    if (auto built = path.makeBezierPath())
        path.setPath(*built);
    else
        path.setElementsArray(std::nullopt);
}

const PropertiesRegistration myBezierPathRegistration(kMyBezierPathClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(MyBezierPath::initWithProperties(properties, filter));
});

// A value that is not an array gives a wrapper without a path. When an array is found, the wrapper
// keeps the element list beside the path built from it.
const KeyedCodingRegistration myBezierPathCoding(kMyBezierPathClass, [](const KeyedUnarchiver &coder) {
    auto path = std::make_shared<MyBezierPath>();
    const ArchiveObject elements = coder.decodeObject(kElementsKey);
    if (elements.kind() == ArchiveObject::Kind::Array) {
        QList<PathElement> list;
        for (const ArchiveObject &object : elements.array()) {
            // Objects of another class are skipped, and the path is then built from the elements
            // that remain.
            if (auto element = object.as<PathElement>())
                list.append(*element);
        }
        adoptElements(*path, list);
    }
    return std::shared_ptr<const KeyedCoding>(path);
});
} // namespace

// Copies the path, so later edits of the caller's path do not show here.
MyBezierPath::MyBezierPath(const BezierPath &path) : _path(std::make_shared<BezierPath>(path)) {}

// Copying the pointer alone would make both wrappers edit one path, so the path itself is
// duplicated.
MyBezierPath::MyBezierPath(const MyBezierPath &other)
    : Properties(), KeyedCoding(), _path(other._path ? std::make_shared<BezierPath>(*other._path) : nullptr),
      _elementsArray(other._elementsArray)
{
}

MyBezierPath &MyBezierPath::operator=(const MyBezierPath &other)
{
    // Self-assignment would otherwise put a new path object in place, and isEqualTo compares those
    // objects.
    if (this != &other) {
        _path = other._path ? std::make_shared<BezierPath>(*other._path) : nullptr;
        _elementsArray = other._elementsArray;
    }
    return *this;
}

// Compares which path object is held, not its geometry. A copy of a wrapper with a path therefore
// answers false against its source, and two wrappers without a path answer true.
bool MyBezierPath::isEqualTo(const MyBezierPath *other) const
{
    return other && _path == other->_path;
}

// Null drops the path. The stored element list is left alone, so it may describe an earlier path
// until makeElementsArray is called.
void MyBezierPath::setPath(const BezierPath *path)
{
    _path = path ? std::make_shared<BezierPath>(*path) : nullptr;
}

// Keeps the line width and winding rule the given path already has; callers that want the defaults
// apply them first.
MyBezierPath::Ptr MyBezierPath::withPath(const BezierPath &path)
{
    return std::make_shared<MyBezierPath>(path);
}

// The wrapper holds a path with no elements, so points can be added to it at once; a wrapper with
// no path would ignore them.
MyBezierPath::Ptr MyBezierPath::bezierPath()
{
    return withPath(newPlatformPath());
}

MyBezierPath::Ptr MyBezierPath::bezierPathWithRect(const QRectF &rect)
{
    BezierPath path = newPlatformPath();
    path.appendBezierPathWithRect(rect);
    return withPath(path);
}

MyBezierPath::Ptr MyBezierPath::bezierPathWithOvalInRect(const QRectF &rect)
{
    BezierPath path = newPlatformPath();
    path.appendBezierPathWithOvalInRect(rect);
    return withPath(path);
}

MyBezierPath::Ptr MyBezierPath::bezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius)
{
    BezierPath path = newPlatformPath();
    path.appendBezierPathWithRoundedRect(rect, xRadius, yRadius);
    return withPath(path);
}

// Null passes on that the shape could not be made. A shape that was made takes the class-wide line
// width and winding rule in place of its own.
MyBezierPath::Ptr MyBezierPath::withShape(const std::optional<BezierPath> &shape)
{
    return shape ? withPath(withDefaults(*shape)) : nullptr;
}

MyBezierPath::Ptr MyBezierPath::makeRoundRect(const QRectF &rect, float roundCoef, float firstCurve,
                                              float secondCurve)
{
    return withShape(PathShapes::makeRoundRect(rect, roundCoef, firstCurve, secondCurve));
}

MyBezierPath::Ptr MyBezierPath::makeStarInRect(const QRectF &rect, float inner, qint32 peaks, float evenCoef,
                                               float oddCoef)
{
    return withShape(PathShapes::makeStarInRect(rect, inner, peaks, evenCoef, oddCoef));
}

// Null points answer null, while a wrapper that merely lacks a path answers the one from init().
// The result keeps the settings PathShapes gave it, as the defaults are not applied here.
MyBezierPath::Ptr MyBezierPath::_PointsDrawBezier(const MyBezierPath *points, qint64 size)
{
    if (!points)
        return nullptr;
    if (!points->_path)
        return init();
    return withPath(PathShapes::_PointsDrawBezier(*points->_path, size));
}

void MyBezierPath::fillRect(const QRectF &rect)
{
    BezierPath path = newPlatformPath();
    path.appendBezierPathWithRect(rect);
    fillInCurrentContext(path);
}

// The stroke is as wide as the class-wide default, which newPlatformPath puts on the temporary
// path.
void MyBezierPath::strokeRect(const QRectF &rect)
{
    BezierPath path = newPlatformPath();
    path.appendBezierPathWithRect(rect);
    strokeInCurrentContext(path);
}

void MyBezierPath::clipRect(const QRectF &rect)
{
    if (GraphicsContext *context = GraphicsContext::currentContext()) {
        QPainterPath clip;
        clip.addRect(rect);
        context->clipToPath(clip);
    }
}

void MyBezierPath::strokeLineFromPoint(const QPointF &from, const QPointF &to)
{
    BezierPath path = newPlatformPath();
    path.moveToPoint(from);
    path.lineToPoint(to);
    strokeInCurrentContext(path);
}

void MyBezierPath::drawPackedGlyphs(const QList<quint32> &glyphs, const QFont &font, const QPointF &point)
{
    MyBezierPath path(newPlatformPath());
    // The glyphs are laid out from the current point, so the move has to come before they are
    // appended.
    path.moveToPoint(point);
    path.appendBezierPathWithPackedGlyphs(glyphs, font);
    path.fill();
}

void MyBezierPath::setDefaultWindingRule(BezierPath::WindingRule rule)
{
    s_defaultWindingRule = rule;
}

void MyBezierPath::setDefaultLineWidth(double width)
{
    s_defaultLineWidth = width;
}

double MyBezierPath::defaultLineWidth()
{
    return s_defaultLineWidth;
}

void MyBezierPath::moveToPoint(const QPointF &point)
{
    if (_path)
        _path->moveToPoint(point);
}

void MyBezierPath::lineToPoint(const QPointF &point)
{
    if (_path)
        _path->lineToPoint(point);
}

void MyBezierPath::curveToPoint(const QPointF &point, const QPointF &controlPoint1, const QPointF &controlPoint2)
{
    if (_path)
        _path->curveToPoint(point, controlPoint1, controlPoint2);
}

void MyBezierPath::closePath()
{
    if (_path)
        _path->closePath();
}

void MyBezierPath::removeAllPoints()
{
    if (_path)
        _path->removeAllPoints();
}

// The offset counts from the current point: from (10, 10), an offset of (5, 0) starts the new
// subpath at (15, 10).
void MyBezierPath::relativeMoveToPoint(const QPointF &offset)
{
    if (_path)
        _path->moveToPoint(_path->currentPoint() + offset);
}

void MyBezierPath::relativeLineToPoint(const QPointF &offset)
{
    if (_path)
        _path->lineToPoint(_path->currentPoint() + offset);
}

void MyBezierPath::relativeCurveToPoint(const QPointF &offset, const QPointF &controlOffset1,
                                        const QPointF &controlOffset2)
{
    if (!_path)
        return;
    // Read once before the curve is added. All three offsets count from this point, not from one
    // another: from (10, 10), control offset (1, 2) and end offset (5, 0) give (11, 12) and (15,
    // 10).
    const QPointF origin = _path->currentPoint();
    _path->curveToPoint(origin + offset, origin + controlOffset1, origin + controlOffset2);
}

void MyBezierPath::setAssociatedPoints(const QPointF *points, qint64 index)
{
    // The range is checked in 64 bits before the index is narrowed to int, so a large index cannot
    // wrap round to a valid one.
    if (_path && points && index >= 0 && index < _path->elementCount())
        _path->setAssociatedPoints(int(index), points);
}

void MyBezierPath::appendBezierPath(const MyBezierPath *other)
{
    if (_path && other && other->_path)
        _path->appendBezierPath(*other->_path);
}

void MyBezierPath::appendBezierPathWithRect(const QRectF &rect)
{
    if (_path)
        _path->appendBezierPathWithRect(rect);
}

// Joins the points to whatever is there. Three points on an empty path give one move and two
// lines; on a path with elements they give three lines, the first from its current point.
void MyBezierPath::appendBezierPathWithPoints(const QPointF *points, qint64 count)
{
    if (!_path || !points || count <= 0)
        return;
    if (_path->isEmpty())
        _path->moveToPoint(points[0]);
    else
        _path->lineToPoint(points[0]);
    for (qint64 i = 1; i < count; ++i)
        _path->lineToPoint(points[i]);
}

void MyBezierPath::appendBezierPathWithOvalInRect(const QRectF &rect)
{
    if (_path)
        _path->appendBezierPathWithOvalInRect(rect);
}

void MyBezierPath::appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle,
                                                     double endAngle, bool clockwise)
{
    if (_path)
        _path->appendBezierPathWithArcWithCenter(center, radius, startAngle, endAngle, clockwise);
}

// The form without a direction runs counter-clockwise, as clockwise is passed as false.
void MyBezierPath::appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle,
                                                     double endAngle)
{
    appendBezierPathWithArcWithCenter(center, radius, startAngle, endAngle, false);
}

void MyBezierPath::appendBezierPathWithArcFromPoint(const QPointF &point1, const QPointF &point2, double radius)
{
    if (_path)
        _path->appendBezierPathWithArcFromPoint(point1, point2, radius);
}

// Handled as a run of one glyph, so it also ends with a move to the glyph's advance.
void MyBezierPath::appendBezierPathWithGlyph(quint32 glyph, const QFont &font)
{
    appendBezierPathWithGlyphs(&glyph, 1, font);
}

// Lays the glyphs out from the current point, each one starting where the advance of the one
// before ended. An invalid raw font leaves the path unchanged.
void MyBezierPath::appendBezierPathWithGlyphs(const quint32 *glyphs, qint64 count, const QFont &font)
{
    if (!_path || !glyphs || count <= 0)
        return;
    const QRawFont raw = QRawFont::fromFont(font);
    if (!raw.isValid())
        return;
    QPointF origin = _path->currentPoint();
    for (qint64 i = 0; i < count; ++i)
        origin += appendGlyphOutline(*_path, raw, glyphs[i], origin);
    // Leaves the current point after the last advance, so that a further run of glyphs carries on
    // from there.
    _path->moveToPoint(origin);
}

void MyBezierPath::appendBezierPathWithPackedGlyphs(const QList<quint32> &glyphs, const QFont &font)
{
    appendBezierPathWithGlyphs(glyphs.constData(), glyphs.size(), font);
}

void MyBezierPath::appendBezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius)
{
    if (_path)
        _path->appendBezierPathWithRoundedRect(rect, xRadius, yRadius);
}

double MyBezierPath::lineWidth() const
{
    return _path ? _path->lineWidth() : 0.0;
}

void MyBezierPath::setLineWidth(double width)
{
    if (_path)
        _path->setLineWidth(width);
}

// On entry count is the room in pattern, on return the full length of the dash. With room for 2
// and a dash of 4 lengths, two are written and count becomes 4; a null pattern just asks for the
// length.
void MyBezierPath::getLineDash(double *pattern, qint64 *count, double *phase) const
{
    const QList<double> dash = _path ? _path->lineDash() : QList<double>();
    if (pattern && count) {
        for (qint64 i = 0; i < std::min<qint64>(*count, dash.size()); ++i)
            pattern[i] = dash[i];
    }
    // Has to follow the copying, which still reads count as the room available.
    if (count)
        *count = dash.size();
    if (phase)
        *phase = _path ? _path->lineDashPhase() : 0.0;
}

void MyBezierPath::setLineDash(const double *pattern, qint64 count, double phase)
{
    if (!_path)
        return;
    QList<double> dash;
    // A null pattern or a count of 0 or less leaves the list empty, and that empty dash is set on
    // the path.
    for (qint64 i = 0; pattern && i < count; ++i)
        dash.append(pattern[i]);
    _path->setLineDash(dash, phase);
}

void MyBezierPath::setFlatness(double flatness)
{
    if (_path)
        _path->setFlatness(flatness);
}

void MyBezierPath::setLineCapStyle(BezierPath::LineCap cap)
{
    if (_path)
        _path->setLineCapStyle(cap);
}

void MyBezierPath::setLineJoinStyle(BezierPath::LineJoin join)
{
    if (_path)
        _path->setLineJoinStyle(join);
}

void MyBezierPath::setWindingRule(BezierPath::WindingRule rule)
{
    if (_path)
        _path->setWindingRule(rule);
}

void MyBezierPath::stroke() const
{
    if (_path)
        strokeInCurrentContext(*_path);
}

void MyBezierPath::fill() const
{
    if (_path)
        fillInCurrentContext(*_path);
}

void MyBezierPath::addClip() const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    if (_path && context)
        context->clipToPath(_path->toPainterPath());
}

// Replaces the painter's clip directly, where addClip goes through the context's clipToPath.
void MyBezierPath::setClip() const
{
    GraphicsContext *context = GraphicsContext::currentContext();
    QPainter *painter = context ? context->painter() : nullptr;
    if (_path && painter)
        painter->setClipPath(_path->toPainterPath(), Qt::ReplaceClip);
}

void MyBezierPath::transformUsingAffineTransform(const MyAffineTransform &transform)
{
    // A transform without a matrix leaves the path alone.
    if (_path && transform.hasTransform())
        _path->transformUsingAffineTransform(transform.transform());
}

// True both for no path and for a path without elements; currentPoint and the bounds calls do not
// tell the two apart either when there is no path.
bool MyBezierPath::isEmpty() const
{
    return !_path || _path->isEmpty();
}

QPointF MyBezierPath::currentPoint() const
{
    return _path ? _path->currentPoint() : QPointF();
}

QRectF MyBezierPath::controlPointBounds() const
{
    return _path ? _path->controlPointBounds() : QRectF();
}

QRectF MyBezierPath::bounds() const
{
    return _path ? _path->bounds() : QRectF();
}

qint64 MyBezierPath::elementCount() const
{
    return _path ? _path->elementCount() : 0;
}

// Answers the element's kind, or 0 when there is no such element; in that case points is not
// written.
qint64 MyBezierPath::elementAtIndex(qint64 index, QPointF *points) const
{
    if (!_path || index < 0 || index >= _path->elementCount())
        return 0;
    const BezierPath::Element element = _path->elementAtIndex(int(index));
    if (points) {
        // Three points are written whatever the kind, so the array needs room for three even when
        // the element is a move or a line.
        for (int i = 0; i < 3; ++i)
            points[i] = element.points[i];
    }
    return element.kind;
}

qint64 MyBezierPath::elementAtIndex(qint64 index) const
{
    return elementAtIndex(index, nullptr);
}

bool MyBezierPath::containsPoint(const QPointF &point) const
{
    return _path && _path->containsPoint(point);
}

MyBezierPath::Ptr MyBezierPath::bezierPathByFlatteningPath() const
{
    return _path ? withPath(_path->bezierPathByFlatteningPath()) : init();
}

MyBezierPath::Ptr MyBezierPath::bezierPathByReversingPath() const
{
    return _path ? withPath(_path->bezierPathByReversingPath()) : init();
}

// Changes this wrapper and answers it, not a new one, so the caller gains no ownership. Null means
// there is no path. A distance of 0 leaves the path object in place.
MyBezierPath *MyBezierPath::insetPathBy(float distance)
{
    if (!_path)
        return nullptr;
    if (distance != 0)
        _path = std::make_shared<BezierPath>(BezierPathGeometry::insetPath(*_path, distance));
    return this;
}

MyBezierPath::Ptr MyBezierPath::strokedPath() const
{
    return _path ? withPath(BezierPathGeometry::strokedOutline(*_path)) : init();
}

MyBezierPath::Ptr MyBezierPath::scaledPath(float factor) const
{
    return _path ? withPath(BezierPathGeometry::scaledPath(*_path, factor)) : init();
}

bool MyBezierPath::intersectsPath(const MyBezierPath *other) const
{
    return _path && other && other->_path && BezierPathGeometry::pathsShareArea(*_path, *other->_path);
}

// Paths whose bounds do not meet are combined without clipping: union and
// exclusive-or hold both outlines, difference keeps this one, intersection
// gives no path. A combination without area gives no path.
MyBezierPath::Ptr MyBezierPath::boolean(const MyBezierPath *other, int operation) const
{
    using BezierPathGeometry::BooleanOperation;
    if (!_path)
        return nullptr;
    // No other wrapper gives a copy of this one whatever the operation, intersection included; a
    // wrapper without a path counts as an empty path instead.
    if (!other)
        return copyWithZone();
    const BezierPath otherPath = other->_path ? *other->_path : BezierPath();
    const auto op = BooleanOperation(operation);
    // QRectF::intersects is false for rectangles that only touch, and for those without width or
    // height. Bounds from x 0 to 10 and from 10 to 20 are therefore combined here without
    // clipping.
    if (!_path->bounds().intersects(otherPath.bounds())) {
        switch (op) {
        case BooleanOperation::Union:
        case BooleanOperation::ExclusiveOr: {
            // Starting from a copy of this path keeps its line settings for the result.
            BezierPath both = *_path;
            both.appendBezierPath(otherPath);
            return withPath(both);
        }
        case BooleanOperation::Difference:
            return withPath(*_path);
        case BooleanOperation::Intersection:
            return init();
        }
    }
    const BezierPath result = BezierPathGeometry::combine(*_path, otherPath, op);
    return result.isEmpty() ? init() : withPath(result);
}

MyBezierPath::Ptr MyBezierPath::pathFromUnionWithPath(const MyBezierPath *other) const
{
    return boolean(other, int(BezierPathGeometry::BooleanOperation::Union));
}

MyBezierPath::Ptr MyBezierPath::pathFromDifferenceWithPath(const MyBezierPath *other) const
{
    return boolean(other, int(BezierPathGeometry::BooleanOperation::Difference));
}

MyBezierPath::Ptr MyBezierPath::pathFromIntersectionWithPath(const MyBezierPath *other) const
{
    return boolean(other, int(BezierPathGeometry::BooleanOperation::Intersection));
}

MyBezierPath::Ptr MyBezierPath::pathFromExclusiveOrWithPath(const MyBezierPath *other) const
{
    return boolean(other, int(BezierPathGeometry::BooleanOperation::ExclusiveOr));
}

// Null stands both for no path and for a point where nothing was inserted; this path is not
// changed.
MyBezierPath::Ptr MyBezierPath::insertControlPointAtPoint(const QPointF &point, qint64 type) const
{
    if (!_path)
        return nullptr;
    const auto inserted = BezierPathGeometry::insertPointAt(*_path, point, type);
    return inserted ? withPath(*inserted) : nullptr;
}

MyBezierPath::Ptr MyBezierPath::deleteControlPoint(qint64 index) const
{
    // The upper bound keeps the part code computed below from overflowing. It does not compare the
    // index with this path's own element count.
    if (!_path || index < 0 || index > kMaxElements)
        return nullptr;
    // Names point 2 of the element, its on-path end: for element 2 the code is 2 * 4 + 6 = 14.
    const auto deleted = BezierPathGeometry::deletePointAtPartCode(*_path, index * 4 + 6);
    return deleted ? withPath(*deleted) : nullptr;
}

// Edits the path in place and answers whether the helper moved the point; false also covers
// arguments out of range.
bool MyBezierPath::moveControlPoint(qint64 index, qint64 pointIndex, const QPointF &point, bool colinear,
                                    bool coradial, bool constrainAngle)
{
    if (!_path || index < 0 || index > kMaxElements || pointIndex < 0 || pointIndex > 2)
        return false;
    // Point 1 of element 2 has code 2 * 4 + 1 + 4 = 13.
    return BezierPathGeometry::movePointAtPartCode(*_path, index * 4 + pointIndex + 4, point, colinear, coradial,
                                                   constrainAngle);
}

QRectF MyBezierPath::lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remaining) const
{
    if (!_path) {
        // Cleared so that the caller does not go on with an old rectangle when there is no path.
        if (remaining)
            *remaining = QRectF();
        return QRectF();
    }
    return BezierPathGeometry::lineFragmentRect(*_path, proposed, remaining);
}

bool MyBezierPath::isClosed() const
{
    return _path && PathShapes::isClosed(*_path);
}

MyBezierPath::Ptr MyBezierPath::closedPath() const
{
    return _path ? withPath(PathShapes::closedPath(*_path)) : init();
}

QPointF MyBezierPath::getLastPt(bool closed) const
{
    return _path ? PathShapes::getLastPt(*_path, closed) : QPointF();
}

MyBezierPath::Ptr MyBezierPath::deleteLastLineToPt() const
{
    return _path ? withPath(PathShapes::deleteLastLineToPt(*_path)) : init();
}

void MyBezierPath::moveLastPtToFirst()
{
    if (_path)
        PathShapes::moveLastPtToFirst(*_path);
}

void MyBezierPath::TracePath() const
{
    if (_path)
        PathShapes::TracePath(*_path);
}

bool MyBezierPath::isCurvePt(qint64 index) const
{
    return _path && PathShapes::isCurvePt(*_path, index);
}

bool MyBezierPath::isUnderFirstPt(const QPointF &point) const
{
    return _path && PathShapes::isUnderFirstPt(*_path, point);
}

// An index that names no element gives an unchanged copy, so null can only mean that there is no
// path.
MyBezierPath::Ptr MyBezierPath::changeControlPointType(qint64 index) const
{
    return _path ? withPath(kindsChanged(*_path, index, 2, PathShapes::changeControlPointTypeForPartcode)) : nullptr;
}

// Passes point 0, unlike changeControlPointType: for element 3 the code is 16 here and 18 there.
MyBezierPath::Ptr MyBezierPath::changeControlPointToCurve(qint64 index) const
{
    return _path ? withPath(kindsChanged(*_path, index, 0, PathShapes::changeControlPointToCurveForPartcode))
                 : nullptr;
}

bool MyBezierPath::moveControlLinePoint(qint64 index, const QPointF &point, bool colinear, bool coradial,
                                        bool constrainAngle)
{
    if (!_path || index < 0 || index >= _path->elementCount())
        return false;
    // Addresses the element's first point, so element 2 has code 12. The path is edited in place.
    return PathShapes::moveControlLinePointPartcode(*_path, qint32(index * 4 + 4), point, colinear, coradial,
                                                    constrainAngle);
}

void MyBezierPath::moveCurvePt(qint64 index, qint64 knob, const QPointF &point, quint32 modifiers)
{
    if (_path)
        PathShapes::moveCurvePt(*_path, index, knob, point, modifiers);
}

// No path and an empty path both answer nullopt, which lets callers leave the list out altogether.
std::optional<QList<PathElement>> MyBezierPath::elementsFromPath() const
{
    if (!_path || _path->isEmpty())
        return std::nullopt;
    QList<PathElement> list;
    list.reserve(_path->elementCount());
    // All three point slots are taken over whatever the kind, so a stored element has the same
    // shape for lines and curves.
    for (const BezierPath::Element &e : _path->elements())
        list.append(PathElement(quint64(e.kind), e.points[0], e.points[1], e.points[2]));
    return list;
}

// Takes a snapshot: edits made to the path afterwards do not reach the list until this is called
// again.
const std::optional<QList<PathElement>> &MyBezierPath::makeElementsArray()
{
    _elementsArray = elementsFromPath();
    return _elementsArray;
}

// Builds from the stored list and ignores the path held now. The list carries no line width or
// winding rule, so the result takes the class-wide defaults of the moment.
std::optional<BezierPath> MyBezierPath::makeBezierPath() const
{
    if (!_elementsArray)
        return std::nullopt;
    return PathElementArray::build(*_elementsArray, newPlatformPath());
}

// Writes the version and, unless the path is empty, its elements. Line width, dash and winding
// rule get no key here, so initWithProperties starts from the defaults.
PlistDictionary MyBezierPath::getProperties() const
{
    PlistDictionary dict;
    dict.insert(kMyBezierPathVersionKey, PlistValue::integer(AppVersion::number()));
    if (_path && !_path->isEmpty())
        dict.insert(kElementsKey, PathElementArray::write(*_path));
    return dict;
}

QString MyBezierPath::propertiesClassName() const
{
    return kMyBezierPathClass;
}

// Null only when the value is not a dictionary. A list that is missing or cannot be read still
// gives a wrapper, just without a path set from it.
MyBezierPath::Ptr MyBezierPath::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    auto path = init();
    if (const PlistArray *stored = PlistRead::array(properties.toDictionary(), kElementsKey)) {
        if (auto built = PathElementArray::read(*stored, newPlatformPath()))
            path->_path = std::make_shared<BezierPath>(std::move(*built));
    }
    return path;
}

QString MyBezierPath::archiveClassName() const
{
    return kMyBezierPathClass;
}

void MyBezierPath::encodeWithCoder(KeyedArchiver &coder) const
{
    // Built afresh from the path, so a stale stored list never ends up in the archive.
    const auto elements = elementsFromPath();
    // Nothing is written for an empty path, so it comes back from the archive as a wrapper without
    // a path.
    if (!elements)
        return;
    ArchiveObject::Array array;
    array.reserve(elements->size());
    // The archive holds shared objects while the list is local to this call, so each element is
    // copied into one of its own.
    for (const PathElement &e : *elements)
        array.append(ArchiveObject(std::shared_ptr<const KeyedCoding>(e.copyWithZone())));
    coder.encodeObject(kElementsKey, ArchiveObject(array));
}
