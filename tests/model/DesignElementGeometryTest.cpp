/*
 * Checks the geometry of DesignElement and FoldLine by numbers, without drawing anything. Shapes
 * are built from an ID and a size, from a property dictionary or from the catalogue; the tests
 * then ask for outlines, frames, scales and fold positions and compare them with values worked out
 * in points. Bleeds, quarter turns and resizing are applied on top, because outline, hole and fold
 * lines have to follow them together. Fold lines come mostly from small XML texts, and the tests
 * on the catalogue call useProgramResources() before they read it.
 */
#include "BezierPath.h"
#include "MyBezierPath.h"
#include "PlistValue.h"
#include "ShapeCatalogueFixture.h"

#include <QDomDocument>

#include <cmath>

namespace {
constexpr double kPointsPerMm = 72.0 / 25.4;

// The ID is more than a label, since the outline depends on it: at the same size one type has
// square corners and another is an oval.
DesignElement::Ptr shapeOf(const QString &sid, float w, float h)
{
    auto shape = DesignElement::init();
    shape->setID(sid);
    shape->setWidth(w);
    shape->setHeight(h);
    return shape;
}

FoldLine::Ptr foldFromXml(const char *xml)
{
    QDomDocument document;
    EXPECT_TRUE(document.setContent(QByteArray(xml)));
    auto line = FoldLine::init();
    line->fromXMLNode(document.documentElement());
    return line;
}

bool finite(const QRectF &r)
{
    return std::isfinite(r.x()) && std::isfinite(r.y()) && std::isfinite(r.width()) && std::isfinite(r.height());
}
} // namespace

TEST(DesignElementOutline, DiscWithHoleAndBleeds)
{
    auto disc = DesignElement::initWithCD();
    const double d = disc->getOuterDiameter();
    const QPointF centre(d / 2, d / 2);
    // Bleeds push the rim out and the hole's edge in, each by the full width. With 9 the outer
    // diameter gains 18 and the hole of 104.88 shrinks to 86.88; with 60 it would lose 120, more
    // than it has, so the hole closes and the centre is covered.
    const struct {
        float bleeds;
        double outer;
        bool holed;
    } rows[] = {{0, d, true}, {9, d + 18, true}, {60, d + 120, false}};
    for (const auto &row : rows) {
        const auto path = disc->getBezierPathWithBleeds(row.bleeds);
        EXPECT_NEAR(path->bounds().width(), row.outer, 0.5) << row.bleeds;
        EXPECT_NEAR(path->bounds().center().x(), centre.x(), 0.5);
        EXPECT_EQ(path->containsPoint(centre), !row.holed) << row.bleeds;
        // Just inside the hole's edge: in the hole without bleeds, covered
        // once the hole shrinks by 9.
        const QPointF nearHoleEdge = centre + QPointF(104.88 / 2 - 4, 0);
        // The point lies 48.44 from the centre. The hole's radius is 52.44 without bleeds and
        // 43.44 with 9, so the point changes from open to covered.
        EXPECT_EQ(path->containsPoint(nearHoleEdge), row.bleeds != 0) << row.bleeds;
        EXPECT_TRUE(path->containsPoint(centre + QPointF(d / 2 - 1, 0)));
        EXPECT_EQ(path->containsPoint(centre + QPointF(d / 2 + 5, 0)), row.bleeds >= 9);
    }
    // The bleed width of the shape itself is untouched by the bleed paths.
    EXPECT_EQ(disc->getPrintBleeds(), 0);
}

TEST(DesignElementOutline, CornersByType)
{
    auto spine = shapeOf(QStringLiteral("CDSpine"), 6 * kPointsPerMm, 118 * kPointsPerMm);
    spine->setCornerRadius(2);
    auto spinePath = spine->getBezierPath();
    // The corner's arc has its centre at (2, 2) and radius 2. (0.1, 0.1) is about 2.7 away from it
    // and so cut off; (0.5, 1.2) is 1.7 away and inside. The booklet below has a radius too, yet
    // its top left corner stays square.
    EXPECT_FALSE(spinePath->containsPoint({0.1, 0.1}));
    EXPECT_TRUE(spinePath->containsPoint({0.5, 1.2}));

    auto booklet = shapeOf(QStringLiteral("SuperJewelBoxCDBooklet"), 100, 100);
    booklet->setCornerRadius(5);
    EXPECT_TRUE(booklet->getBezierPath()->containsPoint({0.2, 0.2}));

    for (const char *oval : {"None", "Whatever"}) {
        auto shape = shapeOf(QString::fromUtf8(oval), 100, 50);
        const auto path = shape->getBezierPath();
        EXPECT_FALSE(path->containsPoint({3, 3})) << oval;
        EXPECT_TRUE(path->containsPoint({50, 25})) << oval;
        EXPECT_NEAR(path->bounds().width(), 100, 0.01);
    }
}

