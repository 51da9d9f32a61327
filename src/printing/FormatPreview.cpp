/*
 * Builds a column of design thumbnails that share one scale. fillDesignItemsView drops the old
 * thumbnails, finds the scale over all shapes, then lets addDesignItemView stack them while
 * _offsetY carries the next free position. update turns the final _offsetY into the widget's
 * height, so it has to run after the last thumbnail is added.
 */
#include "FormatPreview.h"

#include "CustomPageView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DesignItemView.h"
#include "DocElement.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTimer>

FormatPreview::FormatPreview(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("formatPreview"));
    setFixedWidth(kListWidth);
}

void FormatPreview::setCustomPageView(CustomPageView *page)
{
    customPageView = page;
}

void FormatPreview::setScrollArea(QScrollArea *area)
{
    m_scrollArea = area;
}

QList<DesignItemView *> FormatPreview::thumbnails() const
{
    QList<DesignItemView *> shown;
    // A thumbnail deleted elsewhere leaves a null QPointer, which is skipped.
    for (const QPointer<DesignItemView> &thumbnail : m_thumbnails)
        if (thumbnail)
            shown.append(thumbnail);
    return shown;
}

void FormatPreview::fillDesignItemsView()
{
    for (DesignItemView *thumbnail : thumbnails()) {
        // Deletion waits for the event loop, so the old thumbnails are hidden now to keep them
        // from showing among the new ones.
        thumbnail->hide();
        thumbnail->deleteLater();
    }
    m_thumbnails.clear();
    _offsetY = 5;
    if (!_docElement) {
        update(false);
        return;
    }
    const auto items = _docElement->getDesignItems();
    // Borrowed views of the shapes, for the shared scale.
    QList<DesignElement::ConstPtr> shapes;
    // The empty owner makes these pointers delete nothing; they serve just for finding the scale,
    // while the items are held here.
    for (const auto &item : items)
        if (const DesignElement *shape = item->getDesignElement())
            shapes.append(DesignElement::ConstPtr(std::shared_ptr<void>(), shape));
    m_scale = DesignElement::getProportionalWidthScale(float(_width - 2), shapes);
    for (const auto &item : items)
        addDesignItemView(item.get(), m_scale);
    update(false);
    // This class's update(bool) hides the base method, hence the qualified call; with this as
    // context the timer does nothing once the list is gone.
    QTimer::singleShot(0, this, [this] { QWidget::update(); });
}

void FormatPreview::addDesignItemView(DesignItem *item, float scale)
{
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape)
        return;
    const float h = shape->getScaledHeight(scale);
    auto *thumbnail = new DesignItemView(this);
    // With a scaled height of 100 the first thumbnail starts at 5 and is 124 high; the next starts
    // at 5 + 100 + 24 + 12 = 141.
    thumbnail->setGeometry(10, qRound(_offsetY), _width, qRound(h + 24));
    thumbnail->setDesignItem(item->shared_from_this());
    thumbnail->setDesignItemScale(scale);
    thumbnail->setCustomPageView(customPageView);
    thumbnail->show();
    m_thumbnails.append(thumbnail);
    _offsetY += h + 24 + 12;
}

void FormatPreview::update(bool keepVisible)
{
    QScrollBar *bar = m_scrollArea ? m_scrollArea->verticalScrollBar() : nullptr;
    // The position is read before the height changes, as the resize can move the bar.
    const int shown = bar ? bar->value() : 0;
    setFixedHeight(qCeil(_offsetY));
    if (keepVisible && bar)
        bar->setValue(shown);
}

void FormatPreview::scroolToVisibleDIFrame()
{
    DesignItem *selected = _docElement ? _docElement->getSelectedDesignItem() : nullptr;
    // Testing selected as well keeps an empty selection from matching a thumbnail without an item.
    for (DesignItemView *thumbnail : thumbnails())
        if (thumbnail->getDesignItem().get() == selected && selected)
            thumbnail->scrollDIFrameToVisible();
}

void FormatPreview::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
}
