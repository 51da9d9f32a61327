/*
 * Draws one picture cell of a library grid and handles its mouse. A press is remembered in
 * m_pressed and m_pressPoint; releasing it hands the picture to the panels around the grid, while
 * moving far enough starts a drag instead and clears the press, so one gesture never does both. A
 * press on the corner badge goes to the delete question. Deleting is limited to targets inside the
 * application's data folder and moves them to the trash.
 */
#include "listImageViewItem.h"

#include "CanvasDrop.h"
#include "LibraryFiles.h"
#include "LibraryImageTargetInterface.h"
#include "PackageFormat.h"
#include "PackageInfo.h"
#include "Pasteboard.h"
#include "QarUtils.h"
#include "RegularFile.h"
#include "ScrollNSImageView.h"

#include <QApplication>
#include <QDir>
#include <QDrag>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMessageBox>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QSaveFile>
#include <QScrollArea>
#include <QStandardPaths>
#include <QUuid>

namespace {
const QColor kFrameGrey(218, 218, 218);
const QColor kLabelGrey(100, 100, 100);
// A drag image's longer side.
constexpr qreal kDragImageSide = 120;

// A file with one of these names stands for the folder around it, so the caption and the delete
// target are taken from that folder.
bool isPackageEntryName(const QString &name)
{
    return name == QLatin1String("doc") || name == QLatin1String("docz");
}
} // namespace

listImageViewItem::listImageViewItem(QWidget *parent)
    : QWidget(parent)
{
}

void listImageViewItem::setImage(const QImage &image)
{
    m_image = image;
    QWidget::update();
}

void listImageViewItem::setPath(const QString &path)
{
    // Only a null string is ignored. An empty one that is not null replaces the path, and the cell
    // is then drawn without a caption.
    if (path.isNull())
        return;
    m_filePath = path;
    // Worked out once: a package's caption needs its "info.xml".
    m_label = labelForPath(path);
    QWidget::update();
}

void listImageViewItem::setSelected(bool selected)
{
    m_selected = selected;
    QWidget::update();
}

QFont listImageViewItem::labelFont()
{
    // 10 points of a 72-per-inch screen.
    QFont font = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    // Gives 7.5 points, which is 10 pixels at 96 dots per inch.
    font.setPointSizeF(10 * 72.0 / 96.0);
    return font;
}

QString listImageViewItem::labelForPath(const QString &path)
{
    const QFileInfo info(path);
    // Only the last extension is dropped: "sea.view.png" becomes "sea.view". A name like ".png"
    // would leave nothing, so it is shown whole.
    if (!isPackageEntryName(info.fileName()))
        return info.completeBaseName().isEmpty() ? info.fileName() : QFileInfo(info.fileName()).completeBaseName();
    // The file name stored in the package wins. If the info file cannot be read within 1 MiB or
    // names no file, the caption is the folder's name without its extension.
    if (const std::optional<QByteArray> bytes = RegularFile::read(info.dir().filePath(PackageFormat::kInfo), 1024 * 1024)) {
        const std::optional<PackageInfo> package = PackageInfo::fromData(*bytes);
        if (package && !package->fileName.isEmpty())
            return QFileInfo(package->fileName).completeBaseName();
    }
    return QFileInfo(info.dir().dirName()).completeBaseName();
}

QString listImageViewItem::fittedLabel(const QString &text, const QFontMetricsF &metrics, qreal width)
{
    QString label = text;
    // Each step drops one more character: its last three become "..". A
    // text that cannot shrink further is drawn as it is.
    while (metrics.horizontalAdvance(label) > width && label.size() > 2) {
        // "abcdef" becomes "abc..", then "ab..", then "a..". The loop ends at ".." at the latest,
        // as it needs more than two characters.
        const QString shorter = label.left(label.size() - 3) + QStringLiteral("..");
        if (shorter.size() >= label.size())
            break;
        label = shorter;
    }
    return label;
}

