/*
 * Handles clicks on a drum's centre cell, the opacity popover it opens and images dropped on it.
 * Mouse events end in mouseDown() or rightMouseDown(), which work on one selection flag and reach
 * the drum through getBarabanView(). A drag borrows the same flag as its highlight:
 * draggingEntered() saves and sets it, and draggingExited() must follow to put it back. Drops are
 * checked for byte size, readability and pixel size before a notification carries them on; the
 * cell itself stores no image.
 */
#include "SelectedBarabanView.h"

#include "BarabanArtwork.h"
#include "BarabanListView.h"
#include "BaseFrame.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "NotificationCenter.h"
#include "OpacityViewController.h"

#include <QBuffer>
#include <QDragEnterEvent>
#include <QFileInfo>
#include <QImageReader>
#include <QMimeData>
#include <QPainter>
#include <QUrl>
#include <QVariant>

namespace SelectedBarabanViewDrop {
const QString kTiff = QStringLiteral("image/tiff");
const QString kPng = QStringLiteral("image/png");

// The selection state a cell had before the drag now over it.
bool &selectedBeforeDrag()
{
    // One value shared by every cell, so each draggingEntered() needs its draggingExited() before
    // the next one; a second enter would save the forced true.
    static bool selected = false;
    return selected;
}

// Whether the reader holds a picture of a size a drop takes.
bool readable(QImageReader &reader)
{
    if (!reader.canRead())
        return false;
    const QSize size = reader.size();
    // A format that can't tell its size in advance gives an invalid QSize and is let through.
    // Otherwise both sides count: 12000 x 12000 passes, 12001 x 10 does not.
    return !size.isValid()
           || (size.width() <= SelectedBarabanView::kMaxDropPixels
               && size.height() <= SelectedBarabanView::kMaxDropPixels);
}

bool readableData(const QByteArray &data, const char *format)
{
    if (data.isEmpty() || data.size() > SelectedBarabanView::kMaxDropBytes)
        return false;
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    // The reader doesn't own the buffer, which therefore has to be declared first and outlive it.
    QImageReader reader(&buffer, format);
    return readable(reader);
}

bool readableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > SelectedBarabanView::kMaxDropBytes)
        return false;
    // The contents decide, whatever the name says.
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    return readable(reader);
}
} // namespace SelectedBarabanViewDrop

SelectedBarabanView::SelectedBarabanView(QWidget *parent)
    : QWidget(parent)
{
    setAcceptDrops(true);
    setObjectName(QStringLiteral("selectedBorderImage"));
}

SelectedBarabanView::~SelectedBarabanView()
{
    // The popover's parent is the window, not this cell, so it would outlive the cell. If the
    // window has already destroyed it, the QPointer is null and the delete does nothing.
    delete _opacityPopover;
}

DesignItem *SelectedBarabanView::curDesignItem() const
{
    return _docElement ? _docElement->curDesignItem() : nullptr;
}

BarabanListView *SelectedBarabanView::getBarabanView() const
{
    // Null without a parent or when the grandparent is another type; callers have to check.
    return parentWidget() ? qobject_cast<BarabanListView *>(parentWidget()->parentWidget()) : nullptr;
}

void SelectedBarabanView::refreshLater()
{
    // Requests made while one is queued collapse into a single redraw.
    if (std::exchange(m_redrawQueued, true))
        return;
    QMetaObject::invokeMethod(
        this,
        [this] {
            // Cleared before update() so that a later change can queue again. With this as the
            // context object, Qt drops the call if the cell is destroyed first.
            m_redrawQueued = false;
            update();
        },
        Qt::QueuedConnection);
}

void SelectedBarabanView::mouseDown(int clickCount)
{
    BarabanListView *drum = getBarabanView();
    if (drum && drum->isON()) {
        if (clickCount >= 2) {
            // Qt delivers a double click as a press and then a double-click event, so mouseDown(1)
            // has already toggled the flag. A cell that was selected is now unselected and gets
            // selected again here; one that was unselected is already selected and only needs the
            // popover.
            if (!__selected) {
                __selected = true;
                drum->selectFrame();
            }
            rightMouseDown();
        } else {
            __selected = !__selected;
            drum->selectFrame();
        }
    }
    refreshLater();
}

