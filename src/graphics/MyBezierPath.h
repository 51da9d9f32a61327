#pragma once

#include "BezierPath.h"
#include "KeyedCoding.h"
#include "PathElement.h"
#include "PathElementArray.h"
#include "Properties.h"

#include <QList>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <optional>

class KeyedArchiver;
class MyAffineTransform;
class QFont;

// The program's path: one platform path, or none. A wrapper without a path
// is valid: building and drawing do nothing and queries give neutral answers
// (false, 0, the zero point or rectangle, null, or a new wrapper without a
// path). For storage the path is written as a list of PathElement values.
//
// Copies are deep: no two wrappers ever share a path, and every operation
// that gives a path gives a new, independent wrapper.
class MyBezierPath : public Properties, public KeyedCoding {
public:
    using Ptr = std::shared_ptr<MyBezierPath>;

    // A wrapper without a path.
    MyBezierPath() = default;
    explicit MyBezierPath(const BezierPath &path);
    MyBezierPath(const MyBezierPath &other);
    MyBezierPath &operator=(const MyBezierPath &other);

    static Ptr init() { return std::make_shared<MyBezierPath>(); }
    Ptr copyWithZone() const { return std::make_shared<MyBezierPath>(*this); }
    // True when the wrapper holds no path.
    bool testclass() const { return !_path; }
    // Both hold the very same path object, or both hold none. Copies are
    // never equal: this tells whether a path was replaced, not its geometry.
    bool isEqualTo(const MyBezierPath *other) const;

    // The path itself (null when there is none) and a copy of one to hold.
    BezierPath *path() { return _path.get(); }
    const BezierPath *path() const { return _path.get(); }
    void setPath(const BezierPath *path);
    void setPath(const BezierPath &path) { setPath(&path); }
    const std::optional<QList<PathElement>> &elementsArray() const { return _elementsArray; }
    void setElementsArray(const std::optional<QList<PathElement>> &elements) { _elementsArray = elements; }