QRectF listImageViewItem::fittedRect(QSizeF image, const QRectF &frame)
{
    const QRectF area = frame.adjusted(2, 2, -2, -2);
    // Also keeps the divisions below from dividing by zero.
    if (image.isEmpty() || area.isEmpty())
        return area;
    // The side with the larger ratio fills the area and the other shrinks to keep the proportions.
    // A 400 × 200 image in a 104 × 104 frame has an area of 100 × 100 and ratios 4 and 2, so it is
    // drawn 100 × 50, centred. Images smaller than the area are enlarged the same way.
    const float sx = float(image.width() / area.width());
    const float sy = float(image.height() / area.height());
    QSizeF size = area.size();
    if (sx > sy)
        size.setHeight(area.height() * qreal(sy / sx));
    else
        size.setWidth(area.width() * qreal(sx / sy));
    QRectF rect(QPointF(), size);
    rect.moveCenter(area.center());
    return rect;
}

QRect listImageViewItem::deleteRect() const
{
    // 10 × 10 in the top-right corner: 18 from the right edge, 2 from the top.
    return QRect(width() - 18, 2, 10, 10);
}

void listImageViewItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The frame above a 14-point caption strip.
    const QRectF frame(0, 0, width(), height() - kLabelHeight);
    painter.fillRect(frame, QarUtils::isDarkMode() ? QColor(255, 255, 255, 128) : QColor(Qt::white));
    painter.setPen(QPen(kFrameGrey, 1));
    // Moved in by half a pixel so the one-pixel line covers whole pixels; on the edge itself,
    // antialiasing would spread it over two.
    painter.drawRect(frame.adjusted(0.5, 0.5, -0.5, -0.5));
    if (!m_image.isNull())
        painter.drawImage(fittedRect(m_image.size(), frame), m_image);
    if (!m_filePath.isEmpty()) {
        const QFont font = labelFont();
        const QFontMetricsF metrics(font);
        const QString label = fittedLabel(m_label, metrics, width());
        painter.setFont(font);
        painter.setPen(kLabelGrey);
        const qreal x = (width() - metrics.horizontalAdvance(label)) / 2;
        painter.drawText(QRectF(x, height() - kLabelHeight, width() - x, kLabelHeight), Qt::AlignLeft | Qt::AlignVCenter,
                         label);
    }
    if (m_canDelete) {
        const QRectF badge = deleteRect();
        painter.setPen(QPen(Qt::darkGray, 1));
        painter.setBrush(Qt::white);
        painter.drawRect(badge);
        painter.setPen(QPen(m_deleteEntered ? Qt::blue : Qt::red, 1));
        const QRectF cross = badge.adjusted(2, 2, -2, -2);
        painter.drawLine(cross.topLeft(), cross.bottomRight());
        painter.drawLine(cross.bottomLeft(), cross.topRight());
    }
}

ScrollNSImageView *listImageViewItem::grid() const
{
    // Works only while the grid is the direct parent. Otherwise it is null, and callers skip the
    // selection, the hand-on and the removal.
    return qobject_cast<ScrollNSImageView *>(parentWidget());
}

void listImageViewItem::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_selected = true;
    if (ScrollNSImageView *owner = grid())
        owner->setSelectedItem(this);
    // Tested before the press is recorded, so a press on the badge can become neither a click nor
    // a drag.
    if (m_canDelete && deleteRect().contains(event->position().toPoint())) {
        confirmDelete();
        return;
    }
    m_pressPoint = event->position().toPoint();
    m_pressed = true;
}

void listImageViewItem::mouseMoveEvent(QMouseEvent *event)
{
    if (m_canDelete) {
        const bool entered = deleteRect().contains(event->position().toPoint());
        if (entered != m_deleteEntered) {
            m_deleteEntered = entered;
            QWidget::update();
        }
    }
    if (m_pressed && (event->buttons() & Qt::LeftButton)
        && (event->position().toPoint() - m_pressPoint).manhattanLength() >= QApplication::startDragDistance()) {
        // Cleared before the drag, which runs until the drop, so that a release arriving
        // afterwards is not taken for a click.
        m_pressed = false;
        startDrag();
    }
}

void listImageViewItem::mouseReleaseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || !m_pressed) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    m_pressed = false;
    // The selection lasts only as long as the gesture: it ends here or on each way out of
    // startDrag.
    setSelected(false);
    handOnToImagePanels();
}

void listImageViewItem::leaveEvent(QEvent *event)
{
    if (m_deleteEntered) {
        m_deleteEntered = false;
        QWidget::update();
    }
    QWidget::leaveEvent(event);
}

