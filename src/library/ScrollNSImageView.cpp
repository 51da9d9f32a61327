/*
 * Shows pictures in a grid of equal cells, filled from a folder, paths, packages or media items. A
 * loader clears the grid, marks it busy through m_status, adds the cells, resets the mark and
 * calls update() for the final layout. Both clear() and update() do nothing while the grid is
 * busy, so the reset has to come before the update. The asynchronous loader decodes on the thread
 * pool and posts each picture to the main thread, where the cells are made.
 */
#include "ScrollNSImageView.h"

#include "Compression.h"
#include "ImageCodec.h"
#include "MyImage.h"
#include "OneTemplate.h"
#include "PdfImageRenderer.h"
#include "Photo_Item.h"
#include "listImageViewItem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLoggingCategory>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QThreadPool>

#include <algorithm>

namespace {
Q_LOGGING_CATEGORY(lcImageGrid, "tessaly.library.grid")

bool isPackageEntry(const QString &path)
{
    const QString name = QFileInfo(path).fileName();
    return name == QLatin1String("doc") || name == QLatin1String("docz");
}

// The size an image of that size takes in a cell: fitted (single
// precision, as the cells draw), never enlarged unless asked to.
QSize sizeFittedToCell(QSize image, QSize cell, bool enlarge = false)
{
    // An empty size goes back unchanged, which also keeps a zero side out of the divisions below.
    if (image.isEmpty())
        return image;
    if (!enlarge && image.width() <= cell.width() && image.height() <= cell.height())
        return image;
    // The smaller ratio makes both sides fit: 400 by 100 in a cell of 100 by 100 has the ratios
    // 0.25 and 1 and becomes 100 by 25.
    const float scale = std::min(float(cell.width()) / float(image.width()), float(cell.height()) / float(image.height()));
    // A thin image would lose a side to rounding down, so each is at least 1: 1000 by 2 in the
    // same cell becomes 100 by 1, not 100 by 0.
    return QSize(std::max(1, int(float(image.width()) * scale)), std::max(1, int(float(image.height()) * scale)));
}

// A file that cannot be opened or is over the limit gives empty bytes, just as an empty file does,
// so callers treat the three alike.
QByteArray readLimited(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > ScrollNSImageView::kMaximumImageFileBytes)
        return {};
    // Asking for the file's own size keeps the read from reserving the
    // whole limit for every picture.
    return file.read(file.size());
}

