// Every kind of frame draws for the canvas's y-down context: the letters of
// text frames and Power Text and the digits of barcodes stand upright, and
// what is drawn lies where the frame's own geometry says.

#include "FrameHostDouble.h"

#include "AttributedString.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "TBarInfo.h"

#include <QImage>
#include <QPainter>
#include <QPainterPathStroker>

#include <gtest/gtest.h>

namespace {

// The canvas is a flipped view: model coordinates reach the painter as
// they are, one pixel a point, y down.
QImage drawOnCanvas(const QList<BaseFrame::Ptr> &frames)
{
    QImage image(600, 200, QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    for (const auto &frame : frames)
        frame->draw(1);
    painter.end();
    return image;
}

bool inked(const QImage &image, int x, int y)
{
    return qGray(image.pixel(x, y)) < 128;
}

// The inked pixels of a row inside the box, and the runs they form.
int inkInRow(const QImage &image, const QRect &box, int y, int *runs = nullptr)
{
    int count = 0, runCount = 0;
    bool previous = false;
    for (int x = box.left(); x <= box.right(); ++x) {
        const bool on = inked(image, x, y);
        count += on;
        runCount += on && !previous;
        previous = on;
    }
    if (runs)
        *runs = runCount;
    return count;
}

QRect inkBox(const QImage &image, const QRect &area)
{
    QRect box;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            if (inked(image, x, y))
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// A "T" stands upright when its bar is at the top of its ink and its stem below.
void expectUprightT(const QImage &image, const QRectF &frame, const char *what)
{
    const QRect box = inkBox(image, frame.toAlignedRect().adjusted(-6, -6, 6, 6));
    ASSERT_GT(box.height(), 20) << what;
    const int bar = inkInRow(image, box, box.top() + box.height() / 12);
    const int stem = inkInRow(image, box, box.bottom() - box.height() / 12);
    EXPECT_GT(bar, box.width() * 6 / 10) << what;
    EXPECT_LT(stem, box.width() * 4 / 10) << what;
    EXPECT_TRUE(frame.adjusted(-6, -6, 6, 6).contains(QRectF(box))) << what;
}

BaseFrame::Ptr powerText(const QString &text, const QRectF &rect, qint64 effect)
{
    auto frame = makeFrame(BaseFrame::PowerText, rect);
    GlyphInfo style;
    style.setPowerText(text);
    style.setPowerTextEffect(effect);
    style.setUseStroke(0);
    frame->setGlyphInfo(&style);
    frame->setFramePath1(MyBezierPath::bezierPathWithRect(rect).get());
    frame->recalkPowerTextScale(true);
    frame->setFill1(0);
    frame->setLine1(0);
    return frame;
}

TEST(FrameOrientation, PowerTextTextAndBarcodesStandUprightSideBySide)
{
    const QRectF powerRect(20, 30, 150, 120);
    auto power = powerText(QStringLiteral("T"), powerRect, 0);

    const QRectF textRect(200, 20, 150, 150);
    auto text = makeFrame(BaseFrame::Text, textRect);
    text->setFill1(0);
    text->setLine1(0);
    TextAttributes big;
    big.font = TextFont(QStringLiteral("Helvetica"), 100);
    const AttributedString letter(QStringLiteral("T"), big);
    text->setTextStorage(&letter);

    auto barcode = BaseFrame::frameFromPathByType(MyBezierPath::bezierPathWithRect(QRectF(400, 40, 10, 10)).get(),
                                                  BaseFrame::Barcode, TBarInfo::EAN13);
    TBarInfo data = *barcode->barInfo();
    data.setData(QStringLiteral("400638133393"));
    barcode->applyBarInfo(&data);
    const QRectF barRect = barcode->framePath()->bounds();
    ASSERT_LT(barRect.right(), 600);
    ASSERT_LT(barRect.bottom(), 200);

    const QImage canvas = drawOnCanvas({power, text, barcode});
    expectUprightT(canvas, powerRect, "Power Text");
    expectUprightT(canvas, textRect, "text frame");

    // The bars run across the top of the symbol; only the guard bars reach
    // down among the digits beneath them.
    const QRect box = inkBox(canvas, barRect.toAlignedRect());
    ASSERT_GT(box.height(), 20);
    int topRuns = 0, bottomRuns = 0;
    inkInRow(canvas, box, box.top() + 2, &topRuns);
    inkInRow(canvas, box, box.bottom() - 2, &bottomRuns);
    EXPECT_GE(topRuns, 25);
    EXPECT_LT(bottomRuns, topRuns);
    EXPECT_TRUE(barRect.adjusted(-1, -1, 1, 1).contains(QRectF(box)));
}

TEST(FrameOrientation, PowerTextLiesOnItsOutlineWarpedOrNot)
{
    // "I" fills its frame; effect 13 keeps the top edge and draws the bottom
    // edge in towards the middle, so the warped "I" is narrow at the bottom.
    struct Case {
        const char *text;
        qint64 effect;
    } cases[] = {{"T", 0}, {"F", 0}, {"I", 13}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        const QRectF rect(40, 30, 160, 120);
        auto frame = powerText(QString::fromUtf8(c.text), rect, c.effect);
        const QImage canvas = drawOnCanvas({frame});
        const auto outline = frame->powerTextFrameOutline();
        ASSERT_TRUE(outline);
        // The picture of the outline is stretched from the outline's bounds
        // onto the frame's: the two differ by the first glyph's side bearing.
        const QRectF from = outline->bounds();
        QTransform onFrame = QTransform::fromTranslate(rect.x(), rect.y());
        onFrame.scale(rect.width() / from.width(), rect.height() / from.height());
        onFrame.translate(-from.x(), -from.y());
        const QPainterPath area = onFrame.map(outline->path()->toPainterPath());
        QPainterPathStroker stroker;
        stroker.setWidth(4);
        const QPainterPath edge = stroker.createStroke(area);
        int checked = 0, wrong = 0;
        for (int y = int(rect.top()); y < int(rect.bottom()); ++y) {
            for (int x = int(rect.left()); x < int(rect.right()); ++x) {
                const QPointF centre(x + 0.5, y + 0.5);
                if (edge.contains(centre))
                    continue;
                ++checked;
                wrong += inked(canvas, x, y) != area.contains(centre);
            }
        }
        EXPECT_GT(checked, rect.width() * rect.height() / 2);
        EXPECT_EQ(wrong, 0);
    }
    // The warped "I" on the canvas: wide at the top, narrow at the bottom.
    const QImage warped = drawOnCanvas({powerText(QStringLiteral("I"), QRectF(40, 30, 160, 120), 13)});
    EXPECT_TRUE(inked(warped, 45, 35));
    EXPECT_FALSE(inked(warped, 45, 145));
}

} // namespace
