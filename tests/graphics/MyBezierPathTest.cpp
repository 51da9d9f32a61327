/*
 * Checks the wrapper that may or may not hold a bezier path: how it is stored as a dictionary or
 * archive, how shapes are combined, how single points are edited, and how it draws into the
 * current graphics context. Two distinctions run through the tests. A wrapper without a path is
 * not the same as a null pointer, and some operations change the wrapper itself while others
 * return a new one and leave it alone. Much of the shape and point work is compared with the same
 * call made directly on PathShapes, with element indexes turned into part codes.
 */
#include "MyBezierPath.h"

#include "BezierPathGeometry.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "ModifierFlags.h"
#include "MyAffineTransform.h"
#include "PathElement.h"
#include "PathShapes.h"
#include "PlistSerialization.h"
#include "TestSupport.h"

#include <QImage>
#include <QPainter>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace {
// A null wrapper and one without a path both count as area 0, so a missing result fails the
// numeric comparison instead of crashing.
double area(const MyBezierPath::Ptr &path)
{
    if (!path || !path->path())
        return 0;
    return BezierPathGeometry::polygonsArea(BezierPathGeometry::clippingPolygons(*path->path()),
                                            path->path()->windingRule());
}

// Kind 0 is a move, 1 a line, 2 a curve and 3 a close. All three points are written whatever the
// kind, with zeros for those it does not use.
PlistDictionary elementDict(qint64 kind, double x0, double y0, double x1 = 0, double y1 = 0, double x2 = 0,
                            double y2 = 0)
{
    return {{"EL", PlistValue::integer(kind)}, {"X0", x0}, {"Y0", y0}, {"X1", x1},
            {"Y1", y1},                        {"X2", x2}, {"Y2", y2}};
}

// Every element kind, including the move a line after a close starts.
MyBezierPath::Ptr everyKind()
{
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({1, 2});
    path->lineToPoint({10, 2});
    // The end point comes first and the two handles after it, though an element stores the handles
    // first and the end point last.
    path->curveToPoint({20, 30}, {12, 5}, {18, 25});
    path->closePath();
    path->lineToPoint({-5, -6});
    return path;
}
} // namespace

TEST(MyBezierPath, RectangleWritesExactlyItsElements)
{
    const PlistDictionary dict = MyBezierPath::bezierPathWithRect(QRectF(10, 20, 30, 40))->getProperties();
    EXPECT_TRUE(dict.contains("00"));
    const PlistArray elements = dict.value("PH").toArray();
    // The rectangle is a move, three lines and a close. The close draws the fourth side, so no
    // line leads back to (10, 20).
    const PlistDictionary expected[] = {elementDict(0, 10, 20), elementDict(1, 40, 20), elementDict(1, 40, 60),
                                        elementDict(1, 10, 60), elementDict(3, 0, 0)};
    ASSERT_EQ(elements.size(), 5);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        PlistDictionary actual = elements[i].toDictionary();
        // Stored elements carry no class name, so a reader has to know from the "PH" key what they
        // are. Any version entry is taken out because elementDict has none.
        EXPECT_FALSE(actual.contains("ClassKey"));
        actual.remove("00");
        EXPECT_EQ(PlistValue(actual), PlistValue(expected[i]));
    }
}

TEST(MyBezierPath, CoordinatesRoundTripAsSinglePrecision)
{
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0.1, 1.0 / 3});
    const auto back = MyBezierPath::initWithProperties(path->getProperties());
    ASSERT_TRUE(back && back->path());
    // Neither 0.1 nor a third is exact in binary, so narrowing to float shows: 0.1 comes back as
    // about 0.1000000015. The check after this one makes sure that the loss is real and not hidden
    // by the comparison.
    EXPECT_EQ(back->currentPoint(), QPointF(double(0.1f), double(1.0f / 3)));
    EXPECT_NE(back->currentPoint().x(), 0.1);
}

