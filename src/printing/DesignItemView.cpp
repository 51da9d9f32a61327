/*
 * Shows one design item as a thumbnail, selects it on a press, starts a drag with it and offers
 * its removal. The item is held weakly, so handlers lock it first and do nothing once it is gone.
 * Drawing goes through a current GraphicsContext while BorrowedDrawSettings changes the item for
 * the moment. The edit mode arrives by notification and decides which picture a drag carries.
 */
#include "DesignItemView.h"

#include "CustomPageView.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "FormatPreview.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "MyColor.h"
#include "NotificationCenter.h"
#include "PageDragCursors.h"
#include "Pasteboard.h"
#include "PreviewImage.h"
#include "QarUtils.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QMenu>
#include <QMimeData>
#include <QPainter>
#include <QPropertyAnimation>
#include <QScrollArea>
#include <QScrollBar>

namespace DesignItemViewDetail {
// The thumbnail's own drawing settings, lent to the design item while it
// draws: no bleeds, the background layer shown. Everything goes back as it
// was when it ends, the item's changed and preview flags included.
class BorrowedDrawSettings {
public:
    explicit BorrowedDrawSettings(DesignItem &item)
        : m_item(item)
    {
        // The flags are saved before the setters run, so that a change the setters mark is not
        // kept.
        m_item.saveDirty();
        m_bleeds = m_item.setPrintBleeds(0);
        m_backgroundVisible = m_item.setVisibleBackgroundLayer(true);
    }
    // Undoes the constructor in reverse order; the flags come last, after the setters that could
    // touch them.
    ~BorrowedDrawSettings()
    {
        m_item.setVisibleBackgroundLayer(m_backgroundVisible);
        m_item.setPrintBleeds(m_bleeds);
        m_item.restoreDirty();
    }

private:
    DesignItem &m_item;
    float m_bleeds = 0;
    bool m_backgroundVisible = true;
};
} // namespace DesignItemViewDetail

DesignItemView::DesignItemView(QWidget *parent)
    : QWidget(parent)
{
    setCursor(Qt::OpenHandCursor);
    // The callback captures this, so the destructor has to remove the observer before the view is
    // gone.
    NotificationCenter::defaultCenter().addObserver(
        this, CustomPageView::kSwitchEditModeNotification, [this](const Notification &notification) {
            if (const bool *on = notification.objectAs<bool>())
                _editMode = *on;
        });
}

DesignItemView::~DesignItemView()
{
    NotificationCenter::defaultCenter().removeObserver(this);
}

void DesignItemView::setCustomPageView(CustomPageView *page)
{
    m_customPageView = page;
}

// Null is ignored and the former item stays. The view does not keep the item alive.
void DesignItemView::setDesignItem(const std::shared_ptr<DesignItem> &item)
{
    if (!item)
        return;
    _di = item;
    if (DesignElement *shape = item->getDesignElement()) {
        setToolTip(shape->getTitle());
        shape->setColors(MyColor::whiteColor(), MyColor::blackColor(), MyColor::whiteColor(), true);
    }
    update();
}

void DesignItemView::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    drawThumbnail(painter);
}

void DesignItemView::drawThumbnail(QPainter &painter)
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape)
        return;
    // Leaves room for the title below the shape: in a view 100 high the shape spans 2 to 78, and
    // the title is placed at 85.
    const QRectF r = QRectF(rect()).adjusted(2, 12, -2, -12).translated(0, -10);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    {
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        // The shape and the title are drawn without being handed the painter; they reach it
        // through the context made current here.
        GraphicsContextScope scope(&context);
        DesignItemViewDetail::BorrowedDrawSettings borrowed(*item);
        shape->setPreviewMode(5);
        // The setters return the former value, which is put back after drawing because the shape
        // is shared with other views of the item.
        const bool shadow = shape->setDrawShadow(true);
        const bool gradient = shape->setDrawGradient(true);
        shape->drawRect(r, _scale);
        shape->setDrawShadow(shadow);
        shape->setDrawGradient(gradient);
        shape->resetPreview();
        drawTitle(painter, *item);
    }
    painter.restore();
    if (!item->isSelected()) {
        // The selected thumbnail alone stands out: the others are veiled.
        painter.setCompositionMode(QPainter::CompositionMode_SourceAtop);
        // An alpha of 102 out of 255 is a 40 percent white veil, and it covers the title as well.
        painter.fillRect(rect(), QColor(255, 255, 255, 102));
    }
}