// The picture in the data, read as the program reads pictures (its codecs,
// and the first page of a PDF), fitted into the cell. A PDF page is drawn at
// the size the cell shows it, enlarged too, as it draws itself there; a
// bitmap is enlarged only when asked to, and decoded no larger than it is
// shown where its format allows. Null when nothing decodes.
QImage pictureForCell(const QByteArray &bytes, QSize cell, bool enlarge)
{
    if (PdfImageRenderer::isPdf(bytes)) {
        const std::shared_ptr<MyImage> page = MyImage::initWithData(bytes);
        if (!page->isValid())
            return {};
        const QSize shown = sizeFittedToCell(page->pixelSize(), cell, true);
        return page->resizeImage(QRectF(QPointF(0, 0), QSizeF(shown)), false, false)->image();
    }
    if (!enlarge)
        return ImageCodec::decodeToFit(bytes, cell);
    const QImage whole = ImageCodec::decode(bytes);
    if (whole.isNull())
        return whole;
    // The computed size already has the image's proportions, so the scaling need not keep them
    // again.
    return whole.scaled(sizeFittedToCell(whole.size(), cell, true), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

// A stored preview, decoded as it is.
QImage storedPreview(const QString &path)
{
    return ImageCodec::decode(readLimited(path));
}
} // namespace

ScrollNSImageView::ScrollNSImageView(QWidget *parent)
    : QWidget(parent)
{
}

ScrollNSImageView::~ScrollNSImageView() = default;

// Climbs through all the parents, because a widget set into a scroll area has the area's viewport
// as its parent and not the area itself.
QScrollArea *ScrollNSImageView::enclosingScrollArea() const
{
    for (QWidget *up = parentWidget(); up; up = up->parentWidget()) {
        if (auto *area = qobject_cast<QScrollArea *>(up))
            return area;
    }
    return nullptr;
}

// Without a scroll area this is 0, which drops out of the maximum that callers take with it.
int ScrollNSImageView::enclosingHeight() const
{
    const QScrollArea *area = enclosingScrollArea();
    return area ? area->viewport()->height() : 0;
}

// Works from its arguments alone and touches no widget, so the asynchronous loader can run it on a
// pool thread.
QImage ScrollNSImageView::imageForPath(const QString &path, QSize cell)
{
    // A package's document is shown by the preview stored beside it; when that is missing or does
    // not decode, the document's own data is tried.
    if (isPackageEntry(path)) {
        const QString preview = QFileInfo(path).dir().filePath(QStringLiteral("preview"));
        if (QFileInfo::exists(preview)) {
            QImage image = storedPreview(preview);
            if (!image.isNull())
                return image;
        }
    }
    QByteArray bytes = readLimited(path);
    if (bytes.isEmpty())
        return {};
    // The compressed document has to be inflated before it can be decoded, and the file limit is
    // passed on to bound the result as well.
    if (QFileInfo(path).fileName() == QLatin1String("docz")) {
        const std::optional<QByteArray> inflated = Compression::gzipInflate(bytes, kMaximumImageFileBytes);
        if (!inflated)
            return {};
        bytes = *inflated;
    }
    return pictureForCell(bytes, cell, false);
}

// A path that gives no picture adds no cell, and the null image tells the caller so.
QImage ScrollNSImageView::addImage(const QString &path)
{
    const QImage image = imageForPath(path, QSize(m_width, m_height));
    if (!image.isNull())
        addImageView(image, path);
    return image;
}

void ScrollNSImageView::addTmplImage(const std::shared_ptr<OneTemplate> &package)
{
    if (!package)
        return;
    const QString preview = package->previewPath();
    QImage image;
    if (!preview.isEmpty()) {
        // A stored preview keeps its own size here, while a picture made from the document data is
        // fitted to the cell.
        image = storedPreview(preview);
    } else {
        // Fitted to one cell, also when that enlarges it.
        image = pictureForCell(package->getDocData(), QSize(m_width, m_height), true);
    }
    if (image.isNull())
        return;
    // The cell carries the path of the document even when its picture came from the preview.
    addImageView(image, package->getDocPath());
}

// Finds the place after the last cell by stepping over the present ones. With a gap of 10, cells
// 100 wide and a grid 330 wide, x runs through 10, 120 and 230, and the fourth cell starts the
// next row, as 340 + 100 passes the edge.
QRect ScrollNSImageView::getFrameRectByOrder() const
{
    int x = kGap, y = kGap;
    for (qsizetype i = 0; i < m_items.size(); ++i) {
        x += m_width + kGap;
        if (x + m_width > width()) {
            y += m_height + kGap;
            x = kGap;
        }
    }
    return QRect(x, y, m_width, m_height);
}

listImageViewItem *ScrollNSImageView::addImageView(const QImage &image, const QString &path)
{
    auto *item = new listImageViewItem(this);
    // The place is taken before the cell joins m_items, since the count of that list decides it.
    const QRect frame = getFrameRectByOrder();
    item->setGeometry(frame);
    item->setImage(image);
    item->setPath(path);
    item->show();
    m_items.append(item);
    const int grown = std::max({height(), frame.y(), enclosingHeight()});
    if (grown != height())
        resize(width(), grown);
    return item;
}

// Only shrinks: an image that already fits the cell is returned as it is.
QImage ScrollNSImageView::resizeImage(const QImage &image) const
{
    if (image.isNull())
        return image;
    const QSize fitted = sizeFittedToCell(image.size(), QSize(m_width, m_height));
    if (fitted == image.size())
        return image;
    return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

void ScrollNSImageView::loadAllItemsListPath(const QString &folder)
{
    if (isBusy())
        return;
    const QDir dir(folder);
    const QStringList entries = dir.entryList(QDir::Files | QDir::Dirs | QDir::NoDotAndDotDot);
    // An empty name would make QDir list the working directory, so it is refused by itself. The
    // grid is cleared only after this check and keeps its cells when there is nothing to load.
    if (folder.isEmpty() || entries.isEmpty())
        return;
    clear();
    m_status = 1;
    for (const QString &entry : entries)
        addImage(dir.filePath(entry));
    m_status = 0;
    update(true);
}

void ScrollNSImageView::loadAllItemsTmplListArray(const QList<std::shared_ptr<OneTemplate>> &packages)
{
    clear();
    m_status = 1;
    for (const std::shared_ptr<OneTemplate> &package : packages)
        addTmplImage(package);
    m_status = 0;
    update(true);
}

void ScrollNSImageView::loadAllItemsListArray(const QStringList &paths)
{
    if (isBusy())
        return;
    clear();
    m_status = 1;
    for (const QString &path : paths)
        addImage(path);
    m_status = 0;
    update(true);
}

void ScrollNSImageView::loadAllItemsListArrayAsync(const QStringList &paths)
{
    QList<Photo_Item> items;
    items.reserve(paths.size());
    // The same path serves as picture and thumbnail, so the cell is decoded from the file itself.
    for (const QString &path : paths)
        items.append(Photo_Item(path, path));
    loadImagesAsync(items);
}

void ScrollNSImageView::loadImages(const QList<Photo_Item> &items)
{
    if (isBusy())
        return;
    // An empty list still clears the grid, unlike an empty folder in loadAllItemsListPath().
    clear();
    if (items.isEmpty())
        return;
    m_status = 1;
    const Decoder decode = cellDecoder();
    // A picture that fails to decode still gets its cell here, so cells match the items one for
    // one; removeEmptyAllItems() can take the blank ones out.
    for (const Photo_Item &item : items)
        addImageView(decode(item.thumbPath(), QSize(m_width, m_height)), item.photoPath());
    m_status = 0;
    update(true);
}

void ScrollNSImageView::loadImagesAsync(const QList<Photo_Item> &items)
{
    if (isBusy())
        return;
    clear();
    // Busy from now on, before the work is handed over, so that no second
    // load starts beside it.
    m_status = 1;
    // Turns null when the grid is destroyed during the load. It is tested only in the calls posted
    // to the main thread, where the grid cannot vanish between the test and the use.
    const QPointer<ScrollNSImageView> grid(this);
    // Cell size and decoder are copied now, so the job reads no member of the grid.
    const QSize cell(m_width, m_height);
    const Decoder decode = cellDecoder();
    QThreadPool::globalInstance()->start([grid, cell, items, decode] {
        qCDebug(lcImageGrid, "++loadAllItemsListArrayAsync");
        for (const Photo_Item &item : items) {
            QImage image = decode(item.thumbPath(), cell);
            if (image.isNull())
                continue;
            // Posted to the application object because it outlives the grid; the grid itself may
            // be gone before the call arrives.
            QMetaObject::invokeMethod(
                qApp,
                [grid, image = std::move(image), path = item.photoPath()] {
                    if (grid)
                        grid->addImageView(image, path);
                },
                Qt::QueuedConnection);
        }
        // Calls queued for the same object run in the order they were posted, so this end of the
        // load comes after the last picture.
        QMetaObject::invokeMethod(
            qApp,
            [grid] {
                if (!grid)
                    return;
                grid->m_status = 0;
                // The scroll position is left alone, as the user may have scrolled while the
                // pictures came in.
                grid->update(false);
            },
            Qt::QueuedConnection);
        qCDebug(lcImageGrid, "--loadAllItemsListArrayAsync");
    });
}

// loadImages(), loadImagesAsync() and reloadImage() decode through this function, whereas
// addImage() calls imageForPath() directly. What it returns must be able to run on a pool thread.
ScrollNSImageView::Decoder ScrollNSImageView::cellDecoder() const
{
    return &ScrollNSImageView::imageForPath;
}

void ScrollNSImageView::clear()
{
    if (isBusy())
        return;
    m_status = 1;
    // Dropped before the cells go, so the selection does not point to a deleted one.
    m_selectedItem = nullptr;
    const QList<listImageViewItem *> items = std::exchange(m_items, {});
    for (listImageViewItem *item : items) {
        // The deletion waits for the event loop, in case one of the cell's own events is being
        // handled; until then the cell must be hidden.
        item->hide();
        item->deleteLater();
    }
    m_status = 0;
}

void ScrollNSImageView::layoutItems()
{
    const int n = int(m_items.size());
    int perRow = 0;
    // Counts the cells that fit a row by the rule of getFrameRectByOrder(), so added cells stay
    // where they are. The first cell counts even in a grid too narrow for it, which keeps the
    // divisor below above 0.
    for (int x = kGap; perRow < std::max(n, 1) && (perRow == 0 || x + m_width <= width()); x += m_width + kGap)
        ++perRow;
    perRow = std::max(perRow, 1);
    // Rounds up: 7 cells at 3 a row give 6 / 3 + 1 = 3 rows. An empty grid keeps the height of one
    // row.
    const int rows = n == 0 ? 1 : (n - 1) / perRow + 1;
    // With cells 100 high and a gap of 10, three rows need 3 * 110 + 10 = 340; a taller viewport
    // is filled all the same.
    const int height = std::max(rows * (m_height + kGap) + kGap, enclosingHeight());
    resize(width(), height);
    // Index 4 at 3 a row is column 1 of row 1, so with those sizes and cells 100 wide it lies at
    // 120, 120.
    for (int i = 0; i < n; ++i)
        m_items[i]->setGeometry(kGap + (i % perRow) * (m_width + kGap), kGap + (i / perRow) * (m_height + kGap),
                                m_width, m_height);
}

void ScrollNSImageView::update(bool scrollToTop)
{
    if (isBusy())
        return;
    layoutItems();
    if (scrollToTop) {
        if (QScrollArea *area = enclosingScrollArea()) {
            area->horizontalScrollBar()->setValue(0);
            area->verticalScrollBar()->setValue(0);
        }
    }
    // The class name is needed, because the update() of this class hides the one that repaints.
    QWidget::update();
}

listImageViewItem *ScrollNSImageView::selectedItem() const
{
    return m_selectedItem;
}

// A null item deselects every cell, since none of them equals it.
void ScrollNSImageView::setSelectedItem(listImageViewItem *item)
{
    m_selectedItem = item;
    for (listImageViewItem *cell : std::as_const(m_items))
        cell->setSelected(cell == item);
}

void ScrollNSImageView::mousePressEvent(QMouseEvent *event)
{
    // A press that reaches the grid itself clears the selection.
    setSelectedItem(nullptr);
    QWidget::mousePressEvent(event);
}

void ScrollNSImageView::paintEvent(QPaintEvent *)
{
    // The grid itself shows the window's background.
}

bool ScrollNSImageView::replaceImageView(const QImage &image, const QString &path, int index)
{
    // A null image is refused, so a failed decode leaves the old picture and path in the cell.
    if (index < 0 || index >= m_items.size() || image.isNull())
        return false;
    m_items[index]->setImage(image);
    m_items[index]->setPath(path);
    return true;
}

int ScrollNSImageView::removeEmptyAllItems()
{
    // While a load runs nothing is removed and the present count is returned.
    if (isBusy())
        return int(m_items.size());
    // Walks a copy, because removeItem() takes cells out of m_items.
    for (listImageViewItem *item : QList<listImageViewItem *>(m_items)) {
        if (item->image().isNull())
            removeItem(item);
    }
    update(false);
    return int(m_items.size());
}

QImage ScrollNSImageView::reloadImage(const QString &path) const
{
    return cellDecoder()(path, QSize(m_width, m_height));
}

// Cells hold the path of the full picture, so one first filled from a thumbnail is now decoded
// from the picture itself. The decoding runs on the calling thread, and a file that no longer
// decodes leaves its cell with a null image.
void ScrollNSImageView::reloadAllItemView()
{
    for (listImageViewItem *item : std::as_const(m_items))
        item->setImage(reloadImage(item->getPath()));
}

void ScrollNSImageView::removeItem(listImageViewItem *item)
{
    // A cell that is not in the grid, or was removed before, is left alone and so is not deleted
    // from here.
    if (!m_items.removeOne(item))
        return;
    if (m_selectedItem == item)
        m_selectedItem = nullptr;
    item->hide();
    item->deleteLater();
    // During a load the layout is left to the update() that ends it.
    if (!isBusy())
        layoutItems();
}