TEST(MyBezierPath, EveryElementKindSurvivesDictionaryAndArchive)
{
    const auto path = everyKind();
    // Five drawing calls give six elements, because the line after the close first adds a move of
    // its own.
    ASSERT_EQ(path->elementCount(), 6);
    const auto fromDict = MyBezierPath::initWithProperties(path->getProperties());
    ASSERT_TRUE(fromDict && fromDict->path());
    // The coordinates are small whole numbers, which single precision holds exactly, so the
    // elements can be compared without a tolerance.
    EXPECT_EQ(fromDict->path()->elements(), path->path()->elements());
    // Read straight into the path: no element list is kept, one is made
    // for writing.
    EXPECT_FALSE(fromDict->elementsArray());
    ASSERT_TRUE(fromDict->makeElementsArray());
    EXPECT_EQ(fromDict->elementsArray()->size(), 6);

    const QByteArray data = KeyedArchiver::archivedDataWithRootObject(ArchiveObject(path->copyWithZone()));
    bool ok = false;
    const auto fromArchive = KeyedUnarchiver::unarchiveObjectWithData(data, &ok).as<MyBezierPath>();
    ASSERT_TRUE(ok && fromArchive && fromArchive->path());
    EXPECT_EQ(fromArchive->path()->elements(), path->path()->elements());
}

TEST(MyBezierPath, WithoutAPathOnlyTheVersionIsWritten)
{
    // The first wrapper holds no path and the second an empty one. They are written alike, so the
    // difference is lost and both come back without a path, which is what a true testclass()
    // means.
    for (const auto &path : {MyBezierPath::init(), MyBezierPath::bezierPath()}) {
        const PlistDictionary dict = path->getProperties();
        EXPECT_EQ(dict.keys(), QStringList{"00"});
        const auto back = MyBezierPath::initWithProperties(dict);
        ASSERT_TRUE(back);
        EXPECT_TRUE(back->testclass());
        EXPECT_TRUE(back->isEmpty());
        EXPECT_EQ(back->bounds(), QRectF());
        EXPECT_EQ(back->elementCount(), 0);
    }
    EXPECT_FALSE(MyBezierPath::initWithProperties(PlistValue(PlistArray{})));
    EXPECT_FALSE(MyBezierPath::initWithProperties(PlistValue(3)));
}

TEST(MyBezierPath, UnsoundStoredElementsFallBackToNoPath)
{
    const PlistValue move = elementDict(0, 0, 0);
    const PlistValue line = elementDict(1, 5, 5);
    struct Case {
        const char *name;
        PlistValue elements;
        int expectedCount; // -1: no path
    };
    // One element more than the limit, and each of them valid, so that the count alone can be the
    // reason for refusal.
    PlistArray tooMany(MyBezierPath::kMaxElements + 1, move);
    // One bad coordinate, a wrong first element or too great a length drops the whole path, while
    // an unknown kind or a non-dictionary is merely passed over. 1e300 is finite as a double but
    // overflows a float. In the last case two of four entries remain.
    const Case cases[] = {
        {"starts with a line", PlistArray{line, move}, -1},
        {"not a number", PlistArray{move, elementDict(1, NAN, 0)}, -1},
        {"too large for single precision", PlistArray{move, elementDict(2, 0, 0, 0, 0, 1e300, 0)}, -1},
        {"too many elements", tooMany, -1},
        {"not an array", PlistValue("PH"), -1},
        {"unknown kinds and non-dictionaries are skipped", PlistArray{move, elementDict(9, 1, 1), "x", line}, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        const auto path = MyBezierPath::initWithProperties(PlistDictionary{{"PH", c.elements}});
        // Even with unusable elements a wrapper comes back. Callers learn that the path was
        // dropped from testclass(), not from a null pointer.
        ASSERT_TRUE(path);
        if (c.expectedCount < 0) {
            EXPECT_TRUE(path->testclass());
            EXPECT_FALSE(path->elementsArray() && !path->elementsArray()->isEmpty());
        } else {
            EXPECT_EQ(path->elementCount(), c.expectedCount);
        }
    }
}

TEST(MyBezierPath, APathAsLongAsAStoredPathMayBeTravelsWholeAndSmall)
{
    // As many elements as a stored path may hold, zig-zagging between two points.
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0, 0});
    // Counting from 1 leaves room for the move, so the total is exactly kMaxElements, the longest
    // path that may still be read back. Odd entries go to one corner and even entries to the
    // other.
    for (qsizetype i = 1; i < MyBezierPath::kMaxElements; ++i)
        path->lineToPoint(i % 2 ? QPointF(300, 60) : QPointF(60, 300));
    const PlistDictionary dict = path->getProperties();
    const PlistArray stored = dict.value("PH").toArray();
    ASSERT_EQ(stored.size(), MyBezierPath::kMaxElements);
    // Equal elements share one dictionary, which the writer puts out once.
    EXPECT_EQ(stored[1].sharedContainer(), stored[3].sharedContainer());
    // Entries 1 and 3 go to (300, 60) and entry 2 to (60, 300), so sharing must follow the value
    // and not simply reuse one dictionary.
    EXPECT_NE(stored[1].sharedContainer(), stored[2].sharedContainer());
    const QByteArray data = PlistSerialization::dataFromPropertyList(dict, PlistSerialization::Format::Binary);
    // A binary property list refers to array entries by object number. With so few distinct
    // objects one byte per entry is enough, so the size stays under two bytes per element.
    // Separate dictionaries would go far beyond that.
    EXPECT_LT(data.size(), 2 * MyBezierPath::kMaxElements);

    const auto back = MyBezierPath::initWithProperties(PlistSerialization::propertyListWithData(data));
    ASSERT_TRUE(back && back->path());
    EXPECT_EQ(back->path()->elements(), path->path()->elements());
}

