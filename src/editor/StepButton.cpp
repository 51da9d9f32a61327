/*
 * Paints a top bar button from scratch: a rounded highlight, a round badge with its glyph, then
 * the caption. The size hint and the painting share the same constants, so a change to one of them
 * moves both.
 */
#include "StepButton.h"

#include "QarUtils.h"

#include <QFontMetrics>
#include <QPainter>
#include <QPainterPath>

namespace {
constexpr int kBadge = 30;
constexpr int kGap = 8;
constexpr int kPadding = 10;
constexpr int kHeight = 40;
// The lit badge: the program's orange.
const QColor kAccent(0xf0, 0x8a, 0x24);
} // namespace

StepButton::StepButton(const QString &glyph, const QString &caption, QWidget *parent)
    : BaseColoredButton(parent), m_glyph(glyph)
{
    setText(caption);
    setCursor(Qt::PointingHandCursor);
    // Tab reaches the button, but a click does not take the keyboard focus.
    setFocusPolicy(Qt::TabFocus);
}

QString StepButton::fontFamily()
{
    return QStringLiteral("DejaVu Sans");
}

QFont StepButton::captionFont() const
{
    QFont font(fontFamily());
    font.setPixelSize(14);
    font.setBold(isChecked());
    return font;
}

QSize StepButton::sizeHint() const
{
    int width = kBadge + 2 * kPadding;
    if (!text().isEmpty()) {
        QFont bold = captionFont();
        // Measured in bold even while unchecked, so the button keeps its width when checking turns
        // the caption bold.
        bold.setBold(true);
        width += kGap + QFontMetrics(bold).horizontalAdvance(text());
    }
    return {width, kHeight};
}

void StepButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const bool dark = QarUtils::isDarkMode();
    const QColor ink = dark ? QColor(0xe8, 0xe8, 0xe8) : QColor(0x30, 0x30, 0x30);
    // Set before any drawing, so the highlight, badge and texts all fade alike.
    if (!isEnabled())
        painter.setOpacity(0.38);

    // At a height of 40 this leaves a pill 34 high, with end radius 17.
    const QRectF whole = QRectF(rect()).adjusted(1, 3, -1, -3);
    if (isChecked() || (underMouse() && isEnabled()) || isDown()) {
        QPainterPath pill;
        pill.addRoundedRect(whole, whole.height() / 2, whole.height() / 2);
        // Checked uses the stronger tint, so it stands out from a mere hover or press.
        QColor fill = dark ? QColor(255, 255, 255, isChecked() ? 34 : 18) : QColor(0, 0, 0, isChecked() ? 22 : 12);
        painter.fillPath(pill, fill);
    }

    const QRectF badge(kPadding, (height() - kBadge) / 2.0, kBadge, kBadge);
    if (isChecked()) {
        QLinearGradient lit(badge.topLeft(), badge.bottomLeft());
        lit.setColorAt(0, kAccent.lighter(115));
        lit.setColorAt(1, kAccent.darker(110));
        painter.setBrush(lit);
        painter.setPen(QPen(kAccent.darker(130), 1));
    } else {
        painter.setBrush(dark ? QColor(0x4a, 0x4a, 0x4a) : QColor(0xfa, 0xfa, 0xfa));
        painter.setPen(QPen(dark ? QColor(0x80, 0x80, 0x80) : QColor(0x9a, 0x9a, 0x9a), 1.2));
    }
    // The half pixel inset keeps the outline within the badge's square.
    painter.drawEllipse(badge.adjusted(0.5, 0.5, -0.5, -0.5));

    QFont glyphFont(fontFamily());
    glyphFont.setPixelSize(15);
    glyphFont.setBold(true);
    painter.setFont(glyphFont);
    painter.setPen(isChecked() ? QColor(Qt::white) : ink);
    painter.drawText(badge, Qt::AlignCenter, m_glyph);

    if (text().isEmpty())
        return;
    painter.setFont(captionFont());
    painter.setPen(ink);
    // The width left after the badge, one gap and the right padding; sizeHint() adds up the same
    // parts.
    const QRectF caption(badge.right() + kGap, 0, width() - badge.right() - kGap - kPadding, height());
    painter.drawText(caption, Qt::AlignVCenter | Qt::AlignLeft, text());
}