// The polygon outlines vertex by vertex, on a 300 x 200 shape with every
// indent and skew different: RI 20, RHI 60, SH 15, SL 8, LI 30, LHI 100.
TEST(DesignElementOutline, PolygonVerticesByType)
{
    using Points = QList<QPointF>;
    // The middle of the height is 100, so RHI 60 gives 70 and 130 on the right and LHI 100 gives
    // 50 and 150 on the left. LI puts the left indent at 30, RI the right one at 300 - 20 = 280.
    // SL and SH move the slanted or stepped points: 280 - 8 = 272 and 50 + 15 = 65 in the
    // envelope, while the slim-case insert takes half of SH on each side of the middle, 92.5 and
    // 107.5.
    const struct {
        const char *outline;
        QList<qint64> nids;
        Points vertices;
    } rows[] = {
        {"slim-case insert",
         {4},
         {{0, 92.5}, {8, 70}, {30, 70}, {280, 0}, {300, 0}, {300, 200}, {280, 200}, {30, 130}, {8, 130},
          {0, 107.5}}},
        {"inner tray insert",
         {9, 16},
         {{0, 50}, {30, 50}, {30, 0}, {280, 0}, {280, 15}, {292, 15}, {292, 70}, {300, 70}, {300, 130},
          {292, 130}, {292, 185}, {280, 185}, {280, 200}, {30, 200}, {30, 150}, {0, 150}}},
        {"outer tray insert",
         {10, 17},
         {{0, 50}, {8, 50}, {8, 15}, {30, 15}, {30, 0}, {280, 0}, {280, 70}, {300, 70}, {300, 130}, {280, 130},
          {280, 200}, {30, 200}, {30, 185}, {8, 185}, {8, 150}, {0, 150}}},
        {"envelope",
         {27},
         {{0, 65}, {30, 50}, {38, 0}, {272, 0}, {280, 70}, {300, 70}, {300, 130}, {280, 130}, {272, 200},
          {38, 200}, {30, 150}, {0, 135}}},
    };
    for (const auto &row : rows) {
        for (qint64 nid : row.nids) {
            PlistDictionary dict;
            dict.insert(QStringLiteral("sid"), PlistValue(DesignElement::getSID(nid)));
            const std::pair<const char *, double> lengths[] = {{"W", 300},  {"H", 200}, {"RI", 20}, {"RHI", 60},
                                                               {"SH", 15},  {"SL", 8},  {"LI", 30}, {"LHI", 100}};
            for (const auto &[key, value] : lengths)
                dict.insert(QString::fromLatin1(key), PlistValue::real(value));
            const auto shape = DesignElement::initWithProperties(PlistValue(dict));
            ASSERT_TRUE(shape);
            SCOPED_TRACE(std::string(row.outline) + " " + shape->getID().toStdString());
            const auto path = shape->getBezierPath();
            // Through every vertex in order and back to the first.
            ASSERT_EQ(path->elementCount(), row.vertices.size() + 1);
            // Runs one past the last vertex, and the remainder wraps to the first: with ten
            // vertices, element 10 has to be a line back to vertex 0. The count is asserted
            // beforehand so that no element is read past the path's end.
            for (qsizetype i = 0; i <= row.vertices.size(); ++i) {
                QPointF points[3];
                const qint64 kind = path->elementAtIndex(i, points);
                const QPointF expected = row.vertices.at(i % row.vertices.size());
                EXPECT_EQ(kind, i == 0 ? BezierPath::MoveTo : BezierPath::LineTo) << "element " << i;
                EXPECT_NEAR(points[0].x(), expected.x(), 1e-4) << "element " << i;
                EXPECT_NEAR(points[0].y(), expected.y(), 1e-4) << "element " << i;
            }
        }
    }
}

