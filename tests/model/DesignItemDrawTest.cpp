#include "AttributedString.h"
#include "BaseFrameTextView.h"
#include "CountingOwner.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "ImageCache.h"
#include "Jpeg2000Codec.h"
#include "ListButtonState.h"
#include "MyImage.h"
#include "OnlyImage.h"
#include "TBarInfo.h"
#include "TestSupport.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QImageReader>
#include <QPainter>

#include <gtest/gtest.h>

namespace {
const QColor kItemRed(255, 0, 0);
const QColor kItemBlue(0, 0, 255);

// A document content with an image store.
class Content : public CountingOwner {
public:
    Content() { images = std::make_shared<ImageCache>(); }
};

BaseFrame::Ptr filledRect(const QRectF &rect, const QColor &color, double layerId)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    frame->setFillColor1(MyColor::initWithTColor(color));
    frame->setLine1(0);
    frame->setLayerID(layerId);
    return frame;
}

// A disc label 100 points across with a 30-point hole, a red frame covering
// it and more, and a blue 20-point square at (10, 40).
DesignItem::Ptr discItem()
{
    DesignItem::Ptr item = DesignItem::init();
    const double layer = item->getLayerByIndex(0)->getID();
    const QList<BaseFrame::Ptr> frames = {filledRect(QRectF(-20, -20, 140, 140), kItemRed, layer),
                                          filledRect(QRectF(10, 40, 20, 20), kItemBlue, layer)};
    PlistDictionary dict = item->getProperties();
    dict.insert(QStringLiteral("FA"), PlistValue(Properties::arrayToProperties(frames, QStringLiteral("BaseFrame"))));
    item = DesignItem::initWithProperties(PlistValue(dict));
    DesignElement::Ptr disc = DesignElement::initWithCD();
    disc->setOuterDiameter(100);
    disc->setInnerDiameter(30);
    item->setDesignElement(*disc);
    return item;
}

int alpha(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// Colour of a pixel with the alpha taken out (drawn over nothing).
QColor opaque(const QImage &image, int x, int y)
{
    return QColor::fromRgba(image.pixel(x, y)).toRgb();
}

QImage decoded(const QByteArray &data, const char *format)
{
    QBuffer buffer;
    buffer.setData(data);
    QImageReader reader(&buffer, format);
    return reader.read();
}
} // namespace

TEST(DesignItemPreviewCache, RendersOnlyDirtyOrMissingSlotsAndKeepsRecords)
{
    Content content;
    DesignItem::Ptr item = content.adopt(discItem());

    EXPECT_TRUE(item->createPreview()) << "a new item has no preview yet";
    const double plain = item->getPreviewImageID(0);
    ASSERT_NE(plain, 0);
    EXPECT_FALSE(item->getPreviewImageDirty(0));
    EXPECT_TRUE(content.images->getImageByID(plain)->getTemp());
    EXPECT_FALSE(item->createPreview()) << "a clean preview is not rendered again";
    EXPECT_EQ(item->getPreviewImageID(0), plain);

    EXPECT_EQ(item->setPrintBleeds(3), 0);
    EXPECT_TRUE(item->getPreviewImageDirty(3));
    EXPECT_TRUE(item->createPreview());
    const double bled = item->getPreviewImageID(3);
    ASSERT_NE(bled, 0);
    EXPECT_NE(bled, plain);
    EXPECT_EQ(item->getPreviewImageID(4), 0) << "another width sees the slot as missing";
    EXPECT_FALSE(item->createPreview());
    EXPECT_EQ(item->setPrintBleeds(3), 3);
    EXPECT_FALSE(item->getPreviewImageDirty(3)) << "the same width changes nothing";

    item->saveDirty();
    item->setPreviewImageDirty(true, 0);
    item->restoreDirty();
    EXPECT_FALSE(item->getPreviewImageDirty(0));
    EXPECT_FALSE(item->getPreviewImageDirty(3));

    // An edit of a frame: the edit marks the item changed, as every frame
    // command does when it ends.
    item->getFramesArray().at(1)->moveBy(3, 0);
    item->markChanged();
    EXPECT_TRUE(item->getPreviewImageDirty(0));
    EXPECT_TRUE(item->getPreviewImageDirty(3));
    EXPECT_TRUE(item->createPreviewWithoutBleeds());
    EXPECT_FALSE(item->getPreviewImageDirty(0));
    EXPECT_TRUE(item->getPreviewImageDirty(3)) << "only the slot asked for is rendered";
    EXPECT_EQ(item->getPrintBleeds(), 3);
    EXPECT_EQ(item->getPreviewImageID(0), plain) << "the record is reused";
    const QImage moved = content.images->getImageByID(plain)->getCGImage();
    EXPECT_EQ(opaque(moved, 31, 50), kItemBlue) << "the preview shows the moved square";
    EXPECT_EQ(opaque(moved, 11, 50), kItemRed);
}