TEST(MyBezierPath, WithoutAPathEveryOperationIsNeutral)
{
    MyBezierPath none;
    none.moveToPoint({1, 1});
    none.lineToPoint({2, 2});
    none.appendBezierPathWithRect(QRectF(0, 0, 5, 5));
    none.transformUsingAffineTransform(MyAffineTransform::empty());
    EXPECT_TRUE(none.testclass());
    EXPECT_EQ(none.lineWidth(), 0);
    EXPECT_EQ(none.currentPoint(), QPointF());
    // 0 is also the kind of a move, so this result alone can't tell a missing path from a path
    // that starts with one.
    EXPECT_EQ(none.elementAtIndex(0), 0);
    EXPECT_FALSE(none.containsPoint({0, 0}));
    // Operations that derive a new path return a wrapper without one here, whereas insetting,
    // combining, inserting and deleting return null. Callers have to check for the right one of
    // the two.
    EXPECT_TRUE(none.bezierPathByFlatteningPath()->testclass());
    EXPECT_TRUE(none.bezierPathByReversingPath()->testclass());
    EXPECT_TRUE(none.scaledPath(2)->testclass());
    EXPECT_TRUE(none.strokedPath()->testclass());
    EXPECT_FALSE(none.insetPathBy(5));
    const auto rect = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    EXPECT_FALSE(none.intersectsPath(rect.get()));
    EXPECT_FALSE(none.pathFromUnionWithPath(rect.get()));
    EXPECT_FALSE(none.pathFromIntersectionWithPath(rect.get()));
    EXPECT_FALSE(none.insertControlPointAtPoint({0, 0}, 0));
    EXPECT_FALSE(none.deleteControlPoint(0));
    EXPECT_FALSE(none.moveControlPoint(0, 0, {1, 1}, false, false, false));
    // Starting from a non-empty rectangle shows that the output is really cleared and not just
    // left untouched.
    QRectF remaining(1, 1, 1, 1);
    EXPECT_EQ(none.lineFragmentRectForProposedRect(QRectF(0, 0, 10, 10), &remaining), QRectF());
    EXPECT_EQ(remaining, QRectF());
}

TEST(MyBezierPath, PathsAreNeverShared)
{
    BezierPath source = BezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    MyBezierPath wrapper;
    wrapper.setPath(source);
    source.removeAllPoints();
    // setPath takes a copy, so emptying the source leaves the five elements of the rectangle in
    // the wrapper.
    EXPECT_EQ(wrapper.elementCount(), 5);

    const auto a = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    const auto far = MyBezierPath::bezierPathWithRect(QRectF(50, 50, 10, 10));
    // The far rectangle removes nothing, yet the result must own its path. Were the original
    // handed back, the line added below would show up in a.
    const auto difference = a->pathFromDifferenceWithPath(far.get());
    ASSERT_TRUE(difference);
    EXPECT_FALSE(difference->isEqualTo(a.get()));
    difference->lineToPoint({99, 99});
    EXPECT_EQ(a->elementCount(), 5);
    const auto copy = a->copyWithZone();
    copy->removeAllPoints();
    EXPECT_EQ(a->elementCount(), 5);

    // Equality is identity of the path held, so a copy is a different path.
    EXPECT_TRUE(a->isEqualTo(a.get()));
    EXPECT_FALSE(a->isEqualTo(a->copyWithZone().get()));
    // Two wrappers without a path count as equal, although they are different objects.
    EXPECT_TRUE(MyBezierPath().isEqualTo(MyBezierPath::init().get()));
    EXPECT_FALSE(a->isEqualTo(nullptr));
}