TEST(DesignElementOutline, BusinessCardCutOrWhole)
{
    auto card = shapeOf(QStringLiteral("CDBusinessCard"), 85 * kPointsPerMm, 58 * kPointsPerMm);
    card->setOuterDiameter(85 * kPointsPerMm);
    // Width and height are set once more because setting a diameter can write both sides, as the
    // disc in SettersKeepDiscAndFoldsInStep shows. In the other order the card could end up 85 mm
    // high.
    card->setWidth(85 * kPointsPerMm);
    card->setHeight(58 * kPointsPerMm);
    auto cut = card->getBezierPath();
    ASSERT_TRUE(finite(cut->bounds()));
    EXPECT_NEAR(cut->bounds().height(), 58 * kPointsPerMm, 0.1);
    EXPECT_NEAR(cut->bounds().width(), 85 * kPointsPerMm, 0.1);
    EXPECT_TRUE(cut->containsPoint({85 * kPointsPerMm / 2, 1}));

    // Taller than its disc: the whole disc, never a path of NaN.
    card->setHeight(90 * kPointsPerMm);
    // At half the height, 45 mm, a circle of radius 42.5 mm has no point left: 42.5² - 45² is
    // negative, and its square root would be NaN. That is why the bounds are tested for finite
    // values first.
    auto whole = card->getBezierPath();
    ASSERT_TRUE(finite(whole->bounds()));
    EXPECT_NEAR(whole->bounds().height(), 90 * kPointsPerMm, 0.1);
}

TEST_F(ShapeCatalogueFixture, EveryTypeGivesASoundOutline)
{
    useProgramResources();
    for (const auto &shape : DesignElement::getDesignElements()) {
        const QRectF frame = shape->getFrameT();
        for (float bleeds : {0.0f, 9.0f}) {
            const QRectF bounds = shape->getBezierPathWithBleeds(bleeds)->bounds();
            SCOPED_TRACE(shape->getID().toStdString() + " bleeds " + std::to_string(bleeds));
            ASSERT_TRUE(finite(bounds));
            EXPECT_LE(bounds.left(), frame.left() + 1 - bleeds);
            EXPECT_GE(bounds.left(), frame.left() - 1 - bleeds);
            EXPECT_NEAR(bounds.center().x(), frame.center().x(), 1);
            EXPECT_NEAR(bounds.center().y(), frame.center().y(), 1);
            // Also asked at bleed width 9, where a hole loses 18 of its diameter. The check
            // therefore relies on every hole in the catalogue being wider than that.
            EXPECT_TRUE(shape->getBezierPathWithBleeds(bleeds)->containsPoint(frame.center())
                        == (shape->getInnerDiameter() == 0));
        }
        if (shape->getInnerDiameter() > 0) {
            EXPECT_TRUE(shape->getInnerFrameT().contains(frame.center()));
        }
    }
}

TEST(DesignElementTurning, FrameOutlineAndHoleFollowTheQuarterTurn)
{
    auto shape = shapeOf(QStringLiteral("CDCover"), 100, 50);
    ASSERT_TRUE(shape->setVertical(true));
    EXPECT_FALSE(shape->setVertical(true));
    EXPECT_EQ(shape->getFrameT(), QRectF(0, 0, 50, 100));
    EXPECT_EQ(shape->getRotatedWidth(), 50);
    auto path = MyBezierPath::bezierPath();
    path->moveToPoint({100, 0});
    shape->transformPath(path.get());
    // The turn takes (x, y) to (50 - y, x), with 50 the unturned height. The margins are added
    // after it, which gives (60, 120) further down.
    EXPECT_EQ(path->currentPoint(), QPointF(50, 100));
    shape->setLeftMargin(10);
    shape->setTopMargin(20);
    // transformPath() changes the path in place, so the point from the first turn has to go before
    // the next one is tried.
    path->removeAllPoints();
    path->moveToPoint({100, 0});
    shape->transformPath(path.get());
    EXPECT_EQ(path->currentPoint(), QPointF(60, 120));
    EXPECT_EQ(shape->getFrameT(), QRectF(10, 20, 50, 100));
    EXPECT_EQ(shape->getBezierPath()->bounds(), QRectF(10, 20, 50, 100));

    auto holed = shapeOf(QStringLiteral("CDCover"), 100, 50);
    holed->setInnerDiameter(20);
    holed->setVertical(true);
    // getInnerFrame() ignores the turn: a hole of 20 centred in 100 × 50 starts at (40, 15).
    // getInnerFrameT() follows it, to (50 - 15 - 20, 40) = (15, 40).
    EXPECT_EQ(holed->getInnerFrame(), QRectF(40, 15, 20, 20));
    EXPECT_EQ(holed->getInnerFrameT(), QRectF(15, 40, 20, 20));

    auto centred = shapeOf(QStringLiteral("CDCover"), 100, 50);
    centred->setVertical(true);
    centred->centerVerticalOffset();
    // The turned 50 × 100 frame is centred on the place of the unturned one: (100 - 50) / 2 = 25
    // and (50 - 100) / 2 = -25.
    EXPECT_EQ(centred->getLeftMargin(), 25);
    EXPECT_EQ(centred->getTopMargin(), -25);
}

