// Images dropped on a drum become the user's own images of its category.
#include "BarabanListView.h"

#include "OneTemplate.h"
#include "RegularFile.h"
#include "SelectedBarabanView.h"
#include "TemplatesManager.h"

#include <QBuffer>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace BarabanCustomImages {
// The data when it decodes as a picture within the drop limits; empty
// otherwise.
QByteArray checkedImage(const QByteArray &data)
{
    // The byte limit is checked before any decoder sees the data.
    if (data.isEmpty() || data.size() > SelectedBarabanView::kMaxDropBytes)
        return {};
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    if (!reader.canRead())
        return {};
    // Asked of the reader without decoding the pixels. The limit holds for each side on its own,
    // so one side too long is enough to refuse the picture.
    const QSize size = reader.size();
    if (size.isValid()
        && (size.width() > SelectedBarabanView::kMaxDropPixels || size.height() > SelectedBarabanView::kMaxDropPixels))
        return {};
    return data;
}

QByteArray checkedFile(const QString &path)
{
    const QFileInfo info(path);
    // The size on disk is checked before reading, and the read gets the same limit in case the
    // file changes in between.
    if (!info.isFile() || info.size() > SelectedBarabanView::kMaxDropBytes)
        return {};
    const std::optional<QByteArray> bytes = RegularFile::read(path, SelectedBarabanView::kMaxDropBytes);
    return bytes ? checkedImage(*bytes) : QByteArray();
}

// A title safe for a package name: letters, digits, spaces, '-' and '_'.
QString safeTitle(const QString &name)
{
    QString title;
    // The name is cut to 64 characters first, then each other character becomes an underscore:
    // "my.photo" gives "my_photo". Letters of any script stay.
    for (const QChar c : name.left(64))
        title.append(c.isLetterOrNumber() || c == QLatin1Char(' ') || c == QLatin1Char('-') ? c : QLatin1Char('_'));
    title = title.trimmed();
    return title.isEmpty() || title.startsWith(QLatin1Char('.')) ? QStringLiteral("Image") : title;
}
} // namespace BarabanCustomImages

QString BarabanListView::addCustomImages(TemplatesManagerInterface *library, const QString &category,
                                         const QStringList &files, const QByteArray &data)
{
    using namespace BarabanCustomImages;
    auto *manager = dynamic_cast<TemplatesManager *>(library);
    if (!manager)
        return QString();
    QList<std::pair<QString, QByteArray>> images;
    // Dropped bytes go ahead of the files and have no name of their own. Refused pictures are
    // skipped without stopping the rest.
    if (!data.isEmpty()) {
        if (const QByteArray image = checkedImage(data); !image.isEmpty())
            images.append({QStringLiteral("Image"), image});
    }
    for (const QString &file : files)
        if (const QByteArray image = checkedFile(file); !image.isEmpty())
            images.append({safeTitle(QFileInfo(file).completeBaseName()), image});
    QString saved;
    for (const auto &[title, image] : images) {
        // The manager's one saved template serves every round, so it is cleared before the next
        // title is set.
        manager->clearSavedTmplData();
        manager->savedTmpl()->addTitle(title);
        if (manager->addTemplateCustom2(image, category, false))
            saved = manager->savedTmpl()->filePath();
    }
    // The library is read again once for the whole drop, and only if something was saved. The
    // answer is the path of the last picture accepted: with the second of three refused, it is the
    // third's.
    if (!saved.isEmpty())
        manager->readTemplates();
    return saved;
}
