/*
 * Turns a fixed word into glyph outlines, fits and warps them, and paints them in a style.
 * samplePath does the geometry alone, which lets the effect menu reuse it for icons, while
 * paintEvent hands the panel's current style to drawPreview.
 */
#include "PowerTextPreview.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "MyBezierPath.h"
#include "PowerTextInfo.h"
#include "PowerTextPanel.h"
#include "PowerTextPicture.h"
#include "PowerTextWarp.h"

#include <QFont>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace PowerTextPreviewSample {
const QString kSample = QStringLiteral("SAMPLE");
// A free font every Linux desktop can have; its glyphs have the metrics of
// the classic sans serif the sample was designed in.
const QString kSampleFont = QStringLiteral("Liberation Sans");
constexpr qreal kSampleSize = 12;
const QColor kBackground(128, 128, 128);
} // namespace PowerTextPreviewSample

using namespace PowerTextPreviewSample;

PowerTextPreview::PowerTextPreview(QWidget *parent)
    : QWidget(parent)
{
    // Qt no longer clears the widget before painting, so both branches of paintEvent have to cover
    // the whole rectangle.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

std::shared_ptr<MyBezierPath> PowerTextPreview::samplePath(const QRectF &bounds, qint64 effect)
{
    const QRectF area = bounds.adjusted(kInset, kInset, -kInset, -kInset);
    // Written as a negated test so that NaN sizes are refused too. A bounds 20 wide leaves a width
    // of 0 and gives no path.
    if (!(area.width() > 0 && area.height() > 0))
        return nullptr;
    QFont font(kSampleFont);
    font.setPointSizeF(kSampleSize);
    QPainterPath glyphs;
    glyphs.addText(QPointF(0, 0), font, kSample);
    const QRectF text = glyphs.boundingRect();
    // A font that yields no outlines would otherwise lead to a division by zero in the scale
    // below.
    if (!(text.width() > 0 && text.height() > 0) || !std::isfinite(text.width() * text.height()))
        return nullptr;
    // The outlines' own bounds are stretched onto the area, so the word is
    // centred whatever its glyphs' origin.
    QTransform onto;
    // The calls apply to a point in reverse order: move the text's corner to the origin, scale,
    // then move to the area. For bounds of 260 by 90 the area is 240 by 70, so a text 48 wide is
    // scaled by 5 across.
    onto.translate(area.x(), area.y());
    onto.scale(area.width() / text.width(), area.height() / text.height());
    onto.translate(-text.x(), -text.y());
    auto path = std::make_shared<MyBezierPath>(BezierPath::fromPainterPath(onto.map(glyphs)));
    // The warp numbers are one higher than the effect: effect 1 asks for warp 2. Effect 0 or less
    // keeps the plain outlines.
    if (effect > 0)
        path = warpPowerTextPath(*path, effect + 1, area);
    return path;
}

void PowerTextPreview::drawPreview(QPainter &painter, const QRectF &bounds, const PowerTextInfo &style)
{
    painter.fillRect(bounds, kBackground);
    const GlyphInfo *glyphs = style.gli().get();
    if (!glyphs)
        return;
    const auto path = samplePath(bounds, glyphs->powerTextEffect());
    if (!path)
        return;
    GraphicsContext context(&painter, true);
    GraphicsContextScope scope(&context);
    // The outline goes first, so the fill is painted over it where the two overlap.
    PowerTextPicture::stroke(*path, *glyphs, false, 1);
    PowerTextPicture::fill(*path, *glyphs, false);
}

void PowerTextPreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    if (_panel && _panel->currentStyle())
        drawPreview(painter, rect(), *_panel->currentStyle());
    else
        painter.fillRect(rect(), kBackground);
}
