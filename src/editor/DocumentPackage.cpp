/*
 * Turns the document's content into a package on disk and back. Writing builds a property list,
 * compresses it, adds a preview picture and hands the finished package to an atomic write. Reading
 * runs the other way and checks size, format and frame count before the current content is
 * cleared, so refused data leaves the open design as it was. Failures come back as an empty result
 * or false, with a sentence for the user in the optional error string.
 */
#include "Document.h"

#include "Compression.h"
#include "DesignItem.h"
#include "FileNodeReader.h"
#include "FileNodeWriter.h"
#include "FormatType.h"
#include "PlistSerialization.h"
#include "QarWrapper.h"
#include "workView.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <cerrno>
#include <sys/stat.h>

namespace {
const QString kContentKey = QStringLiteral("DocElement");

// The most document data a package holds: what the property-list reader
// takes. Opening inflates the entry no further than that, and a document is
// written only when its data is no larger (see dataOfType). The package, with
// the entry compressed plus its preview, stays within what is read of it.
constexpr qint64 kMaxDocumentData = PlistSerialization::maximumDataSize;
// These limits belong to other classes. If one of them drops too low for the largest document, the
// build stops here, instead of documents being saved that can't be opened again.
static_assert(kMaxDocumentData <= Compression::kDefaultMaxInflatedSize);
static_assert(2 * kMaxDocumentData <= FileNodeReader::Limits{}.maxTotalBytes);

qint64 sizeInMegabytes(qint64 bytes)
{
    // Rounds up, so small sizes never read as 0 MB: 1 byte and 1048576 bytes both give 1, 1048577
    // bytes give 2.
    return (bytes + (1 << 20) - 1) >> 20;
}

// Callers that don't want the reason pass null, so messages are set through here and not by
// writing to the pointer directly.
void setError(QString *error, const QString &text)
{
    if (error)
        *error = text;
}

// One text covers both causes because a failed inflation returns just an empty optional, which
// doesn't tell damage from excess size.
QString damagedDataText()
{
    return QCoreApplication::translate("Document", "Its document data is damaged, or larger than the %1 MB a "
                                                   "document can hold.")
        .arg(sizeInMegabytes(kMaxDocumentData));
}
} // namespace

// ---- the top dictionary

PlistDictionary Document::writeDictionary() const
{
    return _docElement->getDocumentProperties();
}

// Replaces the content with what the top dictionary holds. The result is empty only when top is no
// dictionary; a dictionary without a content dictionary leaves the design and the undo list alone,
// but still marks the document unchanged and is returned.
std::optional<PlistDictionary> Document::readDictionary(const PlistValue &top, bool isTemplate)
{
    if (!top.isDictionary())
        return std::nullopt;
    const PlistDictionary &dict = top.toDictionary();
    const PlistValue content = dict.value(kContentKey);
    if (content.isDictionary()) {
        // The old selection is dropped while its design item still exists, before the content is
        // cleared below.
        if (DesignItem *item = _docElement->curDesignItem()) {
            _docElement->refreshMode(true);
            item->unselectSelectedFrames(std::nullopt);
            _docElement->refreshMode(false);
        }
        // Recorded actions belong to the content about to go, so they are removed before it is.
        undoManager()->removeAllActions();
        _docElement->clearControllers();
        _docElement->clearDocElement();
        if (isTemplate) {
            // Only the design items of the document's project format.
            PlistArray names;
            for (const QString &name : getCurrentFormatType().de())
                names.append(PlistValue(name));
            PlistDictionary filter;
            filter.insert(QStringLiteral("di_names"), names);
            // The filter is in force for this one load. Clearing it afterwards keeps later loads
            // from losing the design items of other formats.
            _docElement->setFilter(filter);
            _docElement->loadProperties(content);
            _docElement->setFilter(std::nullopt);
        } else {
            _docElement->loadProperties(content);
        }
        // Anything recorded during loading goes too, so the user can't undo the document's own
        // opening.
        undoManager()->removeAllActions();
    }
    _docElement->setDirty(false);
    return dict;
}

FormatType Document::getCurrentFormatType() const
{
    // Without a project name the format is looked up with an empty name.
    const std::optional<QString> project = _docElement->getDocName(DocElement::kProjectName);
    return FormatType::getFormatType(project.value_or(QString()));
}

// ---- reading

std::optional<PlistValue> Document::parseDocumentData(const QByteArray &data, QString *error) const
{
    if (data.isEmpty()) {
        setError(error, tr("Its document data is empty."));
        return std::nullopt;
    }
    bool ok = false;
    PlistValue top = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok) {
        setError(error, tr("Its document data is not a property list."));
        return std::nullopt;
    }
    if (!top.isDictionary()) {
        setError(error, tr("Its document data holds no dictionary."));
        return std::nullopt;
    }
    // Exactly kMaxFrames frames are accepted; one more is refused.
    if (DocElement::framesInProperties(top.value(kContentKey), DocElement::kMaxFrames) > DocElement::kMaxFrames) {
        setError(error, tr("It holds more than the %L1 frames a document can hold.").arg(DocElement::kMaxFrames));
        return std::nullopt;
    }
    return top;
}

bool Document::loadTopDictionary(const PlistValue &top, QString *error)
{
    // Documents are read without the template filter, so design items outside the current project
    // format are kept.
    if (readDictionary(top, false))
        return true;
    setError(error, tr("Its document data holds no dictionary."));
    return false;
}

