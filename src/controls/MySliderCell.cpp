/*
 * Skins a slider with two images while QSlider keeps the values and the dragging. A private style
 * reports the knob image's size as the handle's size, and the painting asks that same style for
 * its rectangles, so what is drawn and what the mouse hits agree. Without a knob image the style
 * falls back to the base style's sizes.
 */
#include "MySliderCell.h"

#include "ControlImages.h"

#include <QPainter>
#include <QProxyStyle>
#include <QStyleOptionSlider>

namespace {
const QString kSliderKnobImage = QStringLiteral("knobImage");
const QString kSliderBarImage = QStringLiteral("backImage");

// Gives the slider's handle the knob image's size, so that the handle is
// hit and dragged where it is drawn.
class SliderKnobStyle : public QProxyStyle {
public:
    int pixelMetric(PixelMetric metric, const QStyleOption *option, const QWidget *widget) const override
    {
        // Length runs along the slider and thickness across it, so the knob's sides swap with the
        // orientation. A knob of 12 by 20 gives length 12 and thickness 20 when horizontal, length
        // 20 and thickness 12 when upright. An option that is not a slider's counts as horizontal.
        const QSizeF knob = ControlImages::sizeOf(kSliderKnobImage);
        if (!knob.isEmpty()) {
            const auto *slider = qstyleoption_cast<const QStyleOptionSlider *>(option);
            const bool horizontal = !slider || slider->orientation == Qt::Horizontal;
            if (metric == PM_SliderLength)
                return int(horizontal ? knob.width() : knob.height());
            if (metric == PM_SliderThickness || metric == PM_SliderControlThickness)
                return int(horizontal ? knob.height() : knob.width());
        }
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl part,
                         const QWidget *widget) const override
    {
        QRect area = QProxyStyle::subControlRect(control, option, part, widget);
        const QSizeF knob = ControlImages::sizeOf(kSliderKnobImage);
        // Only the size is replaced; the top left corner stays where the base style put the handle
        // for the current value.
        if (control == CC_Slider && part == SC_SliderHandle && !knob.isEmpty())
            area.setSize(knob.toSize());
        return area;
    }
};
} // namespace

MySliderCell::MySliderCell(QWidget *parent)
    : MySliderCell(Qt::Horizontal, parent)
{
}

MySliderCell::MySliderCell(Qt::Orientation orientation, QWidget *parent)
    : QSlider(orientation, parent)
{
    auto *knobStyle = new SliderKnobStyle;
    // setStyle() does not take ownership, so the slider becomes the style's parent and deletes it.
    knobStyle->setParent(this);
    setStyle(knobStyle);
}

QSize MySliderCell::sizeHint() const
{
    const QSize hint = QSlider::sizeHint();
    const QSizeF knob = ControlImages::sizeOf(kSliderKnobImage);
    // Across the groove the hint leaves at least 2 pixels more than the knob: a knob 20 high asks
    // for 22, unless the base hint is larger.
    if (orientation() == Qt::Horizontal)
        return QSize(hint.width(), std::max(hint.height(), int(knob.height()) + 2));
    return QSize(std::max(hint.width(), int(knob.width()) + 2), hint.height());
}

QRect MySliderCell::knobRect() const
{
    QStyleOptionSlider option;
    // Fills in the range, position and orientation; without them the style could not place the
    // handle for this slider.
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderHandle, this);
}

QRect MySliderCell::barRect() const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    return style()->subControlRect(QStyle::CC_Slider, &option, QStyle::SC_SliderGroove, this);
}

void MySliderCell::drawKnob(QPainter &painter, const QRect &knob) const
{
    ControlImages::drawAt(painter, kSliderKnobImage, knob.topLeft());
}

void MySliderCell::drawBarInside(QPainter &painter, const QRect &bar) const
{
    const QSizeF image = ControlImages::sizeOf(kSliderBarImage);
    if (orientation() == Qt::Horizontal) {
        // The image is stretched along the groove but keeps its own height, centred: in a groove
        // 22 high at y 0, an image 6 high starts at y 8.
        ControlImages::drawIn(painter, kSliderBarImage,
                              QRectF(bar.x(), bar.y() + (bar.height() - image.height()) / 2, bar.width(), image.height()));
        return;
    }
    // Upright: the bar image turned a quarter, across the groove's height.
    painter.save();
    // After the quarter turn, local x runs down and local y runs to the left, so the origin lies
    // on the right edge of the centred strip. For a groove 22 wide at x 0 and an image 6 high that
    // is x 14, and the strip covers 8 to 14.
    painter.translate(bar.x() + (bar.width() + image.height()) / 2, bar.y());
    painter.rotate(90);
    ControlImages::drawIn(painter, kSliderBarImage, QRectF(0, 0, bar.height(), image.height()));
    painter.restore();
}

void MySliderCell::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(isEnabled() ? 1.0 : 0.5);
    // The bar comes first so that the knob lies on top of it.
    drawBarInside(painter, barRect());
    drawKnob(painter, knobRect());
}