TEST(MyBezierPath, BooleanOperations)
{
    const auto a = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 10, 10));
    const auto overlapping = MyBezierPath::bezierPathWithRect(QRectF(5, 5, 10, 10));
    const auto disjoint = MyBezierPath::bezierPathWithRect(QRectF(20, 0, 10, 10));
    // Each square has area 100 and they share 5 by 5, that is 25. The union is 200 - 25 = 175, the
    // difference 100 - 25 = 75, and the exclusive or 175 - 25 = 150.
    EXPECT_NEAR(area(a->pathFromUnionWithPath(overlapping.get())), 175, 1e-6);
    EXPECT_NEAR(area(a->pathFromIntersectionWithPath(overlapping.get())), 25, 1e-6);
    EXPECT_NEAR(area(a->pathFromDifferenceWithPath(overlapping.get())), 75, 1e-6);
    EXPECT_NEAR(area(a->pathFromExclusiveOrWithPath(overlapping.get())), 150, 1e-6);
    EXPECT_TRUE(a->intersectsPath(overlapping.get()));
    EXPECT_FALSE(a->intersectsPath(disjoint.get()));

    // Disjoint shapes: no intersection, and a union holding both rectangles.
    EXPECT_TRUE(a->pathFromIntersectionWithPath(disjoint.get())->testclass());
    const auto both = a->pathFromUnionWithPath(disjoint.get());
    // Five elements for each rectangle: both outlines are kept as separate subpaths.
    EXPECT_EQ(both->elementCount(), 10);
    EXPECT_NEAR(area(both), 200, 1e-6);
    EXPECT_EQ(a->pathFromDifferenceWithPath(disjoint.get())->path()->elements(), a->path()->elements());
    // A difference that removes everything leaves no path.
    const auto cover = MyBezierPath::bezierPathWithRect(QRectF(-1, -1, 12, 12));
    EXPECT_TRUE(a->pathFromDifferenceWithPath(cover.get())->testclass());
    // A null argument gives this path back.
    EXPECT_EQ(a->pathFromUnionWithPath(nullptr)->path()->elements(), a->path()->elements());
}

TEST(MyBezierPath, InsetScaleAndTransform)
{
    auto rect = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 100, 50));
    const BezierPath before = *rect->path();
    // Insetting changes the wrapper in place and returns a plain pointer to that same wrapper, not
    // a new object for the caller to own.
    EXPECT_EQ(rect->insetPathBy(0), rect.get());
    EXPECT_EQ(*rect->path(), before);
    EXPECT_EQ(rect->insetPathBy(5), rect.get());
    EXPECT_EQ(rect->bounds(), QRectF(5, 5, 90, 40));
    // Scaling keeps the centre (50, 25) in place: 90 by 40 becomes 180 by 80, so the left edge is
    // at 50 - 90 = -40 and the top value at 25 - 40 = -15. The result is a new wrapper, and rect
    // keeps its bounds.
    EXPECT_EQ(rect->scaledPath(2)->bounds(), QRectF(-40, -15, 180, 80));
    EXPECT_EQ(rect->bounds(), QRectF(5, 5, 90, 40));

    MyAffineTransform t = MyAffineTransform::empty();
    t.translate(10, 0);
    t.scale(2, 2);
    rect->transformUsingAffineTransform(t);
    // The scale was added last and so acts first: x goes from 5 to 10 and then to 20, while y goes
    // from 5 to 10. The size doubles.
    EXPECT_EQ(rect->bounds(), QRectF(20, 10, 180, 80));
}