bool Document::readFromFileWrapper(const std::shared_ptr<FileNode> &package, const QString &, QString *error)
{
    if (!package || !package->isDirectory()) {
        setError(error, tr("It is not a document package."));
        return false;
    }
    auto reader = QarWrapper::initWithFileWrapper(package);
    QByteArray data;
    // The uncompressed entry wins when a package holds both. Packages written here hold only the
    // compressed one.
    if (reader->isExistFile(kDocEntry)) {
        data = reader->readData(kDocEntry);
    } else if (reader->isExistFile(kDoczEntry)) {
        const QByteArray compressed = reader->readData(kDoczEntry);
        const std::optional<QByteArray> inflated = Compression::gzipInflatePropertyList(compressed);
        if (!inflated) {
            setError(error, damagedDataText());
            return false;
        }
        data = *inflated;
    } else {
        setError(error, tr("It holds no document data."));
        return false;
    }
    // Everything is checked before the content is touched.
    std::optional<PlistValue> top = parseDocumentData(data, error);
    // The tree must be loaded before it is moved from in the next step.
    if (!top || !loadTopDictionary(*top, error))
        return false;
    keepUntilPainted(std::move(*top));
    return true;
}

// Holds the parsed tree beyond the read. With no canvas yet, it stays until
// releaseReadTreeAfterPaint is called again once there is one.
void Document::keepUntilPainted(PlistValue &&tree)
{
    m_readTree = std::move(tree);
    if (_workview)
        releaseReadTreeAfterPaint();
}

void Document::releaseReadTreeAfterPaint()
{
    if (m_readTree.isNull() || !_workview)
        return;
    // The document may be gone when the paint comes, so the callback holds a QPointer and tests it
    // instead of relying on this.
    _workview->afterNextPaint([self = QPointer<Document>(this)] {
        if (self)
            self->m_readTree = PlistValue();
    });
}

bool Document::readFromURL(const QString &path, QString *error)
{
    struct stat st;
    // stat follows symbolic links, so a link to a package folder passes the directory test below.
    if (::stat(QFile::encodeName(path).constData(), &st) != 0) {
        // A folder on the way that may not be entered refuses, as an
        // unreadable package does; only a missing one means it is not there.
        const int code = errno;
        setError(error, code == ENOENT || code == ENOTDIR ? tr("It does not exist.")
                                                          : FileError::fromCode(code).description);
        return false;
    }
    if (!S_ISDIR(st.st_mode)) {
        setError(error, tr("It is not a document package."));
        return false;
    }
    FileNodeWriter::removeLeftovers(path);
    FileError fileError;
    const std::shared_ptr<FileNode> package = FileNodeReader::read(path, &fileError);
    if (!package) {
        setError(error, fileError.description);
        return false;
    }
    return readFromFileWrapper(package, kExtension, error);
}

// Takes the bare compressed data that dataOfType produces, with no package around it. Unlike the
// package route it asks for the canvas redraw itself and doesn't keep the parsed tree.
bool Document::readFromData(const QByteArray &data, const QString &, QString *error)
{
    const std::optional<QByteArray> inflated = Compression::gzipInflatePropertyList(data);
    if (!inflated) {
        setError(error, damagedDataText());
        return false;
    }
    const std::optional<PlistValue> top = parseDocumentData(*inflated, error);
    if (!top || !loadTopDictionary(*top, error))
        return false;
    _docElement->refreshWorkView();
    return true;
}

// ---- writing

QByteArray Document::dataOfType(const QString &, QString *error) const
{
    // An empty array is this method's sign of failure, and fileWrapperOfType relies on it.
    const QByteArray plist =
        PlistSerialization::dataFromPropertyList(writeDictionary(), PlistSerialization::Format::Binary);
    // What could not be opened again is not written at all.
    if (plist.size() > kMaxDocumentData) {
        setError(error, tr("The document is too large: its data would take %1 MB, more than the %2 MB a document "
                           "can hold. Use smaller pictures in it.")
                            .arg(sizeInMegabytes(plist.size()))
                            .arg(sizeInMegabytes(kMaxDocumentData)));
        return QByteArray();
    }
    // An empty property list is not compressed, because even a gzip stream of nothing has a header
    // and trailer and would pass for success.
    const QByteArray compressed = plist.isEmpty() ? QByteArray() : Compression::gzipDeflate(plist);
    if (compressed.isEmpty())
        setError(error, tr("The document could not be encoded."));
    return compressed;
}

std::shared_ptr<FileNode> Document::fileWrapperOfType(const QString &type, QString *error)
{
    const QByteArray docz = dataOfType(type, error);
    if (docz.isEmpty())
        return nullptr;
    auto package = QarWrapper::initDirectoryWithFileWrappers({});
    package->addData(docz, kDoczEntry);
    // A design item that renders no picture leaves the preview out.
    if (DesignItem *item = _docElement->curDesignItem())
        if (const QByteArray preview = item->createPreviewJpg2000ImageData(); !preview.isEmpty())
            package->addData(preview, kPreviewEntry);
    return package->getRoot();
}

bool Document::writeToURL(const QString &path, QString *error)
{
    // The whole package is built in memory first, so a document that can't be encoded or is too
    // large leaves the file at path untouched.
    const std::shared_ptr<FileNode> package = fileWrapperOfType(kExtension, error);
    if (!package)
        return false;
    FileError fileError;
    if (!FileNodeWriter::writeAtomically(*package, QDir::cleanPath(path), &fileError)) {
        setError(error, fileError.description);
        return false;
    }
    // Only now is what the content holds stored for good.
    _docElement->savedSuccessfully();
    return true;
}

// ---- revert

bool Document::revertToContentsOfURL(const QString &path, const QString &, QString *error)
{
    if (!readDocumentAt(path, error))
        return false;
    // An untitled document with no design started stays on its current step.
    if (!fileName().isEmpty() || _docElement->inited())
        showEditorStep();
    return true;
}
