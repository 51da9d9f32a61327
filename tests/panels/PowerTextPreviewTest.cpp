/*
 * Draws text effect previews into off-screen images and checks where their pixels land and what
 * colour they have. One helper builds a style with a red fill and a blue stroke that each test
 * then alters, another renders it, and a third reduces the picture to the rectangle of pixels that
 * differ from the grey background. Positions are checked through that rectangle, opacity through
 * single pixels.
 */
#include "GlyphInfo.h"
#include "PowerTextInfo.h"
#include "PowerTextPreview.h"

#include <QPainter>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Compared exactly, alpha included, so a pixel the preview leaves transparent counts as inked.
const QColor kGrey(128, 128, 128);

QImage drawn(const PowerTextInfo &style, const QSize &size = QSize(240, 80))
{
    QImage image(size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    PowerTextPreview::drawPreview(painter, QRectF(QPointF(), QSizeF(size)), style);
    return image;
}

// The rectangle holding every pixel that is not the grey background.
QRect inked(const QImage &image)
{
    // Uniting with a null rectangle gives the other one, so the first inked pixel starts the area
    // and pure grey leaves it empty.
    QRect area;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != kGrey)
                area |= QRect(x, y, 1, 1);
    return area;
}

PowerTextInfo styled(const std::function<void(GlyphInfo &)> &change)
{
    PowerTextInfo style;
    auto glyphs = std::make_shared<GlyphInfo>();
    glyphs->setFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
    glyphs->setStrokeColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    change(*glyphs);
    style.setGli(glyphs);
    return style;
}

TEST(PowerTextPreview, WithoutEffectTheWordFillsTheInsetAreaCentred)
{
    const QImage image = drawn(styled([](GlyphInfo &g) { g.setUseStroke(0); }));
    const QRect area = inked(image);
    // The inset is 10 on each side; antialiasing may reach one pixel further.
    EXPECT_NEAR(area.left(), 10, 1);
    EXPECT_NEAR(area.top(), 10, 1);
    // QRect's right and bottom are the last pixels inside: 240 - 10 - 1 = 229 and 80 - 10 - 1 =
    // 69.
    EXPECT_NEAR(area.right(), 229, 1);
    EXPECT_NEAR(area.bottom(), 69, 1);
    EXPECT_EQ(image.pixelColor(5, 5), kGrey);
}

TEST(PowerTextPreview, WhatTheStyleTurnsOffIsNotDrawn)
{
    struct Case {
        const char *name;
        std::function<void(GlyphInfo &)> change;
    } cases[] = {
        {"outline and fill off", [](GlyphInfo &g) { g.setUseStroke(0); g.setUseFill(0); }},
        {"fill type above 2", [](GlyphInfo &g) { g.setUseStroke(0); g.setFillType(3); }},
    };
    for (const Case &c : cases)
        EXPECT_TRUE(inked(drawn(styled(c.change))).isEmpty()) << c.name;
}

TEST(PowerTextPreview, FillOpacityOfOneKeepsTheStopsOwnAlpha)
{
    const QImage image = drawn(styled([](GlyphInfo &g) {
        g.setUseStroke(0);
        g.setFillType(1);
        g.setGradient({GradientColor::initWithColor(MyColor::colorWithDeviceRed(1, 0, 0, 0.5f), 0),
                       GradientColor::initWithColor(MyColor::colorWithDeviceRed(1, 0, 0, 0.5f), 1)});
    }));
    // Half-transparent red over the grey: between the two, never pure red.
    bool halfRed = false;
    // Red 255 at half alpha over 128 gives about 191 red and 64 green. One such pixel on the
    // middle row is enough, as the row may also cross background.
    for (int x = 10; x < 230 && !halfRed; ++x) {
        const QColor c = image.pixelColor(x, 40);
        halfRed = c.red() > 180 && c.red() < 200 && c.green() > 55 && c.green() < 75;
    }
    EXPECT_TRUE(halfRed);
}

TEST(PowerTextPreview, EffectsWarpTheWordAndTinyViewsDrawOnlyGrey)
{
    const QRect warped = inked(drawn(styled([](GlyphInfo &g) { g.setPowerTextEffect(3); })));
    EXPECT_FALSE(warped.isEmpty());
    EXPECT_NE(drawn(styled([](GlyphInfo &) {})), drawn(styled([](GlyphInfo &g) { g.setPowerTextEffect(3); })));
    // With 10 taken off each side, 20 by 20 leaves exactly nothing and 1 by 300 a negative width.
    for (const QSize size : {QSize(2, 2), QSize(20, 20), QSize(1, 300)})
        EXPECT_TRUE(inked(drawn(styled([](GlyphInfo &) {}), size)).isEmpty()) << size.width();
    EXPECT_FALSE(PowerTextPreview::samplePath(QRectF(0, 0, -5, 40), 0));
}
} // namespace
