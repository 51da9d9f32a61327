/*
 * Batch tools that rewrite library packages in place. Each library-wide function takes its list
 * from packagesOf and applies a one-package step, whose result it ignores, so one failure does not
 * stop the walk. Steps that change the document end in storeCompressedDocument, which goes through
 * updatePackage to replace the "doc" entry with a compressed "docz"; previews of templates and
 * shapes use updatePackage directly. The clip-art steps share clipartFilePath, so reading back
 * finds the file that was sent out.
 */
#include "LibraryMaintenance.h"

#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "Compression.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "GlobalFun.h"
#include "ImageCodec.h"
#include "LabelElement.h"
#include "LayerItem.h"
#include "LibraryFiles.h"
#include "LibraryPreviewMaker.h"
#include "MainQueue.h"
#include "OneTemplate.h"
#include "PackageContent.h"
#include "PackageFormat.h"
#include "PackageKind.h"
#include "QarUtils.h"
#include "QarWrapper.h"
#include "Resources.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFileInfo>

namespace {
// The long texts ("TITLE LIST" to "LIST TEXT") whose overflow is cut.
constexpr qint64 kFirstLongTextType = 4;
constexpr qint64 kLastLongTextType = 8;
// The label types the DVD insert is made from and made as.
constexpr qint64 kDvdTrayInsertOutside = 17;
constexpr qint64 kDvdInsert = 13;
// Looked up by name in addDVDInsert; when no product is found, a template without an insert is
// skipped.
const QString kDvdInsertProduct = QStringLiteral("Avery Stomper 98173 DVD Jewel Case Insert");
const QString kClipartFolder = QStringLiteral("/Clipparts/");
const QString kPdfExtension = QStringLiteral("pdf");

// Writes the entries into the package at the path and removes the others
// named; the other entries stay. False when nothing could be written.
bool updatePackage(const QString &path, const QString &entry, const QByteArray &data, const QString &removed)
{
    // Empty data is refused here, so callers can pass on the result of a failed rendering or
    // compression without testing it first.
    if (path.isEmpty() || data.isEmpty())
        return false;
    const std::unique_ptr<QarWrapper> package = QarWrapper::initWithPath(path);
    // The new entry goes in before the old one is removed, and a failure here returns before write
    // is called.
    if (!package->getRoot() || !package->addData(data, entry))
        return false;
    if (!removed.isEmpty())
        package->removeKey(removed);
    return package->write();
}

bool storeCompressedDocument(OneTemplate &package, const QByteArray &compressed)
{
    // The paths held by the package object change after a successful write; on failure they still
    // name the entries it had before.
    if (!updatePackage(package.filePath(), PackageFormat::kDocz, compressed, PackageFormat::kDoc))
        return false;
    package.setDocPath(QString());
    package.setDoczPath(package.filePath() + QLatin1Char('/') + PackageFormat::kDocz);
    return true;
}

// Visits a frame before its subframes, at every depth, and passes over null frames.
void forEachFrame(const QList<BaseFrame::Ptr> &frames, const std::function<void(BaseFrame &)> &visit)
{
    for (const BaseFrame::Ptr &frame : frames) {
        if (!frame)
            continue;
        visit(*frame);
        forEachFrame(frame->subFrames(), visit);
    }
}

// Cuts the text that does not fit when the frame's container is the last of
// its chain; true when something was cut.
bool trimOverflow(BaseFrame &frame)
{
    const BaseFrameTextView *view = frame.getTextView();
    if (!view || !view->layoutManager() || !view->textContainer())
        return false;
    const std::shared_ptr<LayoutManager> &layout = view->layoutManager();
    const std::shared_ptr<AttributedString> text = layout->textStorage();
    // Text that does not fit an earlier container flows on into the next one, so it is lost to
    // view just at the last container. Cutting at any other would delete text that is still shown
    // further on.
    if (!text || text->length() == 0 || layout->textContainers().isEmpty()
        || layout->textContainers().last() != view->textContainer())
        return false;
    const LayoutManager::Range laidOut = layout->glyphRangeForTextContainer(view->textContainer().get());
    // With 120 characters and a last container holding 50 to 90, end is 90 and the 30 characters
    // from there on are deleted. A range that reaches the end of the text leaves nothing to cut.
    if (laidOut.length == text->length() || laidOut.end() >= text->length())
        return false;
    const int end = laidOut.end();
    // The lambda holds text by reference, so the deletion has to be finished before this function
    // goes on.
    MainQueue::dispatchSync([&text, end] { text->deleteCharacters(end, text->length() - end); });
    // The layout was computed for the longer text and must be made again.
    layout->invalidateLayout();
    return true;
}

// A missing library gives an empty list, which makes the library-wide tools do nothing.
QList<OneTemplate::Ptr> packagesOf(qint64 which)
{
    const std::shared_ptr<TemplatesManager> shared = LibraryMaintenance::library(which);
    return shared ? shared->mainList() : QList<OneTemplate::Ptr>();
}

bool isOfKind(OneTemplate &package, const PackageKind &kind)
{
    return package.getTemplateType() == kind.type;
}
} // namespace