TEST(DesignElementSize, SettersKeepDiscAndFoldsInStep)
{
    auto disc = shapeOf(QStringLiteral("CDDisc"), 0, 0);
    disc->setOuterDiameter(340);
    disc->setWidth(200);
    EXPECT_EQ(disc->getOuterDiameter(), 340);
    // A diameter of 0 leaves the sides alone. The height of 340 still comes from the diameter set
    // earlier, the width of 200 from setWidth() after it.
    disc->setOuterDiameter(0);
    EXPECT_EQ(disc->getWidth(), 200);
    EXPECT_EQ(disc->getHeight(), 340);

    auto folded = shapeOf(QStringLiteral("CDBooklet"), 100, 100);
    auto line = FoldLine::init();
    line->setTwoPoint({0, 0}, {0, 100}, true);
    // The shape keeps this same FoldLine object, so the checks below see through line what the
    // shape's setters do to it. The end on the bottom edge, for one, moves from 100 to 120 with
    // the height.
    folded->setFoldLines({line});
    folded->setPType(2);
    EXPECT_EQ(line->getType(), 1);
    EXPECT_EQ(line->getFoldPosition(100, 100), 0);
    folded->setHeight(120);
    EXPECT_EQ(line->getP2(), QPointF(0, 120));
    EXPECT_TRUE(folded->hasFoldLineResized());
    folded->setFoldLineResizedPosition(30);
    EXPECT_EQ(folded->getFoldLineResizedPosition(), 30);
    EXPECT_EQ(folded->getFoldLineResizedType(), 1);
    // Swaps x and y: the vertical line at x = 30 becomes a horizontal one at y = 30, and the type
    // goes from 1 to 2.
    line->swapFoldLine();
    EXPECT_EQ(line->getP1(), QPointF(0, 30));
    EXPECT_EQ(line->getType(), 2);
}

TEST(FoldLinePositions, FromEdgesAndCentreMirrored)
{
    const float w = 100 * kPointsPerMm, h = 50 * kPointsPerMm;
    // The page is 283.46 × 141.73 points. A negative length stands for a mirrored pair: -10 mm
    // from the edge gives 28.35 and 283.46 - 28.35 = 255.12, and -5 mm from the centre gives
    // 141.73 plus and minus 14.17. A positive one gives the same position twice, as RY does with
    // 141.73 - 56.69 = 85.04. The unknown TypePosition 9 falls back to 0.
    const struct {
        const char *xml;
        double first, second;
        qint64 type;
    } rows[] = {
        {"<F><X>-10 mm</X></F>", 28.35, 255.12, FoldLine::kVertical},
        {"<F><CX>-5 mm</CX></F>", 155.91, 127.56, FoldLine::kVertical},
        {"<F><RY>20 mm</RY></F>", 85.04, 85.04, FoldLine::kHorizontal},
        {"<F><Type>2</Type><TypePosition>3</TypePosition><Position>1 in</Position></F>", h - 72, h - 72,
         FoldLine::kHorizontal},
        {"<F><Type>1</Type><TypePosition>9</TypePosition><Position>5</Position></F>", 0, 0, FoldLine::kVertical},
    };
    for (const auto &row : rows) {
        auto line = foldFromXml(row.xml);
        EXPECT_NEAR(line->getOnePosition(w, h), row.first, 0.01) << row.xml;
        EXPECT_NEAR(line->getSecondPosition(w, h), row.second, 0.01) << row.xml;
        EXPECT_EQ(line->getType(), row.type) << row.xml;
        // Setting the position it reports keeps the line where it is.
        line->setFoldPosition(w, h, line->getFoldPosition(w, h));
        EXPECT_NEAR(line->getOnePosition(w, h), row.first, 0.01) << row.xml;
    }
    auto x = foldFromXml("<F><X>-10 mm</X></F>");
    EXPECT_TRUE(x->isResized());
    EXPECT_TRUE(x->isDoublePosition());
    // With true the rectangle is that of the pair's second line, without width and over the full
    // height.
    EXPECT_EQ(x->getFoldRect(w, h, true), QRectF(255.11812f, 0, 0, h));
    auto twoPoint = foldFromXml("<F><X1>1</X1><Y1>2</Y1><X2>1</X2><Y2>9</Y2><Resized>no</Resized></F>");
    EXPECT_EQ(twoPoint->getVariant(), 1);
    EXPECT_FALSE(twoPoint->isResized());
    EXPECT_EQ(twoPoint->getFoldRect(w, h, true), QRectF(1, 2, 0, 7));
}

