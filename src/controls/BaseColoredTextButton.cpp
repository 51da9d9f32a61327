/*
 * Paints in layers: the image, the title over it, then the hover border. When drawImage finds
 * nothing to draw, the platform's button replaces all three.
 */
#include "BaseColoredTextButton.h"

#include <QPainter>

namespace {
constexpr qreal kTitleDrop = 2;
} // namespace

BaseColoredTextButton::BaseColoredTextButton(QWidget *parent)
    : BaseColoredButton(parent)
{
}

void BaseColoredTextButton::setTitleColor(const QColor &color)
{
    m_titleColor = color;
    update();
}

void BaseColoredTextButton::changeTitleColor()
{
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(font().pointSizeF());
    setFont(verdana);
    setTitleColor(QColor(Qt::lightGray));
}

void BaseColoredTextButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    if (!drawImage(painter)) {
        // A widget takes one active painter at a time, so this one ends before the platform
        // drawing starts.
        painter.end();
        drawPlatformButton(true);
        return;
    }
    if (!text().isEmpty()) {
        painter.setFont(font());
        // Until setTitleColor is called the colour is invalid, and the palette's button text
        // colour stands in.
        painter.setPen(m_titleColor.isValid() ? m_titleColor : palette().color(QPalette::ButtonText));
        painter.drawText(QRectF(rect()).translated(0, kTitleDrop), Qt::AlignCenter | Qt::TextSingleLine, text());
    }
    drawHoverBorder(painter);
}
