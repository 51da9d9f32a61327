/*
 * Shows a colour in a tool button and lets the user replace it. A click runs the modal colour
 * dialog, and a different valid choice goes through setColor() and is then announced; colours set
 * by code stay silent.
 */
#include "ColorWell.h"

#include <QColorDialog>
#include <QPainter>
#include <QStyleOptionToolButton>
#include <QStylePainter>

ColorWell::ColorWell(QWidget *parent)
    : QToolButton(parent)
{
    setMinimumSize(44, 24);
    setFocusPolicy(Qt::StrongFocus);
    connect(this, &QToolButton::clicked, this, &ColorWell::chooseColor);
}

void ColorWell::setColor(const QColor &color)
{
    // An invalid colour is ignored, so the well always has one to paint.
    if (!color.isValid() || color == m_color)
        return;
    m_color = color;
    update();
}

void ColorWell::chooseColor()
{
    const QColor chosen = QColorDialog::getColor(m_color, this, toolTip(), QColorDialog::ShowAlphaChannel);
    // A cancelled dialog returns an invalid colour.
    if (!chosen.isValid() || chosen == m_color)
        return;
    setColor(chosen);
    emit colorChanged(m_color);
}

void ColorWell::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionToolButton option;
    initStyleOption(&option);
    // With text and icon removed, the style draws just the button's own face and states.
    option.text.clear();
    option.icon = QIcon();
    painter.drawComplexControl(QStyle::CC_ToolButton, option);

    const QRect swatch = rect().adjusted(5, 5, -5, -5);
    // A checkerboard behind shows how transparent the colour is.
    const int cell = 4;
    for (int y = swatch.top(); y <= swatch.bottom(); y += cell) {
        for (int x = swatch.left(); x <= swatch.right(); x += cell) {
            const bool dark = ((x - swatch.left()) / cell + (y - swatch.top()) / cell) % 2;
            // Clipping trims the last tiles: a swatch 34 wide holds eight cells of 4 and a strip
            // of 2.
            painter.fillRect(QRect(x, y, cell, cell).intersected(swatch), dark ? Qt::lightGray : Qt::white);
        }
    }
    painter.fillRect(swatch, m_color);
    painter.setPen(palette().color(QPalette::Mid));
    // A one-pixel outline extends past the rectangle's right and bottom, hence the reduction.
    painter.drawRect(swatch.adjusted(0, 0, -1, -1));
}
