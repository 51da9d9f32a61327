#pragma once

#include <QImage>
#include <QPoint>
#include <QPointer>
#include <QString>
#include <QWidget>

class QMimeData;
class ScrollNSImageView;

// One cell of an image grid: the image fitted into a white frame with its
// name under it. A click hands the image and its path to the open image
// panel; a drag carries the path under "MYImageItemDragtype". In the
// deletable mode (the user's own images) a badge in the top-right corner
// moves the image's package to the trash after a confirmation.
class listImageViewItem : public QWidget {
    Q_OBJECT
public:
    static constexpr int kLabelHeight = 14;

    explicit listImageViewItem(QWidget *parent = nullptr);

    QImage image() const { return m_image; }
    void setImage(const QImage &image);
    // Where the image comes from: a file, a package's "doc"/"docz" entry, an
    // artwork cache file or a web address. A null path is ignored.
    QString getPath() const { return m_filePath; }
    QString filePath() const { return m_filePath; }
    void setPath(const QString &path);
    // The caption under the frame, worked out when the path is set.
    QString label() const { return m_label; }

    bool isSelected() const { return m_selected; }
    void setSelected(bool selected);

    bool canDelete() const { return m_canDelete; }
    void setCanDelete(bool canDelete);
    // The badge, in the cell's coordinates.
    QRect deleteRect() const;
    // What the badge removes: the package folder of a package entry, else
    // the file; null unless it is the user's own (inside the data folder).
    QString deletablePath() const;
    // Removes it (to the trash) and the cell; false when that failed.
    bool deleteUserImage();

    // The caption for a path: its last component without extension; for a
    // package entry the package's "FileName" from "info.xml", or the
    // package's folder name, without extension.
    static QString labelForPath(const QString &path);
    // The text shortened until it fits the width: its last three characters
    // replaced by "..", step by step.
    static QString fittedLabel(const QString &text, const QFontMetricsF &metrics, qreal width);
    // The image's rectangle: fitted and centred into the frame inset by 2.
    static QRectF fittedRect(QSizeF image, const QRectF &frame);
    static QFont labelFont();
    // What a drag carries: the path (or web address) as text under
    // "MYImageItemDragtype".
    static QMimeData *dragData(const QString &path);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    ScrollNSImageView *grid() const;
    void handOnToImagePanels();
    void startDrag();
    void confirmDelete();

    QImage m_image;
    QString m_filePath;
    QString m_label;
    bool m_selected = false;
    bool m_canDelete = false;
    bool m_deleteEntered = false;
    QPoint m_pressPoint;
    bool m_pressed = false;
};
