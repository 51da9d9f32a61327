/*
 * Clips proposed line rectangles to a plain rectangle, and tells the attached layout manager
 * whenever a setter really changes the size or padding.
 */
#include "TextContainer.h"

#include "LayoutManager.h"

#include <algorithm>

TextContainer::TextContainer(const QSizeF &size) : m_size(size) {}

TextContainer::~TextContainer() = default;

void TextContainer::setContainerSize(const QSizeF &size)
{
    if (size == m_size)
        return;
    m_size = size;
    geometryChanged();
}

void TextContainer::setLineFragmentPadding(double padding)
{
    if (padding == m_lineFragmentPadding)
        return;
    m_lineFragmentPadding = padding;
    geometryChanged();
}

void TextContainer::geometryChanged()
{
    if (m_layoutManager)
        m_layoutManager->textContainerChangedGeometry(this);
}

QRectF TextContainer::lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const
{
    if (remainingRect)
        *remainingRect = QRectF();
    // Absorbs rounding in summed line heights, so a last line that just fits is not refused.
    constexpr double tolerance = 1e-6;
    if (proposed.top() < -tolerance || proposed.bottom() > m_size.height() + tolerance)
        return QRectF();
    const double left = std::max(proposed.left(), 0.0);
    // A proposal without width means the rest of the line: in a container 200 wide, left 50 and
    // width 0 give 50 to 200.
    const double right = proposed.width() > 0.0 ? std::min(proposed.right(), m_size.width()) : m_size.width();
    if (right <= left)
        return QRectF();
    return QRectF(left, proposed.top(), right - left, proposed.height());
}