TEST(DesignItemPreview, DiscWithHoleAndBleedsIsCentredInTheImage)
{
    DesignItem::Ptr item = discItem();
    item->setPrintBleeds(3);
    const auto preview = item->createPreviewMyImage(0, true);
    ASSERT_TRUE(preview && preview->isValid());
    const QImage image = preview->CGImage();
    ASSERT_EQ(image.size(), QSize(106, 106));
    // The disc grown by 3 touches all four edges at their middles; the hole
    // shrunk by 3 is empty, and so are the corners.
    for (const QPoint &p : {QPoint(0, 53), QPoint(105, 53), QPoint(53, 0), QPoint(53, 105)})
        EXPECT_GT(alpha(image, p.x(), p.y()), 100) << p.x() << "," << p.y();
    EXPECT_EQ(alpha(image, 53, 53), 0);
    EXPECT_EQ(alpha(image, 53 + 10, 53), 0);
    EXPECT_EQ(alpha(image, 53 + 13, 53), 255) << "the hole shrinks by the bleed width";
    EXPECT_EQ(alpha(image, 1, 1), 0);
    // The blue square (10, 40) lands at (13, 43): its left column is whole
    // and nothing blue lies before it.
    EXPECT_EQ(opaque(image, 13, 50), kItemBlue);
    EXPECT_EQ(opaque(image, 12, 50), kItemRed);
    EXPECT_EQ(opaque(image, 32, 62), kItemBlue);
    EXPECT_EQ(opaque(image, 33, 62), kItemRed);
    // At scale 2 (as for print) the bleeds grow with the label.
    const QImage scaled = item->createPreviewMyImageScale(0, true, 2, true)->CGImage();
    ASSERT_EQ(scaled.size(), QSize(212, 212));
    EXPECT_EQ(opaque(scaled, 26, 100), kItemBlue);
    EXPECT_EQ(opaque(scaled, 25, 100), kItemRed);
    EXPECT_GT(alpha(scaled, 0, 106), 100);

    // Without bleeds: the label's own size, unshifted.
    item->setPrintBleeds(0);
    const QImage plain = item->createPreviewMyImage(0, true)->CGImage();
    ASSERT_EQ(plain.size(), QSize(100, 100));
    EXPECT_EQ(opaque(plain, 10, 50), kItemBlue);
    EXPECT_EQ(opaque(plain, 9, 50), kItemRed);
    // Unclipped, the red frame fills the whole image, corners included.
    EXPECT_EQ(alpha(item->createPreviewMyImage(1, true)->CGImage(), 0, 0), 255);
}