void listImageViewItem::handOnToImagePanels()
{
    ScrollNSImageView *owner = grid();
    QWidget *start = owner ? static_cast<QWidget *>(owner->enclosingScrollArea()) : nullptr;
    if (!start)
        start = owner;
    // Climbs to the top-level widget, testing the starting widget too. It does not stop at the
    // first match: every panel on the way that takes library images gets the picture.
    for (QWidget *up = start; up; up = up->parentWidget()) {
        auto *panel = dynamic_cast<LibraryImageTargetInterface *>(up);
        if (panel && panel->takesLibraryImages())
            panel->setImage(m_image, m_filePath);
    }
}

void listImageViewItem::startDrag()
{
    if (m_image.isNull()) {
        setSelected(false);
        return;
    }
    QString path = m_filePath;
    if (path.isEmpty()) {
        // A cell without a path hands on a file of its image.
        path = QDir(QStandardPaths::writableLocation(QStandardPaths::TempLocation))
                   .filePath(QUuid::createUuid().toString(QUuid::WithoutBraces) + QStringLiteral(".tiff"));
        QSaveFile file(path);
        // QSaveFile puts the file in place only on commit, so a failed write leaves no partial
        // picture under this path, and the drag is given up.
        if (!file.open(QIODevice::WriteOnly) || !m_image.save(&file, "TIFF") || !file.commit()) {
            setSelected(false);
            return;
        }
    }
    auto *drag = new QDrag(this);
    // The drag takes ownership of the data that dragData allocates.
    drag->setMimeData(dragData(path));
    const qreal longer = std::max(m_image.width(), m_image.height());
    // A 480 × 240 image gives factor 4 and a drag image of 120 × 60; a 60 × 30 one gives 0.5 and
    // is enlarged to the same size. The lower bound of 1 × 1 below matters for thin strips: 1000 ×
    // 2 asks for 120 × 1, not 120 × 0.
    const qreal factor = longer / kDragImageSide;
    drag->setPixmap(QPixmap::fromImage(m_image.scaled(QSizeF(m_image.size() / factor).toSize().expandedTo(QSize(1, 1)),
                                                      Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    drag->setHotSpot(QPoint(0, 0));
    drag->exec(Qt::CopyAction);
    setSelected(false);
}

QMimeData *listImageViewItem::dragData(const QString &path)
{
    auto *data = new QMimeData;
    // Carries the path as UTF-8 text, not the picture, so whoever takes the drop has to read the
    // file itself.
    data->setData(Pasteboard::mimeType(CanvasDrop::kLibraryType), path.toUtf8());
    return data;
}

void listImageViewItem::setCanDelete(bool canDelete)
{
    m_canDelete = canDelete;
    // Without tracking, moves arrive only while a button is held, and the badge's cross could not
    // change colour under a hovering pointer.
    setMouseTracking(canDelete);
    QWidget::update();
}

QString listImageViewItem::deletablePath() const
{
    if (m_filePath.isEmpty())
        return {};
    const QFileInfo info(m_filePath);
    // For a package the target is the whole folder: "/data/Trip/doc" gives "/data/Trip".
    const QString target = isPackageEntryName(info.fileName()) ? info.absolutePath() : info.absoluteFilePath();
    const QString data = LibraryFiles::appDataFolder();
    // When the data folder is unknown, nothing can be deleted. An empty result means refusal, and
    // deleteUserImage then returns false.
    if (data.isEmpty() || !LibraryFiles::isInsideFolder(target, data))
        return {};
    return target;
}

bool listImageViewItem::deleteUserImage()
{
    const QString target = deletablePath();
    // The cell leaves the grid only after the move to the trash has succeeded; if it fails, the
    // cell stays.
    if (target.isEmpty() || !QFile::moveToTrash(target))
        return false;
    if (ScrollNSImageView *owner = grid())
        owner->removeItem(this);
    return true;
}

void listImageViewItem::confirmDelete()
{
    QMessageBox alert(window());
    alert.setIcon(QMessageBox::Warning);
    alert.setText(tr("Please confirm you wish to delete the user image"));
    QPushButton *remove = alert.addButton(tr("Delete"), QMessageBox::DestructiveRole);
    alert.addButton(tr("Cancel"), QMessageBox::RejectRole);
    alert.setWindowModality(Qt::WindowModal);
    alert.exec();
    // Dismissing the box in another way, such as with Escape, does not count as Delete, so the
    // file is kept.
    if (alert.clickedButton() == remove)
        deleteUserImage();
}