TEST(MyBezierPath, PointEditingByElementIndex)
{
    // Element 3 is a curve: its point 1 is part code 17, its end point 18.
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0, 0});
    path->lineToPoint({10, 0});
    path->lineToPoint({10, 10});
    path->curveToPoint({0, 10}, {8, 14}, {2, 14});
    EXPECT_TRUE(path->moveControlPoint(3, 1, {3, 20}, false, false, false));
    // elementAtIndex fills as many points as the kind has, so the buffer needs room for the three
    // of a curve.
    QPointF points[3];
    EXPECT_EQ(path->elementAtIndex(3, points), 2);
    EXPECT_EQ(points[1], QPointF(3, 20));
    EXPECT_EQ(points[0], QPointF(8, 14));
    // Deleting returns a shortened copy. The four elements of the original are checked below, and
    // the later index tests rely on them.
    const auto deleted = path->deleteControlPoint(3);
    ASSERT_TRUE(deleted);
    EXPECT_EQ(deleted->elementCount(), 3);
    EXPECT_EQ(deleted->currentPoint(), QPointF(10, 10));
    EXPECT_EQ(path->elementCount(), 4);

    // The valid range is 0 to 3 for the element and 0 to 2 for the point. The pairs step just
    // outside at either end, and (3, 3) does so on a curve, the kind with the most points.
    for (auto [index, point] : {std::pair{-1, 0}, {0, 3}, {0, -1}, {4, 0}, {3, 3}})
        EXPECT_FALSE(path->moveControlPoint(index, point, {1, 1}, false, false, false)) << index << "," << point;
    for (qint64 index : {-1, -2, 4})
        EXPECT_FALSE(path->deleteControlPoint(index)) << index;

    // The nearest segment is the line from (0, 0) to (10, 0), 4 away. The new point is put on the
    // line itself at (5, 0), not where the click was. The point (5, -11) further down is 11 away
    // and is refused.
    const auto inserted = path->insertControlPointAtPoint({5, 4}, 0);
    ASSERT_TRUE(inserted);
    EXPECT_EQ(inserted->elementAtIndex(1, points), 1);
    EXPECT_EQ(points[0], QPointF(5, 0));
    EXPECT_FALSE(path->insertControlPointAtPoint({5, -11}, 0));
}

TEST(MyBezierPath, DrawsIntoTheCurrentGraphicsContext)
{
    QImage image(40, 40, QImage::Format_ARGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the scope, the context and the painter, in that order, before the
        // pixels are read. It also leaves no current context for the last call of the test.
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        context.setFillColor(Qt::red);
        context.setStrokeColor(Qt::blue);
        auto path = MyBezierPath::bezierPathWithRect(QRectF(10, 10, 20, 20));
        path->fill();
        path->setLineWidth(4);
        // The stroke has to follow the fill. It is centred on the edge at x = 10 and covers 8 to
        // 12, so it must paint over the red at pixel 10.
        path->stroke();
    }
    EXPECT_EQ(image.pixelColor(20, 20), QColor(Qt::red));
    EXPECT_EQ(image.pixelColor(10, 20), QColor(Qt::blue));
    EXPECT_EQ(image.pixelColor(9, 20), QColor(Qt::blue)); // half the width lies outside
    EXPECT_EQ(image.pixelColor(5, 20), QColor(Qt::white));
    // Without a current context nothing is drawn and nothing fails.
    MyBezierPath::bezierPathWithRect(QRectF(0, 0, 5, 5))->fill();
}

namespace {
using Element = BezierPath::Element;

BezierPath pathOf(const QList<BezierPath::Element> &elements)
{
    BezierPath path;
    path.setElements(elements);
    return path;
}
} // namespace