TEST(DesignItemDrawing, FramesForPrintAreClippedToTheLabelWithBleeds)
{
    DesignItem::Ptr item = discItem();
    QImage image(240, 240, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        painter.translate(10, 10);
        item->drawFramesForPrint(true, 2, 3);
    }
    // The disc spans 10..210 at scale 2; 3 points of bleed reach 6 pixels out.
    EXPECT_EQ(alpha(image, 6, 110), 255);
    EXPECT_EQ(alpha(image, 2, 110), 0);
    EXPECT_EQ(alpha(image, 110, 110), 0) << "the hole stays empty";
    EXPECT_EQ(opaque(image, 40, 110), kItemBlue);
}

TEST(DesignItemDrawing, CanvasCutsFramesAtTheLabelOnlyWithTheMaskOn)
{
    for (const qint64 mask : {0, 1}) {
        DesignItem::Ptr item = discItem();
        item->setViewMaskState(mask);
        QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
            GraphicsContextScope scope(&context);
            painter.translate(30, 30);
            item->drawRect(QRectF(), false);
        }
        // The label's corner (3, 3) and the middle of its hole lie outside the
        // disc (only the label's shadow may fall there); the blue square lies
        // inside it.
        for (const QPoint &p : {QPoint(33, 33), QPoint(80, 80)}) {
            if (mask == 1)
                EXPECT_LT(alpha(image, p.x(), p.y()), 64) << mask;
            else
                EXPECT_EQ(opaque(image, p.x(), p.y()), kItemRed) << mask;
        }
        EXPECT_EQ(opaque(image, 45, 80), kItemBlue) << mask;
    }
}

TEST(DesignItemDrawing, CanvasDrawsWhileAListButtonIsPressedButAsksNotToRepaint)
{
    DesignItem::Ptr item = discItem();
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    ListButtonState::setListButtonTracking(true);
    EXPECT_TRUE(DesignItem::canvasRepaintSuppressed());
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        GraphicsContextScope scope(&context);
        item->drawRect(QRectF(), false);
    }
    ListButtonState::setListButtonTracking(false);
    EXPECT_FALSE(DesignItem::canvasRepaintSuppressed());
    EXPECT_EQ(opaque(image, 15, 50), kItemBlue) << "a drawing asked for is drawn";
}

// What frames put outside the label: shown (0), under a light veil (-1) or
// clipped away (1); inside the label the frames show alike.
TEST(DesignItemDrawing, ViewMaskShowsVeilsOrClipsFramesOutsideTheLabel)
{
    struct Case {
        qint64 state;
        bool outsideRed, outsideVeiled;
    };
    for (const Case &c : {Case{0, true, false}, Case{-1, false, true}, Case{1, false, false}}) {
        DesignItem::Ptr item = discItem();
        item->setViewMaskState(c.state);
        QImage image(160, 160, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
            GraphicsContextScope scope(&context);
            painter.translate(30, 30);
            item->drawRect(QRectF(), false);
        }
        const QColor outside = opaque(image, 30 - 10, 30 + 50), inside = opaque(image, 30 + 50, 30 + 8);
        EXPECT_EQ(inside, kItemRed) << c.state;
        EXPECT_EQ(outside == kItemRed, c.outsideRed) << c.state;
        const bool veiled = outside.red() == 255 && outside.green() > 40 && outside.green() < 120 && alpha(image, 20, 80) == 255;
        EXPECT_EQ(veiled, c.outsideVeiled) << c.state << " " << outside.name().toStdString();
    }
}

