/*
 * Holds one picture that the user can choose, drop or replace by keyboard. Files and dropped image
 * data both end in take(), which either stores the picture and emits imageChanged() or emits
 * loadFailed() and keeps the old one. setImage() is the silent way in for code.
 */
#include "ImageWell.h"

#include "MyImage.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QImageReader>
#include <QKeyEvent>
#include <QMimeData>
#include <QPainter>
#include <QStandardPaths>

ImageWell::ImageWell(QWidget *parent)
    : QFrame(parent)
{
    setFrameStyle(QFrame::StyledPanel | QFrame::Sunken);
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    setMinimumSize(64, 64);
}

ImageWell::~ImageWell() = default;

void ImageWell::setImage(const std::shared_ptr<MyImage> &image)
{
    // An invalid image is stored as null, so painting needs to test only for null.
    m_image = image && image->isValid() ? image : nullptr;
    update();
}

bool ImageWell::take(const std::shared_ptr<MyImage> &image, const QString &what)
{
    if (!image || !image->isValid()) {
        emit loadFailed(what);
        return false;
    }
    setImage(image);
    emit imageChanged();
    return true;
}

bool ImageWell::loadFile(const QString &path)
{
    // An empty path counts as a failed load and reports an empty name; otherwise the failure
    // carries the file name without its folder.
    return take(path.isEmpty() ? nullptr : MyImage::initWithContentsOfFile(path), QFileInfo(path).fileName());
}

void ImageWell::chooseFile()
{
    QStringList patterns;
    const QList<QByteArray> formats = QImageReader::supportedImageFormats();
    // Builds the filter from the formats Qt can read here, such as "*.png *.jpg".
    for (const QByteArray &format : formats)
        patterns << QStringLiteral("*.") + QString::fromLatin1(format);
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::PicturesLocation);
    const QString path = QFileDialog::getOpenFileName(this, tr("Choose an Image"), folder,
                                                      tr("Images (%1)").arg(patterns.join(QLatin1Char(' '))));
    // Cancelling gives an empty path, which must not reach loadFile() or it would be reported as a
    // failure.
    if (!path.isEmpty())
        loadFile(path);
}

void ImageWell::paintEvent(QPaintEvent *event)
{
    QFrame::paintEvent(event);
    if (!m_image)
        return;
    const QRect area = contentsRect().adjusted(4, 4, -4, -4);
    const QImage picture = m_image->image();
    QSize size = picture.size();
    // Keeps the proportions and also enlarges small pictures: 200x100 in an area of 100x100
    // becomes 100x50, and 20x10 does too.
    size.scale(area.size(), Qt::KeepAspectRatio);
    QRect target(QPoint(), size);
    target.moveCenter(area.center());
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, picture);
}

void ImageWell::mouseDoubleClickEvent(QMouseEvent *)
{
    chooseFile();
}

void ImageWell::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || event->key() == Qt::Key_Space) {
        // Accepting stops the key from travelling up to a dialog, where Return would press the
        // default button.
        event->accept();
        chooseFile();
        return;
    }
    QFrame::keyPressEvent(event);
}

void ImageWell::dragEnterEvent(QDragEnterEvent *event)
{
    const QMimeData *mime = event->mimeData();
    // Only the first URL counts, here and in dropEvent(), so the two must agree on what is
    // welcome.
    const bool localFile = mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().constFirst().isLocalFile();
    if (localFile || mime->hasImage())
        event->acceptProposedAction();
}

void ImageWell::dropEvent(QDropEvent *event)
{
    const QMimeData *mime = event->mimeData();
    bool taken = false;
    // A local file goes before raw image data. If that file fails to load, the image data is not
    // tried.
    if (mime->hasUrls() && !mime->urls().isEmpty() && mime->urls().constFirst().isLocalFile())
        taken = loadFile(mime->urls().constFirst().toLocalFile());
    else if (mime->hasImage())
        taken = take(MyImage::initWithTImage(qvariant_cast<QImage>(mime->imageData())), QString());
    // A picture that cannot be read is refused, so the source keeps it.
    if (taken)
        event->acceptProposedAction();
    else
        event->ignore();
}