TEST(MyBezierPath, ShapesAreThoseOfThePathShapes)
{
    const QRectF rect(5, 10, 100, 60);
    const auto round = MyBezierPath::makeRoundRect(rect, 0.2f, 0.5f, -0.5f);
    ASSERT_TRUE(round && round->path());
    EXPECT_EQ(*round->path(), *PathShapes::makeRoundRect(rect, 0.2f, 0.5f, -0.5f));
    const auto star = MyBezierPath::makeStarInRect(rect, 0.4f, 5, 0.2f, -0.3f);
    ASSERT_TRUE(star && star->path());
    EXPECT_EQ(*star->path(), *PathShapes::makeStarInRect(rect, 0.4f, 5, 0.2f, -0.3f));

    {
        LogCapture log;
        // A value out of range, here 1.5 for the rounding and 1 as the star's third argument,
        // gives null and one log message each.
        EXPECT_FALSE(MyBezierPath::makeRoundRect(rect, 1.5f, 0, 0));
        EXPECT_FALSE(MyBezierPath::makeStarInRect(rect, 0.5f, 1, 0, 0));
        EXPECT_EQ(log.messages().size(), 2);
    }

    // Seven elements of a stroke hold three samples: a curve through each.
    MyBezierPath stroke(BezierPath{});
    QPointF samples[7];
    for (int i = 0; i < 7; ++i)
        samples[i] = QPointF(i * 5, (i % 2) * 4);
    stroke.appendBezierPathWithPoints(samples, 7);
    const auto smoothed = MyBezierPath::_PointsDrawBezier(&stroke, 0);
    ASSERT_TRUE(smoothed && smoothed->path());
    EXPECT_EQ(*smoothed->path(), PathShapes::_PointsDrawBezier(*stroke.path(), 0));
    // Samples 0, 3 and 6 are used, so the result is a move and two curves. The first curve ends at
    // sample 3, (3 * 5, 1 * 4) = (15, 4), and the second at sample 6, (30, 0).
    EXPECT_EQ(smoothed->elementCount(), 3);
    EXPECT_EQ(smoothed->path()->elementAtIndex(1).points[2], QPointF(15, 4));
    EXPECT_EQ(smoothed->currentPoint(), QPointF(30, 0));
    EXPECT_FALSE(MyBezierPath::_PointsDrawBezier(nullptr, 0));
    EXPECT_TRUE(MyBezierPath::_PointsDrawBezier(MyBezierPath::init().get(), 0)->testclass());
}

// Every editing operation gives what PathShapes gives for the part code that
// its element index stands for, for every index in and around the path.
TEST(MyBezierPath, PointEditingForwardsByPartCode)
{
    // Both end on a line back to the start: one open, one closed.
    const QList<Element> start = {Element{BezierPath::MoveTo, {{0, 0}}}, Element{BezierPath::LineTo, {{10, 0}}},
                                   Element{BezierPath::CurveTo, {{12, 0}, {18, 6}, {20, 10}}}};
    const BezierPath open = pathOf(start + QList<Element>{Element{BezierPath::CurveTo, {{22, 14}, {8, 14}, {5, 8}}},
                                                          Element{BezierPath::LineTo, {{0, 0}}}});
    const BezierPath closed = pathOf(start + QList<Element>{Element{BezierPath::LineTo, {{0, 10}}},
                                                            Element{BezierPath::LineTo, {{0, 0}}},
                                                            Element{BezierPath::ClosePath, {}}});
    const QPointF to(7, 3);
    const quint32 free = ModifierFlags::Option | ModifierFlags::Command;
    using Wrapped = std::function<MyBezierPath::Ptr(MyBezierPath &, qint64)>;
    using Direct = std::function<BezierPath(BezierPath &, qint64)>;
    // Each case pairs a call by element index on the wrapper with the PathShapes call it has to
    // match. Part codes are index * 4 + 4 plus the point number, so for element 2 the codes are
    // 12, 13 and 14.
    struct Case {
        const char *name;
        Wrapped wrapped;
        Direct direct;
    };
    // Operations that edit in place return no wrapper, so a copy taken afterwards gives them the
    // same kind of result as the others.
    const auto inPlace = [](MyBezierPath &w) { return w.copyWithZone(); };
    const Case cases[] = {
        {"closedPath", [](MyBezierPath &w, qint64) { return w.closedPath(); },
         [](BezierPath &p, qint64) { return PathShapes::closedPath(p); }},
        {"deleteLastLineToPt", [](MyBezierPath &w, qint64) { return w.deleteLastLineToPt(); },
         [](BezierPath &p, qint64) { return PathShapes::deleteLastLineToPt(p); }},
        {"moveLastPtToFirst", [&](MyBezierPath &w, qint64) { w.moveLastPtToFirst(); return inPlace(w); },
         [](BezierPath &p, qint64) { PathShapes::moveLastPtToFirst(p); return p; }},
        {"changeControlPointType", [](MyBezierPath &w, qint64 i) { return w.changeControlPointType(i); },
         [](BezierPath &p, qint64 i) { return PathShapes::changeControlPointTypeForPartcode(p, qint32(i * 4 + 6)); }},
        {"changeControlPointToCurve", [](MyBezierPath &w, qint64 i) { return w.changeControlPointToCurve(i); },
         [](BezierPath &p, qint64 i) {
             // This one names the element by its first point, code 8 for element 1, while
             // changeControlPointType above adds 6 and so names the third point.
             return PathShapes::changeControlPointToCurveForPartcode(p, qint32(i * 4 + 4));
         }},
        {"moveControlLinePoint",
         [&](MyBezierPath &w, qint64 i) { w.moveControlLinePoint(i, to, false, false, true); return inPlace(w); },
         [&](BezierPath &p, qint64 i) {
             PathShapes::moveControlLinePointPartcode(p, qint32(i * 4 + 4), to, false, false, true);
             return p;
         }},
        {"moveCurvePt end point",
         [&](MyBezierPath &w, qint64 i) { w.moveCurvePt(i, 2, to, 0); return inPlace(w); },
         [&](BezierPath &p, qint64 i) { PathShapes::moveCurvePt(p, i, 2, to, 0); return p; }},
        {"moveCurvePt first handle alone",
         [&](MyBezierPath &w, qint64 i) { w.moveCurvePt(i, 0, to, free); return inPlace(w); },
         [&](BezierPath &p, qint64 i) { PathShapes::moveCurvePt(p, i, 0, to, free); return p; }},
    };
    for (const BezierPath &fixture : {open, closed}) {
        for (const Case &c : cases) {
            // The range goes one step past either end. Calls with an index that fits nothing must
            // also agree, and must still return a wrapper with a path.
            for (qint64 index = -1; index <= fixture.elementCount(); ++index) {
                SCOPED_TRACE(testing::Message() << c.name << " index " << index << " closed "
                                                << PathShapes::isClosed(fixture));
                // Both sides start afresh for each index, because several cases edit their path in
                // place and would pass the change on to the next round.
                MyBezierPath wrapper(fixture);
                BezierPath direct = fixture;
                const auto result = c.wrapped(wrapper, index);
                ASSERT_TRUE(result && result->path());
                EXPECT_EQ(*result->path(), c.direct(direct, index));
            }
        }
        const MyBezierPath wrapper(fixture);
        EXPECT_EQ(wrapper.isClosed(), PathShapes::isClosed(fixture));
        for (bool flag : {false, true})
            EXPECT_EQ(wrapper.getLastPt(flag), PathShapes::getLastPt(fixture, flag));
        for (qint64 index = -1; index <= fixture.elementCount(); ++index)
            EXPECT_EQ(wrapper.isCurvePt(index), PathShapes::isCurvePt(fixture, index)) << index;
        for (const QPointF point : {QPointF(1.9, -1.9), QPointF(2, 0)})
            EXPECT_EQ(wrapper.isUnderFirstPt(point), PathShapes::isUnderFirstPt(fixture, point));
        // Operations that give a new wrapper leave this one as it was.
        EXPECT_EQ(*wrapper.path(), fixture);
    }
}