TEST(DesignItemPreview, EveryEncodingDecodesToTheLabelSize)
{
    DesignItem::Ptr item = discItem();
    item->setPrintBleeds(3);
    const QSize size(100, 100);
    struct Case {
        const char *name;
        QByteArray data;
        const char *format;
        int dpi;
    };
    const QList<Case> cases = {{"jpeg", item->createPreviewJpgImageData(), "jpeg", 72},
                               {"jpeg 300", item->createPreviewJpgImageData300(), "jpeg", 300},
                               {"tiff", item->createPreviewTiffImageData(), "tiff", 0},
                               {"png", item->createPreviewPngImageData(), "png", 72}};
    for (const Case &c : cases) {
        const QImage image = decoded(c.data, c.format);
        ASSERT_EQ(image.size(), size) << c.name;
        const QColor blue = opaque(image, 20, 50);
        EXPECT_TRUE(blue.red() < 40 && blue.green() < 40 && blue.blue() > 215) << c.name;
        if (c.dpi) {
            EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, c.dpi, 1) << c.name;
        }
    }
    EXPECT_EQ(item->getPrintBleeds(), 3) << "the bleed width is put back";

    const QString dir = TestSupport::makeTempDir();
    QFile file(dir + QStringLiteral("/preview.jp2"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(item->createPreviewJpg2000ImageData());
    file.close();
    const QString out = dir + QStringLiteral("/preview.png");
    ASSERT_EQ(TestSupport::runProgram(QStringLiteral("opj_decompress"),
                                      {QStringLiteral("-i"), file.fileName(), QStringLiteral("-o"), out}),
              0);
    const QImage theirs(out);
    ASSERT_EQ(theirs.size(), size);
    const QColor blue = opaque(theirs, 20, 50);
    EXPECT_TRUE(blue.red() < 40 && blue.green() < 40 && blue.blue() > 215) << "opj_decompress";

    // The cached record's data, and the selected frames' shape preview.
    Content content;
    content.adopt(item);
    EXPECT_EQ(decoded(item->getPreviewPngImageData(), "png").size(), QSize(106, 106));
    EXPECT_TRUE(item->createShapePreviewJpgImageData().isEmpty()) << "nothing selected";
    item->addSelectedFrames({item->getFramesArray().at(1)});
    const QByteArray shape = item->createShapePreviewJpgImageData();
    EXPECT_EQ(Jpeg2000Codec::decode(shape).size(), QSize(50, 50));
}

TEST(DesignItemPreview, NamesNumberItemsOnTheSameLabel)
{
    Content content;
    QStringList names;
    for (const char *label : {"CDDisc", "CDCover", "CDDisc", "CDDisc"}) {
        DesignItem::Ptr item = content.adopt(DesignItem::init());
        DesignElement::Ptr shape = DesignElement::init();
        shape->setID(QString::fromLatin1(label));
        item->setDesignElement(*shape);
    }
    for (const DesignItem::Ptr &item : content.items)
        names << item->getPreviewImageName();
    EXPECT_EQ(names, QStringList({"CDDisc", "CDCover", "CDDisc 1", "CDDisc 2"}));
    EXPECT_TRUE(DesignItem::init()->getPreviewImageName().isNull());
}

TEST(DesignItemPreview, AnItemWithoutALabelShapeGivesEmptyPreviews)
{
    Content content;
    DesignItem::Ptr item = content.adopt(DesignItem::init());
    EXPECT_EQ(item->getPrintBleeds(), 0);
    const auto image = item->createPreviewMyImage(0, true);
    EXPECT_TRUE(!image || !image->isValid());
    EXPECT_TRUE(item->createPreview());
    EXPECT_EQ(item->getPreviewOnlyImage(0), nullptr);
    EXPECT_TRUE(item->getPreviewPngImageData().isEmpty());
    EXPECT_TRUE(item->createPreviewJpg2000ImageData().isEmpty());
    QImage canvas(20, 20, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::transparent);
    QPainter painter(&canvas);
    GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
    GraphicsContextScope scope(&context);
    item->drawRect(QRectF(), false);
    item->drawRect(QRectF(), true);
    item->drawFramesForPrint(true, 2, 3);
    EXPECT_EQ(alpha(canvas, 10, 10), 0);
}

// A label shape read from a document claims no more than the largest page
// a label is printed on, and the previews of a large label are made at a
// bounded number of pixels, its proportions kept.
TEST(DesignItemPreview, ALargeLabelGivesABoundedPreview)
{
    PlistDictionary stored = DesignElement::initWithCD()->getProperties();
    stored.insert(QStringLiteral("W"), PlistValue::real(1e9));
    stored.insert(QStringLiteral("H"), PlistValue::real(-5));
    const DesignElement::Ptr claimed = DesignElement::initWithProperties(PlistValue(stored), nullptr);
    ASSERT_TRUE(claimed);
    EXPECT_EQ(claimed->getWidth(), DesignElement::kMaxSide);
    EXPECT_EQ(claimed->getHeight(), 0);

    Content content;
    DesignItem::Ptr item = content.adopt(discItem());
    DesignElement::Ptr large = DesignElement::init();
    large->setWidth(9990);
    large->setHeight(4995);
    item->setDesignElement(*large);
    const auto preview = item->createPreviewMyImage(0, true);
    ASSERT_TRUE(preview && preview->isValid());
    EXPECT_EQ(preview->CGImage().size(), QSize(DesignItem::kMaxPreviewSide, DesignItem::kMaxPreviewSide / 2));
    EXPECT_EQ(Jpeg2000Codec::decode(item->createPreviewJpg2000ImageData()).size(), preview->CGImage().size());
}

// ---- Text wrapped around the frames above it ----------------------------------------------------

namespace {
// A 200-point disc with a hole and wrap margins, on three layers (the third
// hidden), holding a chain of two text frames and frames around them that
// text wraps around: below the text, above it on its own layer and on the
// layer above, on the hidden layer, and one that is hidden itself; a frame
// that does not wrap lies over the text too.
DesignItem::Ptr wrappedTextItem()
{
    DesignItem::Ptr item = DesignItem::init();
    item->setAssignLayerIDWhenAddFrame(false);
    item->getLayerByIndex(1)->setVisible(true);
    DesignElement::Ptr disc = DesignElement::initWithCD();
    disc->setOuterDiameter(200);
    disc->setInnerDiameter(30);
    disc->setWrapMargin(true);
    disc->setInnerMargin(2);
    disc->setOuterMargin(2);
    item->setDesignElement(*disc);
    const double layers[] = {item->getLayerByIndex(0)->getID(), item->getLayerByIndex(1)->getID(),
                             item->getLayerByIndex(2)->getID()};
    const auto shape = [&](qint32 type, const QRectF &rect, int layer, const QColor &colour, bool wraps) {
        const auto path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), type, 0);
        frame->setLayerID(layers[layer]);
        frame->setFillColor1(MyColor::initWithTColor(colour));
        frame->setLine1(0);
        frame->setTextWrap1(wraps ? 1 : 0);
        return frame;
    };
    TextAttributes attributes;
    attributes.font = TextFont(QStringLiteral("DejaVu Sans"), 7);
    QString words;
    for (int i = 0; i < 40; ++i)
        words += QStringLiteral("Track %1 runs around what lies above it. ").arg(i + 1);
    const auto text = [&](const QRectF &rect, int layer) {
        const auto path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
        frame->setLayerID(layers[layer]);
        frame->setLine1(0);
        frame->setFill1(0);
        frame->setTextWrapMargin1(1);
        return frame;
    };
    const BaseFrame::Ptr first = text(QRectF(20, 20, 160, 75), 0);
    const BaseFrame::Ptr second = text(QRectF(20, 105, 160, 75), 1);
    first->getTextView()->textStorage()->setAttributedString(AttributedString(words, attributes));
    second->setTextLink(first->getTextView(), true);
    BaseFrame::Ptr hidden = shape(BaseFrame::Rectangle, QRectF(120, 148, 55, 22), 1, QColor(120, 0, 0, 60), true);
    hidden->setVisible1(false);
    item->addFrames({shape(BaseFrame::Oval, QRectF(30, 30, 50, 40), 0, QColor(0, 0, 200, 60), true), first,
                     shape(BaseFrame::Oval, QRectF(110, 40, 50, 45), 0, QColor(0, 160, 0, 60), true), second,
                     shape(BaseFrame::Rectangle, QRectF(40, 110, 40, 50), 2, QColor(200, 0, 0, 60), true),
                     shape(BaseFrame::Oval, QRectF(85, 70, 60, 60), 1, QColor(200, 120, 0, 60), true), hidden,
                     shape(BaseFrame::Rectangle, QRectF(25, 150, 50, 20), 0, QColor(90, 90, 90, 60), false)});
    return item;
}

