#pragma once

#include <QImage>
#include <QList>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>

class OneTemplate;
class Photo_Item;
class QScrollArea;
class listImageViewItem;

// A grid of image cells inside a scroll area: 100 × 114 cells with 9-point
// gaps, laid out in rows from the top left. It is filled from a folder, a
// list of paths (also decoded on the thread pool), or library packages,
// and is busy while it loads: a second load, a clear or a layout started
// meanwhile does nothing. The grids of the image sources derive from it.
class ScrollNSImageView : public QWidget {
    Q_OBJECT
public:
    static constexpr int kGap = 9;
    // Files larger than this are not read as images.
    static constexpr qint64 kMaximumImageFileBytes = qint64(64) * 1024 * 1024;

    explicit ScrollNSImageView(QWidget *parent = nullptr);
    ~ScrollNSImageView() override;

    // Every entry of the folder (not recursive), in listing order; nothing
    // when the folder lists nothing or the grid is busy.
    void loadAllItemsListPath(const QString &folder);
    // One cell per package, from its preview or its document data.
    void loadAllItemsTmplListArray(const QList<std::shared_ptr<OneTemplate>> &packages);
    void loadAllItemsListArray(const QStringList &paths);
    // Clears now, decodes on the thread pool, adds the cells in order on
    // this thread, then lays out.
    void loadAllItemsListArrayAsync(const QStringList &paths);
    // One cell per item: its thumbnail's image (none when that does not
    // load) with its photo path.
    void loadImages(const QList<Photo_Item> &items);
    // The same, decoded on the thread pool with the grid's decoder.
    void loadImagesAsync(const QList<Photo_Item> &items);
    // A source's own load; the plain grid loads nothing.
    virtual bool loadPhotoImages() { return false; }

    // Adds the cell for a path; the image, null when none could be made.
    QImage addImage(const QString &path);
    void addTmplImage(const std::shared_ptr<OneTemplate> &package);
    listImageViewItem *addImageView(const QImage &image, const QString &path);
    // The image, or a copy fitted to one cell when it is larger.
    QImage resizeImage(const QImage &image) const;

    void clear();
    using QWidget::update;
    // Lays the cells out (from the top when scrollToTop) and redraws.
    void update(bool scrollToTop);
    int getCount() const { return int(m_items.size()); }
    QList<listImageViewItem *> items() const { return m_items; }
    QRect getFrameRectByOrder() const;

    listImageViewItem *selectedItem() const;
    void setSelectedItem(listImageViewItem *item);
    bool isBusy() const { return m_status.load() != 0; }

    void setPath(const QString &path) { m_filePath = path; }
    int getW() const { return m_width; }
    int getH() const { return m_height; }
    void setW(int width) { m_width = width; }
    void setH(int height) { m_height = height; }

    // Replaces the image and path of the cell at the index; false for an
    // index out of range or a null image.
    bool replaceImageView(const QImage &image, const QString &path, int index);
    // Keeps only the cells with an image and lays out; how many were kept.
    int removeEmptyAllItems();
    // The image of the file, fitted to one cell (on any thread).
    virtual QImage reloadImage(const QString &path) const;
    void reloadAllItemView();

    // Removes a cell (its deletion); the grid lays out again.
    void removeItem(listImageViewItem *item);

    // The image a path gives a cell of that size, read with the program's
    // own codecs: a package entry's "preview" beside it as stored, else the
    // file (the "docz" entry inflated) decoded no larger than the cell, or
    // for a PDF its first page drawn at the size the cell shows it. Null
    // when nothing decodes. Safe on any thread.
    static QImage imageForPath(const QString &path, QSize cell);
    // How this grid's cells decode a path (on any thread): imageForPath
    // unless a source decodes its own files.
    using Decoder = std::function<QImage(const QString &path, QSize cell)>;
    virtual Decoder cellDecoder() const;
    // The scroll area showing the grid, or null.
    QScrollArea *enclosingScrollArea() const;

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    // The height the grid must at least have: its scroll area's.
    int enclosingHeight() const;
    void layoutItems();

    int m_width = 100;
    int m_height = 114;
    std::atomic<int> m_status{0};
    QPointer<listImageViewItem> m_selectedItem;
    QString m_filePath;
    QList<listImageViewItem *> m_items;
};