std::shared_ptr<TemplatesManager> LibraryMaintenance::library(qint64 which)
{
    // Gives null when the installed manager is not a TemplatesManager.
    return std::dynamic_pointer_cast<TemplatesManager>(which == 1 ? GlobalFun::tmplManger()
                                                                  : GlobalFun::imageManger());
}

// ---- text frames

int LibraryMaintenance::trimTextFrames(DocElement &content)
{
    int cut = 0;
    for (const DocElement::DesignItemPtr &item : content.getDesignItems()) {
        forEachFrame(item->getFramesArray(), [&cut](BaseFrame &frame) {
            frame.setTemplate1(true);
            const qint64 textType = frame.getTextType();
            // trimOverflow stands last because it edits the text; the tests before it keep short
            // texts and frames that are not text frames untouched.
            if (frame.getFrameType() == BaseFrame::Text && textType >= kFirstLongTextType
                && textType <= kLastLongTextType && trimOverflow(frame))
                ++cut;
        });
    }
    return cut;
}

bool LibraryMaintenance::trimTextFrames(OneTemplate &package)
{
    const std::optional<PlistValue> dictionary = PackageContent::dictionaryOf(package);
    if (!dictionary)
        return false;
    const std::shared_ptr<DocElement> content = PackageContent::load(*dictionary);
    // The count is ignored on purpose of storing: even with no text cut, the frames have been
    // marked as template frames and the document must be saved.
    trimTextFrames(*content);
    return storeCompressedDocument(package, PackageContent::compressedDocumentData(*content));
}

void LibraryMaintenance::optimizeTmplTextFrames()
{
    for (const OneTemplate::Ptr &package : packagesOf(1))
        if (isOfKind(*package, PackageKind::templates()))
            trimTextFrames(*package);
}

// ---- main previews in the packages

bool LibraryMaintenance::writeMainPreview(OneTemplate &package)
{
    // A package that already has a preview is left alone, so running the tool again does not
    // render it anew.
    if (!package.previewPath().isEmpty())
        return false;
    const QString type = package.getTemplateType();
    // Image packages make their preview through their own method and never reach updatePackage
    // below.
    if (type == PackageKind::images().type)
        return bool(package.makePreviewImageFromDocPath());
    // Stays empty when the document cannot be read, has no main design item or the type is none of
    // those handled; updatePackage then refuses it and the result is false.
    QByteArray preview;
    if (type == PackageKind::templates().type) {
        const std::optional<PlistValue> dictionary = PackageContent::dictionaryOf(package);
        const std::shared_ptr<DocElement> content = dictionary ? PackageContent::load(*dictionary) : nullptr;
        if (DesignItem *main = content ? PackageContent::mainDesignItem(*content) : nullptr) {
            // Has to come before the rendering, so that the preview shows the document with its
            // parameters applied.
            content->applyTemplateParameters();
            preview = LibraryPreviewMaker::designItemPreviewData(*main, true);
        }
    } else if (type == PackageKind::shapes().type) {
        preview = LibraryPreviewMaker::shapePreviewData(package);
    }
    if (!updatePackage(package.filePath(), PackageFormat::kPreview, preview, QString()))
        return false;
    package.setPreviewPath(package.filePath() + QLatin1Char('/') + PackageFormat::kPreview);
    return true;
}

void LibraryMaintenance::optimizeCreatePreview(qint64 which)
{
    for (const OneTemplate::Ptr &package : packagesOf(which))
        writeMainPreview(*package);
}

// ---- compressed document entries

bool LibraryMaintenance::createZip(OneTemplate &package)
{
    if (!package.doczPath().isEmpty())
        return false;
    const QByteArray data = package.getDocData();
    // The data is tested before compression because a gzip stream of nothing still has a header,
    // and updatePackage sees just the compressed bytes.
    return !data.isEmpty() && storeCompressedDocument(package, Compression::gzipDeflate(data));
}

void LibraryMaintenance::optimizeCreateZip(qint64 which)
{
    for (const OneTemplate::Ptr &package : packagesOf(which))
        createZip(*package);
}

// ---- DVD inserts