TEST(FoldLineProperties, RoundTripsBothVariants)
{
    auto relative = foldFromXml("<F><CY>-7</CY></F>");
    auto twoPoint = foldFromXml("<F><X1>0</X1><Y1>3</Y1><X2>40</X2><Y2>3</Y2><Resized>yes</Resized></F>");
    for (const auto &line : {relative, twoPoint}) {
        const PlistDictionary dict = line->getProperties();
        auto back = FoldLine::initWithProperties(dict);
        ASSERT_TRUE(back);
        EXPECT_EQ(*back, *line);
    }
    const PlistDictionary dict = relative->getProperties();
    EXPECT_EQ(dict.value(QStringLiteral("TP")).kind(), PlistValue::Kind::Real);
    EXPECT_EQ(dict.value(QStringLiteral("TP")).toReal(), -2);
    // The dictionary has keys of its own; the tag names of the XML form don't appear in it.
    EXPECT_FALSE(twoPoint->getProperties().contains(QStringLiteral("X1")));
    EXPECT_EQ(FoldLine::initWithProperties(PlistValue(QStringLiteral("x"))), nullptr);
}

TEST(DesignElementScale, FitsRectanglesAndSurvivesEmptyShapes)
{
    auto shape = shapeOf(QStringLiteral("CDCover"), 200, 100);
    EXPECT_FLOAT_EQ(shape->getScaleByRect(QRectF(0, 0, 100, 100)), 0.5f);
    EXPECT_FLOAT_EQ(shape->getScaleByWidth(50), 0.25f);
    EXPECT_FLOAT_EQ(shape->getScaledHeight(0.5f), 50);
    auto empty = shapeOf(QStringLiteral("CDCover"), 0, 0);
    // Without a size there is nothing to divide by, so the scale stays 1. In a list, an empty
    // shape is passed over and the others decide.
    EXPECT_EQ(empty->getScaleByRect(QRectF(0, 0, 100, 100)), 1);
    EXPECT_EQ(DesignElement::getProportionalScale(QRectF(0, 0, 10, 10), {}), 1);
    EXPECT_FLOAT_EQ(DesignElement::getProportionalScale(QRectF(0, 0, 100, 100), {shape, empty}), 0.5f);
    // The width alone would allow 1000 / 200 = 5, but the scale isn't raised above 1.
    EXPECT_EQ(DesignElement::getProportionalWidthScale(1000, {shape}), 1);
}

// A frame added from a panel goes where it prints: in the middle of the
// shape, or below the hole on the ring's mid-line where the square fits
// there; where it does not, in the middle as before.
using NewFramePlace = ShapeCatalogueFixture;

TEST_F(NewFramePlace, NewFramesGoBelowTheHoleWhereTheyFit)
{
    useProgramResources();
    const struct {
        const char *sid;
        bool belowHole;
    } rows[] = {{"CDDisc", true}, {"PappaVinylCD", true}, {"CDMini", false}, {"LabelFlashFull", false},
                {"DiscT@2", false}, {"CDBusinessCard", false}};
    for (const auto &row : rows) {
        const DesignElement::ConstPtr shape = DesignElement::findDesignElementByID(QString::fromLatin1(row.sid));
        ASSERT_TRUE(shape) << row.sid;
        const QRectF made = shape->getNewFrameRect(100);
        const double w = shape->getWidth(), h = shape->getHeight();
        EXPECT_EQ(made.size(), QSizeF(100, 100)) << row.sid;
        EXPECT_DOUBLE_EQ(made.center().x(), w / 2) << row.sid;
        // Adding the diameters and dividing by 4 gives the mean of the two radii. With diameters
        // of 100 and 340 that is 110, halfway between 50 and 170; a square of 100 then starts 60
        // below the centre, clear of the hole, and its lower corners, about 168 away, still lie on
        // the disc.
        const double below = h / 2 + (double(shape->getInnerDiameter()) + shape->getOuterDiameter()) / 4;
        EXPECT_NEAR(made.center().y(), row.belowHole ? below : h / 2, 1e-4) << row.sid;
        if (row.belowHole) {
            // Printed whole: inside the outline and clear of the hole.
            const auto outline = shape->getBezierPathWithBleeds(0)->path()->toPainterPath();
            EXPECT_TRUE(outline.contains(made)) << row.sid;
        }
    }
    const DesignElement::Ptr plain = shapeOf(QStringLiteral("Rectangle"), 300, 200);
    EXPECT_EQ(plain->getNewFrameRect(100), QRectF(100, 50, 100, 100));
}