TEST(MyBezierPath, PointKindAndDragByElementIndex)
{
    // The handles next to element 2's end point are (18, 6), its own second one, and (22, 14), the
    // first of the curve that follows.
    MyBezierPath path(pathOf({Element{BezierPath::MoveTo, {{0, 0}}}, Element{BezierPath::LineTo, {{10, 0}}},
                              Element{BezierPath::CurveTo, {{12, 0}, {18, 6}, {20, 10}}},
                              Element{BezierPath::CurveTo, {{22, 14}, {8, 14}, {5, 8}}}}));
    // The curve point at the end of element 2 becomes a corner.
    const auto cornered = path.changeControlPointType(2);
    ASSERT_TRUE(cornered);
    EXPECT_EQ(cornered->path()->elementAtIndex(2), (Element{BezierPath::LineTo, {{20, 10}}}));
    EXPECT_EQ(cornered->path()->elementAtIndex(3), path.path()->elementAtIndex(3));
    // The corner at the end of element 1 becomes a curve point.
    const auto curved = path.changeControlPointToCurve(1);
    ASSERT_TRUE(curved);
    // The new curve starts out with the shape of the line: its first handle lies on the previous
    // point (0, 0) and its second on the end point (10, 0).
    EXPECT_EQ(curved->path()->elementAtIndex(1), (Element{BezierPath::CurveTo, {{0, 0}, {10, 0}, {10, 0}}}));
    EXPECT_EQ(path.elementAtIndex(1), BezierPath::LineTo);

    // Dragging the end point of element 2 carries its handle and the next
    // curve's; with Option and Command the point moves alone.
    MyBezierPath alone(*path.path());
    path.moveCurvePt(2, 2, {25, 15}, 0);
    QPointF points[3];
    EXPECT_EQ(path.elementAtIndex(2, points), BezierPath::CurveTo);
    // The end point moves from (20, 10) to (25, 15), by (5, 5). The same shift takes (18, 6) to
    // (23, 11) and, in the next element, (22, 14) to (27, 19).
    EXPECT_EQ(points[1], QPointF(23, 11));
    EXPECT_EQ(points[2], QPointF(25, 15));
    path.elementAtIndex(3, points);
    EXPECT_EQ(points[0], QPointF(27, 19));
    alone.moveCurvePt(2, 2, {25, 15}, ModifierFlags::Option | ModifierFlags::Command);
    alone.elementAtIndex(2, points);
    EXPECT_EQ(points[1], QPointF(18, 6));
    EXPECT_EQ(points[2], QPointF(25, 15));

    // The point of line element 1.
    EXPECT_TRUE(path.moveControlLinePoint(1, {11, 2}, false, false, false));
    path.elementAtIndex(1, points);
    EXPECT_EQ(points[0], QPointF(11, 2));
    // The path has elements 0 to 3, so index 4 is one past the end and nothing is moved.
    EXPECT_FALSE(path.moveControlLinePoint(4, {11, 2}, false, false, false));
}

