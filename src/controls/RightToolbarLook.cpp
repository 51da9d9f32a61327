/*
 * Sets the selection palette and paints the backgrounds and the disabled veil for toolbar
 * controls. The functions keep no state of their own, and those that change painter settings
 * restore them before returning.
 */
#include "RightToolbarLook.h"

#include <QPainter>
#include <QPalette>
#include <QWidget>

void RightToolbarLook::useSelectedTextColors(QWidget *widget)
{
    QPalette palette = widget->palette();
    // The inactive group is set too, so the selection keeps its colours when the window loses
    // focus.
    for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
        palette.setColor(group, QPalette::Highlight, selectionColor());
        palette.setColor(group, QPalette::HighlightedText, Qt::white);
    }
    widget->setPalette(palette);
}

void RightToolbarLook::drawDisabledVeil(QPainter &painter, const QRectF &bounds)
{
    painter.save();
    // Set explicitly so that the veil blends over the finished control whatever mode the painter
    // was in.
    painter.setCompositionMode(QPainter::CompositionMode_SourceOver);
    painter.fillRect(bounds, QColor::fromRgbF(1, 1, 1, 0.2f));
    painter.restore();
}

void RightToolbarLook::fillDarkFace(QPainter &painter, const QRectF &bounds, bool selected)
{
    const float level = selected ? 0.3f : 0.1f;
    painter.fillRect(bounds, QColor::fromRgbF(level, level, level));
}

void RightToolbarLook::fillLightFace(QPainter &painter, const QRectF &bounds, bool selected)
{
    if (!selected)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(selectionColor());
    painter.drawRoundedRect(bounds.adjusted(0.5, 0.5, -0.5, -0.5), 3, 3);
    painter.restore();
}