QImage drawnForPrint(DesignItem &item)
{
    QImage image(400, 400, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
    GraphicsContextScope scope(&context);
    item.drawFramesForPrint(true, 2, 0);
    return image;
}
} // namespace

// The text flows around the frames above it on drawn layers and nothing
// else, as it always has, drawn once and again; also with the hidden frame
// left out of what text wraps around. A drawing that differs is kept in the
// temporary folder to look at.
TEST(DesignItemDrawing, TextWrapsAroundTheFramesAboveItAsItAlwaysHas)
{
    for (const bool hiddenLeftOut : {false, true}) {
        DesignItem::Ptr item = wrappedTextItem();
        item->setHiddenFramesNotToSelect(hiddenLeftOut);
        const QString name = QStringLiteral("model/wrapped-text%1.png").arg(hiddenLeftOut ? "-hidden-out" : "");
        const QImage expected(TestSupport::fixturePath(name));
        for (int draw = 0; draw < 2; ++draw) {
            const QImage drawn = drawnForPrint(*item);
            const int difference = TestSupport::largestDifference(drawn, expected);
            if (difference > 2) {
                const QString kept = QDir::tempPath() + QStringLiteral("/") + QFileInfo(name).fileName();
                drawn.save(kept);
                ADD_FAILURE() << name.toStdString() << " draw " << draw << " differs by " << difference
                              << "; drawn: " << kept.toStdString();
            }
        }
    }
}