// Needs an item with a design element, which drawThumbnail has checked. The text keeps 3 free on
// both sides: a view 120 wide gives it 114.
void DesignItemView::drawTitle(QPainter &, DesignItem &item)
{
    const MyColor color = QarUtils::isDarkMode() ? MyColor::whiteColor() : MyColor::blackColor();
    QarUtils::drawStringSizeColorWidth(item.getDesignElement()->getTitle(), QPointF(3, height() - 15), 10, color,
                                       width() - 6);
}

// Makes the picture shown under the pointer during a drag: the bare shape in edit mode, otherwise
// the item's preview. It is scaled by the layout's preview zoom, or by 1 if there is no layout or
// the zoom isn't positive.
QPixmap DesignItemView::dragPicture() const
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!shape)
        return QPixmap();
    float zoom = 1;
    if (m_customPageView)
        if (LabelElement *product = m_customPageView->labelElement())
            if (product->getPreviewZoom() > 0)
                zoom = product->getPreviewZoom();
    QImage picture;
    if (_editMode) {
        const QRectF frame = shape->getFrameT();
        // At least 1 by 1, since a painter can't work on an empty image; a frame 0.2 wide would
        // otherwise round to 0.
        picture = QImage((frame.size() * zoom).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
        picture.fill(Qt::white);
        QPainter painter(&picture);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(zoom, zoom);
        // Coming after scale, the shift is in unscaled units and brings the frame's corner to the
        // picture's origin.
        painter.translate(-frame.topLeft());
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        GraphicsContextScope scope(&context);
        DesignItemViewDetail::BorrowedDrawSettings borrowed(*item);
        shape->drawWithPreview(0, 1);
    } else {
        return previewPicture(*item, zoom);
    }
    return QPixmap::fromImage(picture);
}

QPixmap DesignItemView::previewPicture(DesignItem &item, float zoom)
{
    DesignItemViewDetail::BorrowedDrawSettings borrowed(item);
    // Rendered while the settings are borrowed, so the preview has no bleeds. Without a preview
    // the result is a null pixmap, and the drag goes ahead without a picture.
    item.createPreview();
    const auto preview = item.getPreviewOnlyImage();
    if (!preview)
        return QPixmap();
    const QRectF bounds = preview->getBounds();
    QImage picture((bounds.size() * zoom).toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        // The block ends the painter before the image is turned into a pixmap.
        QPainter painter(&picture);
        painter.scale(zoom, zoom);
        painter.translate(-bounds.topLeft());
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        GraphicsContextScope scope(&context);
        preview->drawSimpleRect(bounds);
    }
    return QPixmap::fromImage(picture);
}

// Selects the item and scrolls it into view. The press point is kept for mouseMoveEvent, which
// measures the drag distance from it.
void DesignItemView::mousePressEvent(QMouseEvent *event)
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    if (!item || event->button() != Qt::LeftButton)
        return;
    m_pressPoint = event->position().toPoint();
    if (!item->isSelected()) {
        item->setSelectedParent(true);
        if (parentWidget())
            parentWidget()->update();
        // The veil depends on the selection, so the thumbnail that lost it must repaint too.
        for (QWidget *sibling : parentWidget() ? parentWidget()->findChildren<DesignItemView *>() : QList<DesignItemView *>())
            sibling->update();
    }
    scrollDIFrameToVisible();
}

void DesignItemView::mouseDoubleClickEvent(QMouseEvent *event)
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    if (!item || event->button() != Qt::LeftButton)
        return;
    // Qt delivers the second press of a double click as this event, so the press handling is
    // called by hand.
    mousePressEvent(event);
    // The notification carries a raw pointer; the lock above guards it only until this handler
    // returns.
    NotificationCenter::defaultCenter().postNotificationName(kDoubleClickDINotification, item.get());
}

