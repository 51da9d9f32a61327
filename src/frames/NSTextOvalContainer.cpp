#include "NSTextOvalContainer.h"

#include "BaseFrame.h"

#include <algorithm>
#include <numbers>

std::shared_ptr<NSTextOvalContainer> NSTextOvalContainer::initWithContainerSize(const QSizeF &size)
{
    return std::make_shared<NSTextOvalContainer>(size);
}

NSTextOvalContainer::NSTextOvalContainer(const QSizeF &size)
    : TextContainer(size)
    , m_rect(QPointF(0, 0), size)
{
}

void NSTextOvalContainer::setBaseFrame(BaseFrame *frame)
{
    m_object = frame;
    m_rect = frame ? frame->getFrameBounds() : QRectF();
}

QRectF NSTextOvalContainer::lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const
{
    QRectF line = TextContainer::lineFragmentRectForProposedRect(proposed, remainingRect);
    // A line of depth d is as long as the perimeter of the ellipse inset by
    // d, taken as pi times the sum of its half-axes. Font descenders count
    // down from the baseline here, so they add no depth.
    const double depth = line.y() + proposed.height();
    const float length = float(std::numbers::pi * ((m_rect.width() + m_rect.height()) / 2 - 2 * depth));
    line.setWidth(std::max(0.0, double(length)));
    if (remainingRect)
        remainingRect->setWidth(0);
    return line;
}