TEST(MyBezierPath, WithoutAPathPointEditingIsNeutral)
{
    MyBezierPath none;
    LogCapture log;
    EXPECT_FALSE(none.isClosed());
    // Closing and deleting the last line return a wrapper without a path, but changing a point's
    // kind returns null, and the moves report false or do nothing.
    EXPECT_TRUE(none.closedPath()->testclass());
    EXPECT_EQ(none.getLastPt(true), QPointF());
    EXPECT_TRUE(none.deleteLastLineToPt()->testclass());
    none.moveLastPtToFirst();
    none.TracePath();
    EXPECT_FALSE(none.isCurvePt(0));
    EXPECT_FALSE(none.isUnderFirstPt({0, 0}));
    EXPECT_FALSE(none.changeControlPointType(1));
    EXPECT_FALSE(none.changeControlPointToCurve(1));
    EXPECT_FALSE(none.moveControlLinePoint(0, {1, 1}, false, false, false));
    none.moveCurvePt(0, 0, {1, 1}, 0);
    EXPECT_TRUE(none.testclass());
    // Tracing a wrapper without a path must stay silent. The same capture then has to hold exactly
    // the rectangle's five messages.
    EXPECT_TRUE(log.messages().isEmpty());

    // With a path, the trace lists each element.
    MyBezierPath::bezierPathWithRect(QRectF(0, 0, 1, 1))->TracePath();
    EXPECT_EQ(log.messages().size(), 5);
}

TEST(MyBezierPath, EqualElementsShareOneDictionaryWhereverTheyStand)
{
    // Corners visited again, a new one after each return, so that equals
    // meet both early and late in the list.
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({0, 0});
    // Odd steps return to (50, 0), multiples of four to (4, 9), and steps such as 2, 6 and 10
    // reach a corner of their own.
    for (int i = 1; i < 40; ++i)
        path->lineToPoint(i % 2 ? QPointF(50, 0) : i % 4 == 0 ? QPointF(4, 9) : QPointF(i, i));
    // Repeats the corner of step 2 at the very end, so a search that looked back just a few
    // elements would miss it.
    path->lineToPoint(QPointF(2, 2));
    const PlistArray stored = path->getProperties().value("PH").toArray();
    const QList<BezierPath::Element> elements = path->path()->elements();
    ASSERT_EQ(stored.size(), elements.size());
    for (qsizetype i = 0; i < stored.size(); ++i) {
        const BezierPath::Element &e = elements.at(i);
        // Sharing must not change what is stored: each entry has to equal a dictionary built for
        // that element alone.
        EXPECT_EQ(stored.at(i), PlistValue(PathElement(quint64(e.kind), e.points[0], e.points[1], e.points[2]).getProperties()))
            << "element " << i;
        for (qsizetype j = 0; j < i; ++j) {
            // Checked in both directions: equal elements must share one dictionary, and different
            // ones must not. With 41 elements the two loops compare 820 pairs.
            EXPECT_EQ(stored.at(i).sharedContainer() == stored.at(j).sharedContainer(), e == elements.at(j))
                << "elements " << j << " and " << i;
        }
    }
}