void SelectedBarabanView::rightMouseDown()
{
    if (!__selected)
        return;
    // At most one popover exists per cell; the old one goes before its replacement is made.
    delete _opacityPopover;
    _opacityPopover = new OpacityViewController(window());
    float opacity = 1;
    if (const DesignItem *item = curDesignItem())
        if (const BaseFrame *frame = item->getSelectedFrame()) {
            const float percent = frame->getImageOpacity();
            // The frame holds a percentage and the popover takes a fraction: 40 becomes 0.4.
            // Without a frame, or with a value outside 0 to 100, it shows 1.
            if (percent >= 0 && percent <= 100)
                opacity = percent / 100.0f;
        }
    _opacityPopover->setValue(opacity);
    // The size has to be settled before the height is used to centre the popover beside the cell's
    // right edge: 100 high next to a cell of 60, it starts 20 above the cell.
    _opacityPopover->adjustSize();
    const QPoint edge = mapToGlobal(QPoint(width(), (height() - _opacityPopover->height()) / 2));
    _opacityPopover->move(edge);
    _opacityPopover->show();
}

void SelectedBarabanView::paintEvent(QPaintEvent *)
{
    if (!__selected)
        return;
    QPainter painter(this);
    painter.drawImage(0, 0, BarabanArtwork::highlight(size()));
}

void SelectedBarabanView::mousePressEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(1);
    event->accept();
}

void SelectedBarabanView::mouseDoubleClickEvent(QMouseEvent *event)
{
    if (event->button() == Qt::LeftButton)
        mouseDown(2);
    event->accept();
}

void SelectedBarabanView::contextMenuEvent(QContextMenuEvent *event)
{
    rightMouseDown();
    event->accept();
}

// ---- drops

bool SelectedBarabanView::acceptsDrag(const QMimeData *data)
{
    using namespace SelectedBarabanViewDrop;
    return data && (data->hasUrls() || data->hasFormat(kTiff) || data->hasFormat(kPng));
}

void SelectedBarabanView::draggingEntered()
{
    SelectedBarabanViewDrop::selectedBeforeDrag() = __selected;
    // Only the flag changes; the drum's selectFrame() is not called, so hovering doesn't select a
    // frame.
    __selected = true;
    refreshLater();
}

void SelectedBarabanView::draggingExited()
{
    __selected = SelectedBarabanViewDrop::selectedBeforeDrag();
    refreshLater();
}

bool SelectedBarabanView::performDragOperation(const QMimeData *data)
{
    using namespace SelectedBarabanViewDrop;
    BarabanListView *drum = getBarabanView();
    if (!data || !drum)
        return false;
    const qint32 type = qint32(drum->type());
    for (const auto &[mime, format] : {std::pair{kTiff, "tiff"}, std::pair{kPng, "png"}}) {
        if (!data->hasFormat(mime))
            continue;
        const QByteArray bytes = data->data(mime);
        // The first format on offer decides: unreadable TIFF data ends the drop without trying PNG
        // or files.
        if (!readableData(bytes, format))
            return false;
        // Adding 100 to the drum's type marks raw image bytes; a list of file paths is posted with
        // the plain type. For type 2 that is 102 against 2.
        NotificationCenter::defaultCenter().postNotificationName(kDragNotification,
                                                                 QVariantList{type + 100, bytes}, this);
        return true;
    }
    QStringList paths;
    // Remote URLs and unreadable files are skipped one by one, and the drop fails only if no path
    // is left.
    for (const QUrl &url : data->urls())
        if (url.isLocalFile() && readableFile(url.toLocalFile()))
            paths.append(url.toLocalFile());
    if (paths.isEmpty())
        return false;
    NotificationCenter::defaultCenter().postNotificationName(kDragNotification, QVariantList{type, paths}, this);
    return true;
}

void SelectedBarabanView::dragEnterEvent(QDragEnterEvent *event)
{
    if (acceptsDrag(event->mimeData())) {
        draggingEntered();
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void SelectedBarabanView::dragLeaveEvent(QDragLeaveEvent *event)
{
    draggingExited();
    event->accept();
}

void SelectedBarabanView::dropEvent(QDropEvent *event)
{
    // Qt sends no leave event after a drop, so the saved selection is restored here, before
    // anything is posted.
    draggingExited();
    if (performDragOperation(event->mimeData())) {
        event->setDropAction(Qt::CopyAction);
        event->accept();
    } else {
        event->ignore();
    }
}