// Text drawn again after a frame it wraps around has moved, and again after
// the text frame itself has moved, flows as in a first drawing of the item
// as it is then.
TEST(DesignItemDrawing, TextDrawnAgainFollowsWhatChangedSince)
{
    DesignItem::Ptr item = wrappedTextItem();
    drawnForPrint(*item);
    const auto change = [](DesignItem &changed, int step) {
        BaseFrame::Ptr oval = changed.getFramesArray().at(2);
        BaseFrame::Ptr text = changed.getFramesArray().at(3);
        if (step == 0)
            oval->moveBy(-30, 25);
        else
            text->moveTo(20, 60);
    };
    for (int step = 0; step < 2; ++step) {
        change(*item, step);
        const QImage again = drawnForPrint(*item);
        DesignItem::Ptr fresh = wrappedTextItem();
        for (int done = 0; done <= step; ++done)
            change(*fresh, done);
        EXPECT_LE(TestSupport::largestDifference(again, drawnForPrint(*fresh)), 0) << "after step " << step;
    }
}

// ---- The preview a saved package carries ---------------------------------------------------------

namespace {
// A 200-point disc holding what a saved label's preview shows: barcodes of
// the three kinds at one point a module (so their bars are narrower than the
// preview's pixels), one of them turned, a text frame, a Power Text frame and
// frames showing a picture of the store, over a filled background.
DesignItem::Ptr savedLabelItem(CountingOwner &content)
{
    DesignItem::Ptr item = content.adopt(DesignItem::init());
    item->setAssignLayerIDWhenAddFrame(false);
    DesignElement::Ptr disc = DesignElement::initWithCD();
    disc->setOuterDiameter(200);
    disc->setInnerDiameter(30);
    item->setDesignElement(*disc);
    const double layer = item->getLayerByIndex(0)->getID();

    QImage pixels(64, 48, QImage::Format_ARGB32);
    QLinearGradient gradient(0, 0, 64, 48);
    gradient.setColorAt(0, QColor(250, 200, 40));
    gradient.setColorAt(1, QColor(30, 90, 200));
    QPainter painter(&pixels);
    painter.fillRect(pixels.rect(), gradient);
    painter.setPen(QPen(Qt::white, 3));
    painter.drawEllipse(QPointF(32, 24), 14, 10);
    painter.end();
    const double picture = content.images->addMyImage(std::make_shared<MyImage>(pixels));

    const auto frame = [&](qint32 type, const QRectF &rect, qint64 symbology = 0) {
        const auto path = MyBezierPath::bezierPathWithRect(rect);
        BaseFrame::Ptr made = BaseFrame::frameFromPathByType(path.get(), type, symbology);
        made->setLayerID(layer);
        return made;
    };
    const auto barcode = [&](qint64 type, const QString &data, const QPointF &at, float angle) {
        BaseFrame::Ptr code = frame(BaseFrame::Barcode, QRectF(at, QSizeF(36, 36)), type);
        TBarInfo info = TBarInfo::initWithData();
        info.setType(type);
        info.setData(data);
        info.setBarW(10);
        info.setSpaceW(10);
        info.setBarH(0.3);
        code->applyBarInfo(&info);
        if (angle != 0)
            code->setRotation(angle);
        return code;
    };
    BaseFrame::Ptr background = frame(BaseFrame::Rectangle, QRectF(-10, -10, 220, 220));
    background->setFillColor1(MyColor::colorWithDeviceRed(0.85f, 0.9f, 1, 1));
    background->setLine1(0);
    BaseFrame::Ptr shown = frame(BaseFrame::Rectangle, QRectF(115, 28, 48, 36));
    shown->setImageID1(picture);
    shown->setFill1(0);
    BaseFrame::Ptr oval = frame(BaseFrame::Oval, QRectF(15, 100, 30, 22));
    oval->setImageID1(picture);
    oval->setFill1(0);
    oval->setLine1(1);
    oval->setLineWidth1(1.5f);
    BaseFrame::Ptr text = frame(BaseFrame::Text, QRectF(40, 125, 60, 30));
    TextAttributes attributes;
    attributes.font = TextFont(QStringLiteral("DejaVu Sans"), 7);
    text->getTextView()->textStorage()->setAttributedString(
        AttributedString(QStringLiteral("Track 1 - a title that runs onto a second line"), attributes));
    BaseFrame::Ptr power = frame(BaseFrame::PowerText, QRectF(110, 125, 60, 25));
    GlyphInfo style;
    style.setPowerText(QStringLiteral("Volume 7"));
    style.setPowerTextEffect(3);
    power->setGlyphInfo(&style);
    power->recalkPowerTextScale(true);
    item->addFrames({background, shown, oval, text, power,
                     barcode(TBarInfo::Code128, QStringLiteral("TRACK-0815"), QPointF(25, 45), 0),
                     barcode(TBarInfo::EAN13, QStringLiteral("400638133393"), QPointF(30, 75.3), 0),
                     barcode(TBarInfo::QRCode, QStringLiteral("TRACK-4711 side B"), QPointF(135.5, 80), 0),
                     barcode(TBarInfo::Code128, QStringLiteral("SIDE-B"), QPointF(80, 160), 30)});
    item->setAssignLayerIDWhenAddFrame(true);
    return item;
}

} // namespace

