/*
 * Chooses the drawing by appearance at paint time and falls back to the platform button when that
 * appearance's image is missing.
 */
#include "BaseColoredButtonDisabled.h"

#include "QarUtils.h"

#include <QPainter>

namespace {
constexpr qreal kVeilGrey = 0.32;
} // namespace

void BaseColoredButtonDisabled::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    bool drawn = false;
    if (QarUtils::isDarkMode()) {
        drawn = drawPlainImageWithVeil(painter, kVeilGrey);
    } else if (const QPixmap image = imageOrDisabledImage(); !image.isNull()) {
        drawImageAtOrigin(painter, image, false);
        drawn = true;
    }
    if (!drawn) {
        // Frees the widget for the painter that drawPlatformButton opens.
        painter.end();
        drawPlatformButton(true);
        return;
    }
    drawHoverBorder(painter);
}
