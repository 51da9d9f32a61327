#include "Pasteboard.h"

#include "ImageCodec.h"

#include <QClipboard>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMimeData>
#include <QRegularExpression>
#include <QUrl>

namespace {
QClipboard *clipboard()
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance()))
        return nullptr;
    return QGuiApplication::clipboard();
}

const QMimeData *clipboardData()
{
    QClipboard *board = clipboard();
    return board ? board->mimeData() : nullptr;
}

// The types the last declaration named; data for others is refused.
QStringList &declaredTypes()
{
    static QStringList types;
    return types;
}

// The local files the clipboard names (a file manager's copy).
QStringList copiedFiles(const QMimeData &data)
{
    QStringList files;
    if (!data.hasUrls())
        return files;
    for (const QUrl &url : data.urls()) {
        // Regular files only: a device or a pipe never ends.
        if (url.isLocalFile() && QFileInfo(url.toLocalFile()).isFile())
            files.append(url.toLocalFile());
    }
    return files;
}

// The pictures among the copied files, each read within the codecs' limits.
QList<QImage> copiedPictures(const QMimeData &data)
{
    QList<QImage> images;
    for (const QString &file : copiedFiles(data)) {
        const QImage image = ImageCodec::decode(ImageCodec::readFileData(file));
        if (!image.isNull())
            images.append(image);
    }
    return images;
}

bool isPictureFormat(const QString &format)
{
    return format.startsWith(QLatin1String("image/"));
}
} // namespace

QString Pasteboard::mimeType(const QString &pasteboardType)
{
    static const QRegularExpression others(QStringLiteral("[^a-z0-9]+"));
    QString name = pasteboardType.toLower();
    name.replace(others, QStringLiteral("-"));
    while (name.startsWith(QLatin1Char('-')))
        name.remove(0, 1);
    while (name.endsWith(QLatin1Char('-')))
        name.chop(1);
    return QStringLiteral("application/x-") + name;
}

bool Pasteboard::declareTypes(const QStringList &pasteboardTypes)
{
    QClipboard *board = clipboard();
    if (!board)
        return false;
    declaredTypes() = pasteboardTypes;
    board->setMimeData(new QMimeData);
    return true;
}

bool Pasteboard::setData(const QByteArray &data, const QString &pasteboardType)
{
    QClipboard *board = clipboard();
    if (!board || !declaredTypes().contains(pasteboardType))
        return false;
    auto *next = new QMimeData;
    if (const QMimeData *current = board->mimeData()) {
        for (const QString &format : current->formats())
            next->setData(format, current->data(format));
    }
    next->setData(mimeType(pasteboardType), data);
    board->setMimeData(next);
    return true;
}

bool Pasteboard::availableType(const QString &pasteboardType)
{
    const QMimeData *data = clipboardData();
    return data && data->hasFormat(mimeType(pasteboardType));
}

std::optional<QByteArray> Pasteboard::dataForType(const QString &pasteboardType, qsizetype maximumSize)
{
    const QMimeData *data = clipboardData();
    const QString format = mimeType(pasteboardType);
    if (!data || !data->hasFormat(format))
        return std::nullopt;
    QByteArray bytes = data->data(format);
    if (bytes.size() > maximumSize)
        return std::nullopt;
    return bytes;
}

bool Pasteboard::hasImages()
{
    const QMimeData *data = clipboardData();
    if (!data)
        return false;
    if (data->hasImage())
        return true;
    for (const QString &format : data->formats()) {
        if (isPictureFormat(format))
            return true;
    }
    return !copiedPictures(*data).isEmpty();
}

std::optional<QList<QImage>> Pasteboard::readImages()
{
    const QMimeData *data = clipboardData();
    if (!data)
        return std::nullopt;
    QList<QImage> images = copiedPictures(*data);
    if (!images.isEmpty())
        return images;
    // Encoded picture data is decoded here, so that its size is checked
    // before any pixel is made; a bitmap handed over in process is taken as
    // it is. The formats are one picture in several encodings: the first
    // that decodes is taken.
    bool encoded = false;
    for (const QString &format : data->formats()) {
        if (!isPictureFormat(format))
            continue;
        encoded = true;
        const QImage image = ImageCodec::decode(data->data(format));
        if (!image.isNull()) {
            images.append(image);
            return images;
        }
    }
    if (!encoded && data->hasImage()) {
        const QImage image = qvariant_cast<QImage>(data->imageData());
        if (!image.isNull())
            images.append(image);
    }
    return images;
}

std::optional<QString> Pasteboard::readString()
{
    const QMimeData *data = clipboardData();
    if (!data || !data->hasText())
        return std::nullopt;
    return data->text();
}