bool LibraryMaintenance::addDVDInsert(OneTemplate &package)
{
    // The edits below are made on a document loaded for this call, so each early return leaves the
    // package as it was.
    const std::shared_ptr<DocElement> content = DocElement::loadDocElementFromData(package.getDocData());
    if (!content)
        return false;
    DesignItem *tray = content->getDesignItemBySID(DesignElement::getSID(kDvdTrayInsertOutside));
    if (!tray)
        return false;
    const qint64 layers = tray->getLayersArrayCount();
    DesignItem *insert = content->getDesignItemBySID(DesignElement::getSID(kDvdInsert));
    qint64 first = 0;
    qint64 existing = 0;
    if (insert) {
        existing = insert->getLayersArrayCount();
        // Equal layer counts are taken to mean that the insert is already complete, which keeps a
        // second run from copying the frames again.
        if (existing == layers)
            return false;
        // An insert with 2 layers beside a tray with 5 gets layers 2 to 4 added and filled, while
        // its layers 0 and 1 keep their content.
        first = existing;
    } else {
        const LabelElement::ConstPtr product = LabelElement::findLabelElementByName(kDvdInsertProduct);
        const DesignElement::Ptr shape = product ? product->getDesignElementByIndex(0, true) : nullptr;
        if (!shape)
            return false;
        content->addLabelElement2(product.get());
        insert = content->addDesignElement2(shape.get());
        if (!insert)
            return false;
        insert->autoRotateDesignElement();
        // Counted after creation, since a new insert may come with layers of its own. If it has 1
        // and the tray 5, layers 1 to 4 are added, but frames are copied for 0 to 4 because first
        // is still 0.
        existing = insert->getLayersArrayCount();
    }
    for (qint64 i = existing; i < layers; ++i)
        insert->addLayerName(tray->getLayerByIndex(i)->getName(), true);
    for (qint64 j = first; j < layers; ++j) {
        // The copy works through the selection, so the order matters: the item, then its layer,
        // then the frames of that layer, and only then the data. The insert is selected the same
        // way before pasting.
        content->setSelectedDesignItem(tray);
        tray->setSelectedLayerByIndex(j);
        tray->selectAllSelectedLayerFrames();
        const QByteArray frames = tray->getDataFromSelectedFrame(false, false);
        content->setSelectedDesignItem(insert);
        insert->setSelectedLayerByIndex(j);
        insert->setLayerVisibleByIndex(j, true);
        // An empty tray layer or a failed paste skips this layer alone; the layer itself stays in
        // the insert, already made visible.
        if (frames.isEmpty() || !insert->addDataToSelectedFrame(frames, -1, QPointF(0, 0)))
            continue;
        // Reached just when copying starts at layer 0, as for a new insert; layers added to an
        // insert that had some are not resized.
        if (j == 0)
            insert->resizeSelectedFramesToDesignElementAll();
    }
    return storeCompressedDocument(package, PackageContent::compressedDocumentData(*content));
}

void LibraryMaintenance::optimizeAdd_DVDInsert()
{
    for (const OneTemplate::Ptr &package : packagesOf(1))
        if (isOfKind(*package, PackageKind::templates()))
            addDVDInsert(*package);
}

// ---- clip-art exchange

QString LibraryMaintenance::clipartFilePath(const OneTemplate &package)
{
    // With resources in "/opt/app", the package "/opt/app/Data/Sea/Wave.x" gives
    // "Clipparts/Data/Sea/Wave.pdf" in the home folder. A package outside the resources keeps its
    // whole path below "Clipparts". cleanPath removes the doubled slash where the parts meet.
    QString path = package.filePath();
    if (const QString resources = Resources::folder(); !resources.isEmpty())
        path.remove(resources);
    const QFileInfo file(path);
    // completeBaseName drops the last extension, so "Wave.2.x" gives "Wave.2"; for a name such as
    // ".x" it is empty and the full file name is used instead.
    const QString name = file.completeBaseName().isEmpty() ? file.fileName() : file.completeBaseName();
    return QDir::cleanPath(QDir::homePath() + kClipartFolder + file.path() + QLatin1Char('/') + name
                           + QLatin1Char('.') + kPdfExtension);
}

bool LibraryMaintenance::extractClipart(const OneTemplate &package)
{
    const QByteArray data = package.getDocData();
    if (data.isEmpty())
        return false;
    const QString file = clipartFilePath(package);
    QarUtils::createFolderForFilePath(file);
    return LibraryFiles::writeAtomically(file, data);
}

bool LibraryMaintenance::insertClipart(OneTemplate &package)
{
    const QString file = clipartFilePath(package);
    // A package with no exchange file is left unchanged, so a partial set of files can be read
    // back.
    if (!QFileInfo::exists(file))
        return false;
    QByteArray data = ImageCodec::readFileData(file);
    if (data.isEmpty())
        return false;
    DocElement::parseImageData(data);
    return storeCompressedDocument(package, Compression::gzipDeflate(data));
}

void LibraryMaintenance::optimizeExtractClipparts()
{
    for (const OneTemplate::Ptr &package : packagesOf(0))
        if (isOfKind(*package, PackageKind::images()))
            extractClipart(*package);
}

// Needs the files at the paths optimizeExtractClipparts writes to; it replaces the document of
// each image package whose file is found there.
void LibraryMaintenance::optimizeInsertClipparts()
{
    for (const OneTemplate::Ptr &package : packagesOf(0))
        if (isOfKind(*package, PackageKind::images()))
            insertClipart(*package);
}