// The preview of a label with barcodes, text, Power Text and pictures looks
// as it did when it was drawn the slow way (the fixture), drawn and once
// encoded as the package's JPEG 2000. A preview that differs is kept in the
// temporary folder to look at.
TEST(DesignItemPreview, SavedLabelLooksAsItAlwaysHas)
{
    Content content;
    DesignItem::Ptr item = savedLabelItem(content);
    const QImage expected(TestSupport::fixturePath(QStringLiteral("model/saved-label-preview.png")));
    const auto drawn = item->createPreviewMyImage(0, true);
    ASSERT_TRUE(drawn && drawn->isValid());
    const QImage encoded = Jpeg2000Codec::decode(item->createPreviewJpg2000ImageData());
    struct Case {
        const char *name;
        QImage image;
        int tolerance;
        double beyond; // the largest share of channels beyond the tolerance
        double mean;
    };
    // The encoding is lossy: at 20:1 the bars' edges blur, as they always did.
    for (const Case &c : {Case{"drawn", drawn->CGImage(), 16, 0.002, 0.5}, Case{"encoded", encoded, 48, 0.005, 5.0}}) {
        const TestSupport::Difference difference = TestSupport::differenceOf(c.image, expected, c.tolerance);
        if (difference.beyond > c.beyond || difference.mean > c.mean) {
            const QString kept = QDir::tempPath() + QStringLiteral("/saved-label-preview-%1.png").arg(c.name);
            c.image.save(kept);
            ADD_FAILURE() << c.name << ": " << difference.beyond * 100 << "% of channels beyond " << c.tolerance
                          << ", mean " << difference.mean << "; kept: " << kept.toStdString();
        }
    }
}