void DesignItemView::mouseMoveEvent(QMouseEvent *event)
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    // The distance is the sum of both axes: with a start distance of 10, a move of 6 across and 4
    // down begins the drag.
    if (!item || !(event->buttons() & Qt::LeftButton) ||
        (event->position().toPoint() - m_pressPoint).manhattanLength() < QApplication::startDragDistance())
        return;
    auto *data = new QMimeData;
    data->setData(Pasteboard::mimeType(DesignElement::getDragType()), CustomPageView::draggedIdentifier(item->getID()));
    QDrag drag(this);
    // The drag takes ownership of the mime data, which holds just the item's identifier.
    drag.setMimeData(data);
    const QPixmap picture = dragPicture();
    if (!picture.isNull()) {
        drag.setPixmap(picture);
        drag.setHotSpot(QPoint(picture.width() / 2, picture.height() / 2));
    }
    PageDragCursors::apply(drag);
    setCursor(Qt::ClosedHandCursor);
    // Blocks until the drop or a cancel, so the closed hand stays for the length of the drag.
    drag.exec(Qt::CopyAction, Qt::CopyAction);
    setCursor(Qt::OpenHandCursor);
}

void DesignItemView::contextMenuEvent(QContextMenuEvent *event)
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    if (!item)
        return;
    auto *menu = new QMenu(QStringLiteral("Contextual Menu"), this);
    // popup returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    QFont font = menu->font();
    font.setPointSizeF(10);
    menu->setFont(font);
    QAction *remove = menu->addAction(tr("Remove Element"));
    remove->setEnabled(item->isDelete());
    connect(remove, &QAction::triggered, this, &DesignItemView::deleteDesingItem);
    menu->popup(event->globalPos());
}

void DesignItemView::deleteDesingItem()
{
    const std::shared_ptr<DesignItem> item = _di.lock();
    // Checked again because the item may have changed or gone while the menu was open.
    if (!item || !item->isDelete() || !m_customPageView || !item->getDesignElement())
        return;
    const QString message = tr("Are you shure to remove '%1' element?").arg(item->getDesignElement()->getTitle());
    if (CustomPageView::confirm(message, QStringLiteral("Remove")))
        m_customPageView->deleteDesingItem(item.get());
}

// Finds a scroll area only if the direct parent is a FormatPreview; otherwise
// scrollDIFrameToVisible does nothing.
QScrollArea *DesignItemView::scrollArea() const
{
    const auto *list = qobject_cast<const FormatPreview *>(parentWidget());
    return list ? list->scrollArea() : nullptr;
}

// Scrolls the list until the thumbnail is in view with half its height to spare, and returns the
// target value, or -1 if nothing moves. With a view from 200 to 500 and a thumbnail 80 high, a top
// at 150 gives -(40 + 200 - 150) = -90 and target 110; a top at 480 gives 40 + 560 - 500 = 100 and
// target 300.
int DesignItemView::scrollDIFrameToVisible()
{
    QScrollArea *area = scrollArea();
    if (!area)
        return -1;
    QScrollBar *bar = area->verticalScrollBar();
    const int vy = bar->value();
    const int vh = area->viewport()->height();
    const int fy = y();
    const int fh = height();
    int distance = 0;
    if (vy > fy)
        distance = -std::min(vy, int(std::floor(fh / 2.0 + vy - fy)));
    else if (fy + fh > vy + vh)
        distance = int(std::floor(fh / 2.0 + fy + fh - (vy + vh)));
    // Never past either end of the list.
    const int target = std::clamp(vy + distance, 0, bar->maximum());
    if (target == vy)
        return -1;
    // Two animations running on the same bar would pull it to different values.
    if (m_animation)
        m_animation->stop();
    m_animation = new QPropertyAnimation(bar, "value", this);
    m_animation->setDuration(200);
    m_animation->setStartValue(vy);
    m_animation->setEndValue(target);
    // The animation deletes itself when it ends or is stopped, so nothing else may delete it.
    m_animation->start(QAbstractAnimation::DeleteWhenStopped);
    return target;
}