    // Class operations: each gives a new wrapper with a path.
    static Ptr bezierPath();
    static Ptr bezierPathWithRect(const QRectF &rect);
    // The oval starts at its right-most point (see BezierPath).
    static Ptr bezierPathWithOvalInRect(const QRectF &rect);
    static Ptr bezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius);
    // The shape-frame outlines of PathShapes; null (and a log line) for
    // parameters out of range.
    static Ptr makeRoundRect(const QRectF &rect, float roundCoef, float firstCurve, float secondCurve);
    static Ptr makeStarInRect(const QRectF &rect, float inner, qint32 peaks, float evenCoef, float oddCoef);
    // The freehand stroke in points smoothed into curves (PathShapes); null
    // for a null argument, a new wrapper without a path for one without a
    // path. size is not used.
    static Ptr _PointsDrawBezier(const MyBezierPath *points, qint64 size);

    // Drawing without a path object, into the current graphics context with
    // its colours (nothing when there is none), and class-wide defaults.
    static void fillRect(const QRectF &rect);
    static void strokeRect(const QRectF &rect);
    static void clipRect(const QRectF &rect);
    static void strokeLineFromPoint(const QPointF &from, const QPointF &to);
    // Glyph outlines of a font, their baseline origin at point (y-up).
    static void drawPackedGlyphs(const QList<quint32> &glyphs, const QFont &font, const QPointF &point);
    static void setDefaultWindingRule(BezierPath::WindingRule rule);
    static void setDefaultLineWidth(double width);
    static double defaultLineWidth();

    // Building.
    void moveToPoint(const QPointF &point);
    void lineToPoint(const QPointF &point);
    void curveToPoint(const QPointF &point, const QPointF &controlPoint1, const QPointF &controlPoint2);
    void closePath();
    void removeAllPoints();
    void relativeMoveToPoint(const QPointF &offset);
    void relativeLineToPoint(const QPointF &offset);
    void relativeCurveToPoint(const QPointF &offset, const QPointF &controlOffset1, const QPointF &controlOffset2);
    void setAssociatedPoints(const QPointF *points, qint64 index);

    // Appending.
    void appendBezierPath(const MyBezierPath *other);
    void appendBezierPathWithRect(const QRectF &rect);
    void appendBezierPathWithPoints(const QPointF *points, qint64 count);
    void appendBezierPathWithOvalInRect(const QRectF &rect);
    void appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle, double endAngle,
                                           bool clockwise);
    void appendBezierPathWithArcWithCenter(const QPointF &center, double radius, double startAngle,
                                           double endAngle);
    void appendBezierPathWithArcFromPoint(const QPointF &point1, const QPointF &point2, double radius);
    // Glyph outlines in a y-up space, their baseline origin at the current
    // point, which then advances by the glyph's advance.
    void appendBezierPathWithGlyph(quint32 glyph, const QFont &font);
    void appendBezierPathWithGlyphs(const quint32 *glyphs, qint64 count, const QFont &font);
    void appendBezierPathWithPackedGlyphs(const QList<quint32> &glyphs, const QFont &font);
    void appendBezierPathWithRoundedRect(const QRectF &rect, double xRadius, double yRadius);

    // Attributes.
    double lineWidth() const;
    void setLineWidth(double width);
    // Copies up to *count dash lengths into pattern (when given); *count
    // receives the pattern's length.
    void getLineDash(double *pattern, qint64 *count, double *phase) const;
    void setLineDash(const double *pattern, qint64 count, double phase);
    void setFlatness(double flatness);
    void setLineCapStyle(BezierPath::LineCap cap);
    void setLineJoinStyle(BezierPath::LineJoin join);
    void setWindingRule(BezierPath::WindingRule rule);

    // Drawing into the current graphics context with its stroke and fill
    // colours and shadow; nothing when there is no current context.
    void stroke() const;
    void fill() const;
    // Narrows the clip to the path, or makes it the clip.
    void addClip() const;
    void setClip() const;

    void transformUsingAffineTransform(const MyAffineTransform &transform);

    // Queries.
    bool isEmpty() const;
    QPointF currentPoint() const;
    QRectF controlPointBounds() const;
    QRectF bounds() const;
    qint64 elementCount() const;
    // The kind of an element (0 out of range) and its points into points[0..2].
    qint64 elementAtIndex(qint64 index, QPointF *points) const;
    qint64 elementAtIndex(qint64 index) const;
    bool containsPoint(const QPointF &point) const;

    Ptr bezierPathByFlatteningPath() const;
    Ptr bezierPathByReversingPath() const;

    // Geometry.
    // Shrinks the path about its bounds' centre by distance on each side;
    // this wrapper, or null without a path.
    MyBezierPath *insetPathBy(float distance);
    Ptr strokedPath() const;
    Ptr scaledPath(float factor) const;
    bool intersectsPath(const MyBezierPath *other) const;
    // Null without a path; a copy of this path when other is null.
    Ptr pathFromUnionWithPath(const MyBezierPath *other) const;
    Ptr pathFromDifferenceWithPath(const MyBezierPath *other) const;
    Ptr pathFromIntersectionWithPath(const MyBezierPath *other) const;
    Ptr pathFromExclusiveOrWithPath(const MyBezierPath *other) const;
    // A new path with the segment under point split in two there (type:
    // BezierPathGeometry insertion flags); null when nothing lies within 10.
    Ptr insertControlPointAtPoint(const QPointF &point, qint64 type) const;
    // A new path without the on-path point of element index.
    Ptr deleteControlPoint(qint64 index) const;
    // Moves point pointIndex (0 … 2) of element index; false when there is
    // no such point.
    bool moveControlPoint(qint64 index, qint64 pointIndex, const QPointF &point, bool colinear, bool coradial,
                          bool constrainAngle);
    QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remaining) const;

    // Point editing and first/last point queries (PathShapes). Without a
    // path: false, the zero point, null or a new wrapper without a path, and
    // nothing changes.
    bool isClosed() const;
    // A new wrapper with a copy of the path, closed when it was not.
    Ptr closedPath() const;
    QPointF getLastPt(bool closed) const;
    // A new wrapper with the last point removed when it is a line back onto
    // the first point, otherwise with a copy of the path.
    Ptr deleteLastLineToPt() const;
    void moveLastPtToFirst();
    void TracePath() const;
    // False for an index out of range.
    bool isCurvePt(qint64 index) const;
    bool isUnderFirstPt(const QPointF &point) const;
    // A new path with the on-path point of element index switched between
    // corner and curve point, or with the lines round it made curves; a
    // copy of the path unchanged for index 0 or an index out of range.
    Ptr changeControlPointType(qint64 index) const;
    Ptr changeControlPointToCurve(qint64 index) const;
    // Moves points[0] of element index; false when it has no such point.
    bool moveControlLinePoint(qint64 index, const QPointF &point, bool colinear, bool coradial,
                              bool constrainAngle);
    // Drags point knob (0 … 2) of element index; modifiers are
    // ModifierFlags. Out-of-range indexes change nothing.
    void moveCurvePt(qint64 index, qint64 knob, const QPointF &point, quint32 modifiers);

    // Storage.
    // Rebuilds the element list from the path; the list, or nothing when the
    // path is absent or empty.
    const std::optional<QList<PathElement>> &makeElementsArray();
    // A path from the element list (kinds other than 0 … 3 skipped), or
    // nothing when the list is absent, empty, or not a sound path: it must
    // start with a move, hold finite coordinates and at most kMaxElements.
    std::optional<BezierPath> makeBezierPath() const;
    static constexpr qsizetype kMaxElements = PathElementArray::kMaxElements;

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null when the argument is not a dictionary; an unsound "PH" gives a
    // wrapper without a path. The path is read straight from "PH": no element
    // list is kept (makeElementsArray derives one). The filter is not used.
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

    // Keyed archives: the element list under "PH".
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;

private:
    // Element list of the current path, or nothing when absent or empty.
    std::optional<QList<PathElement>> elementsFromPath() const;
    static Ptr withPath(const BezierPath &path);
    // A new wrapper around a shape with the class defaults; null for none.
    static Ptr withShape(const std::optional<BezierPath> &shape);
    Ptr boolean(const MyBezierPath *other, int operation) const;

    std::shared_ptr<BezierPath> _path;
    std::optional<QList<PathElement>> _elementsArray;
};