namespace {
// A disc item as read from a document, holding a Power Text frame over the
// label with a stroke and a fill.
DesignItem::Ptr powerTextItem()
{
    DesignItem::Ptr item = discItem();
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(10, 30, 80, 40));
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
    GlyphInfo style;
    style.setPowerText(QStringLiteral("Side A"));
    style.setFillColor(MyColor::colorWithDeviceRed(0.1f, 0.6f, 0.2f, 1));
    style.setStrokeColor(MyColor::colorWithDeviceRed(0, 0, 0.8f, 1));
    style.setStrokeWidth(2);
    frame->setGlyphInfo(&style);
    frame->setLayerID(item->getLayerByIndex(0)->getID());
    frame->setFramePath1(path.get());
    frame->recalkPowerTextScale(true);
    item->addFrame(frame);
    return DesignItem::initWithProperties(PlistValue(item->getProperties()));
}

BaseFrame &powerTextFrameOf(const DesignItem &item)
{
    for (const BaseFrame::Ptr &frame : item.getFramesArray())
        if (frame->getFrameType() == BaseFrame::PowerText)
            return *frame;
    throw std::logic_error("no Power Text frame");
}
} // namespace

// The preview a save makes after the canvas has shown the item takes the
// Power Text pictures the canvas made, where they have the pixels the
// preview needs; it shows what a picture made anew shows.
TEST(DesignItemPreview, UsesTheCanvasPowerTextPicturesWhereTheyAreFineEnough)
{
    const QImage anew = powerTextItem()->createPreviewMyImage(0, true)->CGImage();
    struct Case {
        double canvasScale;
        bool drawnAnew;
    };
    for (const Case &c : {Case{2, false}, Case{1, false}, Case{0.5, true}}) {
        SCOPED_TRACE(c.canvasScale);
        DesignItem::Ptr item = powerTextItem();
        const BaseFrame &frame = powerTextFrameOf(*item);
        QImage canvas(QSize(160, 160) * c.canvasScale, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(Qt::transparent);
        {
            QPainter painter(&canvas);
            GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
            GraphicsContextScope scope(&context);
            painter.scale(c.canvasScale, c.canvasScale);
            item->drawRect(QRectF(), false);
        }
        const qint64 renders = frame.powerTextRenderCount();
        EXPECT_FALSE(item->createPreviewJpg2000ImageData().isEmpty());
        const QImage preview = item->createPreviewMyImage(0, true)->CGImage();
        EXPECT_EQ(frame.powerTextRenderCount(), renders + (c.drawnAnew ? 1 : 0));
        // A picture made at the preview's own size shows the edges a little
        // less smooth than one made finer.
        const TestSupport::Difference difference = TestSupport::differenceOf(preview, anew, 64);
        EXPECT_LE(difference.beyond, 0.02);
        EXPECT_LE(difference.mean, 3.0);
    }
}
