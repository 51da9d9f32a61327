/*
 * Draws shapes into transparent images through DesignElement's drawing calls and judges the result
 * by the colour of sampled pixels. render() puts a painter and a current graphics context in place
 * around the drawing, and most shapes are filled plain red so that their own fill can be told
 * apart. For printing, a position gets a PrintSheet as parent, which hands out a PrintedItem. The
 * item and its preview paint themselves blue with a red corner mark, so the place where the red
 * lands gives away how they were moved and turned.
 */
#include "DesignElementOwner.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "PreviewImage.h"
#include "PrintedDesignItem.h"
#include "ShapeCatalogueFixture.h"

#include <QDir>
#include <QImage>
#include <QPainter>

namespace {
const QColor kRed(255, 0, 0);
const QColor kBlue(0, 0, 255);

// pixelColor() undoes the premultiplication, so an edge pixel half covered by red still reads as
// full red, with an alpha near 128. The alpha test is what rejects such pixels softened by
// antialiasing.
bool isRed(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.red() > 200 && c.green() < 60 && c.blue() < 60 && c.alpha() > 200;
}

bool isBlue(const QImage &image, int x, int y)
{
    const QColor c = image.pixelColor(x, y);
    return c.blue() > 200 && c.red() < 60 && c.alpha() > 200;
}

// Draws on a y-down canvas of size × size pixels, one pixel a point.
template <class Draw>
QImage render(int width, int height, Draw draw)
{
    QImage image(width, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    GraphicsContext context(&painter, true);
    // The draw callbacks get no painter. The test items below reach it through
    // GraphicsContext::currentContext(), so the context has to be current before draw() runs.
    GraphicsContextScope scope(&context);
    draw();
    painter.end();
    return image;
}

// The red area's bounding box.
QRect redBox(const QImage &image)
{
    // Uniting with a null QRect gives the other rectangle, so the first red pixel starts the box;
    // without one it stays empty. Sizes count pixels: red from column 2 to 197 gives a width of
    // 196.
    QRect box;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (isRed(image, x, y))
                box |= QRect(x, y, 1, 1);
    return box;
}

void plainRed(DesignElement &shape)
{
    shape.setColors(MyColor::initWithTColor(kRed), MyColor::initWithTColor(kRed), MyColor(), false);
}

// A 200 × 100 position on the page at (20, 50).
DesignElement::Ptr coverAt20x50()
{
    auto position = DesignElement::init();
    position->setID(QStringLiteral("CDCover"));
    position->setWidth(200);
    position->setHeight(100);
    position->setLeftMargin(20);
    position->setTopMargin(50);
    return position;
}

// A preview image: fills its rectangle blue, with a red mark at its top
// left corner.
class MarkedPreview : public PreviewImage {
public:
    explicit MarkedPreview(QSizeF size) : m_size(size) {}
    QRectF getBounds() const override { return QRectF(QPointF(0, 0), m_size); }
    void drawSimpleRect(const QRectF &rect) const override
    {
        QPainter *painter = GraphicsContext::currentContext()->painter();
        painter->fillRect(rect, kBlue);
        // Painted second, or the blue would cover it. The mark sits in the rectangle's own
        // coordinates, so a turn set on the painter carries it along to another corner of the page
        // area.
        painter->fillRect(QRectF(rect.topLeft(), QSizeF(4, 4)), kRed);
    }

private:
    QSizeF m_size;
};

// A design item printed on a position: fills its own turned frame blue. Its
// preview is its turned frame grown by the bleed width it has when rendered.
class PrintedItem : public PrintedDesignItem {
public:
    PrintedItem(QSizeF size, bool vertical) : m_size(size), m_vertical(vertical) {}
    float setPrintBleeds(float bleeds) override { return std::exchange(m_bleeds, bleeds); }
    bool createPreview() override
    {
        // Notes the width in force at this moment. The preview's size depends on it: a 200 × 100
        // item at width 9 gives 218 × 118, so the bleed width has to be set before the preview is
        // made.
        m_previewBleeds = m_bleeds;
        m_preview = std::make_shared<MarkedPreview>(m_size.grownBy(QMarginsF(m_bleeds, m_bleeds, m_bleeds, m_bleeds)));
        return true;
    }
    std::shared_ptr<PreviewImage> getPreviewOnlyImage() const override { return m_preview; }
    float bleeds() const { return m_bleeds; }
    float previewBleeds() const { return m_previewBleeds; }
    bool shapeIsVertical() const override { return m_vertical; }
    QSizeF shapeRotatedSize() const override { return m_size; }
    void drawFramesForPrint(bool, float, float) override
    {
        GraphicsContext::currentContext()->painter()->fillRect(QRectF(QPointF(0, 0), m_size), kBlue);
        // A mark at the item's top left corner.
        GraphicsContext::currentContext()->painter()->fillRect(QRectF(0, 0, 4, 4), kRed);
    }

private:
    QSizeF m_size;
    bool m_vertical;
    float m_bleeds = 0;
    float m_previewBleeds = -1;
    std::shared_ptr<PreviewImage> m_preview;
};

// Parent and document in one: ownerDocument() leads back to the sheet, which answers with its one
// item whatever position is asked about. It doesn't own the item, which has to outlive it; the
// tests declare the item first.
class PrintSheet : public DesignElementOwner, public ShapeDocument {
public:
    explicit PrintSheet(PrintedDesignItem *item) : m_item(item) {}
    bool isLabelProduct() const override { return true; }
    ShapeDocument *ownerDocument() override { return this; }
    PrintedDesignItem *getDesignItemByPrintingMode(DesignElementOwner *, const DesignElement *) override
    {
        return m_item;
    }

private:
    PrintedDesignItem *m_item;
};
} // namespace

TEST_F(ShapeCatalogueFixture, EveryTypeDrawsCentredHoledAndTurned)
{
    useProgramResources();
    const QString out = TestSupport::makeTempDir();
    for (const auto &catalogued : DesignElement::getDesignElements()) {
        for (bool turned : {false, true}) {
            // Works on a copy, because turning and colouring would otherwise change the
            // catalogue's own shape for the next pass.
            auto shape = catalogued->copyWithZone();
            if (turned && !shape->setVertical(true))
                continue;
            plainRed(*shape);
            const QImage image = render(200, 200, [&] { shape->drawRectinImage(QRectF(0, 0, 200, 200), false); });
            image.save(QDir(out).filePath(shape->getID() + (turned ? QStringLiteral("-turned.png") : QStringLiteral(".png"))));
            SCOPED_TRACE(shape->getID().toStdString() + (turned ? " turned" : ""));
            const QRect box = redBox(image);
            ASSERT_FALSE(box.isEmpty());
            EXPECT_NEAR(box.center().x(), 100, 2);
            EXPECT_NEAR(box.center().y(), 100, 2);
            // Fills 196 points along its longer side, in the turned shape's proportions.
            const double ratio = shape->getRotatedWidth() / shape->getRotatedHeight();
            // The box is counted in whole pixels, so the ratio is only near. The allowance is 0.06
            // up to a ratio of 1 and grows with it beyond that: 0.12 at a ratio of 2.
            EXPECT_NEAR(double(box.width()) / box.height(), ratio, 0.06 * std::max(ratio, 1.0));
            EXPECT_NEAR(std::max(box.width(), box.height()), 196, 3);
            EXPECT_EQ(isRed(image, 100, 100), shape->getInnerDiameter() == 0);
        }
    }
}

TEST(DesignElementDraw, DrawingLeavesTheShapeAsItWas)
{
    auto shape = DesignElement::initWithCD();
    // Differs from the bleed width 5 that drawWithPreview() gets below, so a value left behind
    // would show in the checks. All four calls run in a row on one shape; a failure doesn't tell
    // which of them caused it.
    shape->setPrintBleeds(3);
    shape->setDrawShadow(true);
    shape->setDocZoom(2);
    render(400, 400, [&] {
        shape->drawForPrint(9);
        shape->drawWithPreview(5, 5);
        shape->drawWithAttr(4, false, true, true);
        shape->drawOutline(3);
    });
    EXPECT_EQ(shape->getPrintBleeds(), 3);
    EXPECT_EQ(shape->getPreviewMode(), 0);
    EXPECT_FALSE(shape->getPrinting());
    EXPECT_EQ(shape->getPreviewOnlyImage(), nullptr);
    EXPECT_TRUE(shape->getDrawShadow());
    EXPECT_FALSE(shape->getDrawFoldLines());
    EXPECT_EQ(shape->getDocZoom(), 2);
}

TEST(DesignElementDraw, PrintingDrawsOnlyThePrintedItemCentredAndTurned)
{
    auto position = coverAt20x50();
    plainRed(*position);

    // The item is centred: 180 × 80 on 200 × 100 leaves 10 on each side, so (20, 50) becomes (30,
    // 60). For the turned item a point (x, y) goes to (30 + y, 140 - x); its 4-point mark then
    // covers y from 136 to 140 and is sampled at 138.
    const struct {
        QSizeF itemSize;
        bool itemVertical;
        QRect blue;   // where the item lands on the page
        QPoint mark;  // its top left corner
    } rows[] = {
        {{180, 80}, false, QRect(30, 60, 180, 80), QPoint(31, 61)},
        // A turned item gets a quarter turn back onto the unturned
        // position: its top left lands at the bottom left.
        {{80, 180}, true, QRect(30, 60, 180, 80), QPoint(31, 138)},
    };
    for (const auto &row : rows) {
        PrintedItem item(row.itemSize, row.itemVertical);
        PrintSheet sheet(&item);
        position->setParent(&sheet);
        const QImage image = render(300, 200, [&] { position->drawForPrint(0); });
        SCOPED_TRACE(row.itemVertical ? "turned item" : "same orientation");
        EXPECT_TRUE(isBlue(image, row.blue.left() + 6, row.blue.top() + 6));
        EXPECT_TRUE(isBlue(image, row.blue.right() - 6, row.blue.bottom() - 6));
        EXPECT_FALSE(isBlue(image, row.blue.left() - 3, row.blue.center().y()));
        EXPECT_TRUE(isRed(image, row.mark.x(), row.mark.y()));
        // While printing, no fill of its own.
        EXPECT_EQ(image.pixelColor(22, 52).alpha(), 0);
    }
    position->setParent(nullptr);
}

TEST(DesignElementDraw, PreviewImageFillsTheBledPositionTurnedLikeTheFrames)
{
    // A 200 × 100 position at (20, 50) without a bleed width of its own,
    // drawn with bleed width 9: the preview reaches 9 points past its edge.
    const struct {
        const char *name;
        bool itemVertical, positionVertical;
        // (20, 50) less 9 gives (11, 41), and each side gains 18. Turning swaps the sides but
        // keeps the margins, so the turned position covers 118 × 218 with its right edge at 129;
        // the mark there runs from 125 to 129 and is sampled at 127.
        QRect bled;  // the grown position on the page
        QPoint mark; // where the preview's top left corner lands
    } rows[] = {
        {"same orientation", false, false, QRect(11, 41, 218, 118), QPoint(12, 42)},
        // A quarter turn, as the frames get it: the turned item's top left
        // at the bottom left, the item on a turned position at the top right.
        {"turned item", true, false, QRect(11, 41, 218, 118), QPoint(12, 157)},
        {"turned position", false, true, QRect(11, 41, 118, 218), QPoint(127, 42)},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        auto position = coverAt20x50();
        position->setVertical(row.positionVertical);
        PrintedItem item(row.itemVertical ? QSizeF(100, 200) : QSizeF(200, 100), row.itemVertical);
        PrintSheet sheet(&item);
        position->setParent(&sheet);
        const QImage image = render(300, 300, [&] { position->drawWithPreview(9, DesignElement::kPreviewImage); });
        position->setParent(nullptr);

        // The 9 shows that the width reached the item before createPreview() ran. The two zeros
        // show that item and position both have their old width back afterwards.
        EXPECT_EQ(item.previewBleeds(), 9);
        EXPECT_EQ(item.bleeds(), 0);
        EXPECT_EQ(position->getPrintBleeds(), 0);
        const QRect &bled = row.bled;
        // Blue across the bleed ring on every side, nothing past it.
        EXPECT_TRUE(isBlue(image, bled.center().x(), bled.center().y()));
        EXPECT_TRUE(isBlue(image, bled.left() + 3, bled.center().y()));
        EXPECT_TRUE(isBlue(image, bled.right() - 3, bled.center().y()));
        EXPECT_TRUE(isBlue(image, bled.center().x(), bled.top() + 3));
        EXPECT_TRUE(isBlue(image, bled.center().x(), bled.bottom() - 3));
        EXPECT_EQ(image.pixelColor(bled.left() - 3, bled.center().y()).alpha(), 0);
        EXPECT_EQ(image.pixelColor(bled.center().x(), bled.bottom() + 3).alpha(), 0);
        EXPECT_TRUE(isRed(image, row.mark.x(), row.mark.y()));
    }
}

TEST(DesignElementDraw, WithoutAPrintedItemThePositionStillDraws)
{
    auto position = DesignElement::initWithCD();
    plainRed(*position);
    struct Orphan : DesignElementOwner {
        bool isLabelProduct() const override { return true; }
        ShapeDocument *ownerDocument() override { return nullptr; }
    } owner;
    position->setParent(&owner);
    const QImage image = render(400, 400, [&] { position->drawWithPreview(0, 1); });
    // The same pixel is red in mode 5 below, so it does lie on the disc; here the mode leaves the
    // fill out.
    EXPECT_FALSE(isRed(image, 170, 20));
    EXPECT_TRUE(position->getPreviewOnlyImage() == nullptr);
    // Preview mode 5 keeps the fill.
    const QImage filled = render(400, 400, [&] { position->drawWithPreview(0, 5); });
    EXPECT_TRUE(isRed(filled, 170, 20));
}

TEST(DesignElementDraw, FoldLinesAreDashedAcrossTheTurnedShape)
{
    auto booklet = DesignElement::init();
    booklet->setID(QStringLiteral("CDBooklet"));
    booklet->setWidth(200);
    booklet->setHeight(100);
    auto fold = FoldLine::init();
    fold->setRelative(FoldLine::kVertical, FoldLine::kFromStart, 50, true);
    booklet->setFoldLines({fold});
    booklet->setColors(MyColor::whiteColor(), MyColor::whiteColor(), MyColor(), false);
    // Untouched background reads as black with alpha 0, so without the alpha test it would count
    // as part of a dark line on the white fill.
    const auto marked = [](const QImage &image, int x, int y) {
        const QColor c = image.pixelColor(x, y);
        return c.alpha() > 0 && (c.red() < 230 || c.green() < 230 || c.blue() < 230);
    };
    const auto dashesAlongRow = [&](const QImage &image, int y, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x)
            count += marked(image, x, y);
        return count;
    };
    const auto dashesAlongColumn = [&](const QImage &image, int x, int from, int to) {
        int count = 0;
        for (int y = from; y < to; ++y)
            count += marked(image, x, y);
        return count;
    };
    const QImage plain = render(220, 220, [&] { booklet->drawWithAttr(1, false, true, false); });
    // Keeps 5 pixels clear of the shape's top and bottom edges. A solid line would mark about all
    // of the 90 pixels checked, a dashed one only part of them.
    const int onFold = dashesAlongColumn(plain, 50, 5, 95);
    EXPECT_GT(onFold, 40);
    EXPECT_LT(onFold, 85); // dashed, not solid
    EXPECT_EQ(dashesAlongColumn(plain, 120, 5, 95), 0);
    EXPECT_EQ(dashesAlongColumn(render(220, 220, [&] { booklet->drawWithAttr(1, false, false, false); }), 50, 5, 95), 0);

    // Turned, the vertical fold runs across: (x, y) becomes (100 - y, x).
    booklet->setVertical(true);
    const QImage turned = render(220, 220, [&] { booklet->drawWithAttr(1, false, true, false); });
    EXPECT_GT(dashesAlongRow(turned, 50, 5, 95), 40);
    // Starts below the fold, which now crosses this column at y = 50, and ends short of the turned
    // shape's bottom at 200.
    EXPECT_EQ(dashesAlongColumn(turned, 50, 60, 195), 0);
}
