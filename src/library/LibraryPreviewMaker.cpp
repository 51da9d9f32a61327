/*
 * Makes the missing previews of library packages and stores them through the package.
 * createPreview chooses the way by the package's type; createPreviewAtPath first turns a path into
 * a package and then goes the same way. Each way looks for an existing preview before it reads or
 * draws. Templates and shapes are drawn from a fresh content, so the caller's content only
 * receives the note that a preview was made. The optimize methods hand over to LibraryMaintenance.
 */
#include "LibraryPreviewMaker.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "LibraryMaintenance.h"
#include "OneTemplate.h"
#include "PackageContent.h"
#include "PackageKind.h"

#include <QDir>

namespace {
// The label type whose preview also serves as the template's main preview.
constexpr qint64 kCoverType = 1;
} // namespace

// The package has to be a OneTemplate: null, another implementation of the interface or a type
// outside the three gives false.
bool LibraryPreviewMaker::createPreview(DocElement &content, OneTemplateInterface *candidate)
{
    auto *package = dynamic_cast<OneTemplate *>(candidate);
    if (!package)
        return false;
    const QString type = package->getTemplateType();
    if (type == PackageKind::templates().type)
        return templatePreviews(content, *package);
    if (type == PackageKind::shapes().type)
        return shapePreview(content, *package);
    if (type == PackageKind::images().type)
        return imagePreview(content, *package);
    return false;
}

bool LibraryPreviewMaker::createPreviewAtPath(DocElement &content, const QString &packagePath)
{
    // An empty path would equal the path of a package at hand that has none.
    if (packagePath.isEmpty())
        return false;
    // The package at hand is used itself when it lies at the path, so the preview is added to the
    // object already in use and not to a second one. Cleaning makes spellings such as a//b and a/b
    // equal.
    OneTemplate *atHand = OneTemplate::packageAtHand();
    if (atHand
        && (atHand->filePath() == packagePath || QDir::cleanPath(atHand->filePath()) == QDir::cleanPath(packagePath)))
        return createPreview(content, atHand);
    const OneTemplate::Ptr package = OneTemplate::initWithPath(packagePath);
    return createPreview(content, package.get());
}

QByteArray LibraryPreviewMaker::designItemPreviewData(DesignItem &item, bool outline)
{
    item.setPreviewDEOutline(outline);
    return item.createPreviewJpg2000ImageData();
}

bool LibraryPreviewMaker::templatePreviews(DocElement &content, OneTemplate &package)
{
    // Without a filter every named item counts; with one, only the items whose names it holds.
    const std::optional<QStringList> filter = package.deFilter();
    // Previews that exist cost a lookup only: nothing is parsed.
    if (package.hasRecordedPreviews(filter))
        return true;
    const bool hasMain = !package.previewPath().isEmpty();
    const std::optional<PlistValue> dictionary = PackageContent::dictionaryOf(package);
    if (!dictionary)
        return false;
    const std::shared_ptr<DocElement> fresh = PackageContent::load(*dictionary, filter);
    fresh->applyTemplateParameters();
    fresh->setPreviewDEOutline(false);

    if (!hasMain) {
        if (DesignItem *main = PackageContent::mainDesignItem(*fresh)) {
            const QByteArray data = designItemPreviewData(*main, false);
            package.addPreviewToTemplate(data);
            // The main picture also serves the cover when that has none, which spares the loop
            // below a second drawing.
            const QString cover = DesignElement::getSID(kCoverType);
            if (package.getDEPreviewPath(cover).isEmpty())
                package.addDEPreviewToTemplate(data, cover);
            content.setCreateAnyPreviewInProcess();
        }
    }

    bool stored = false;
    for (const DocElement::DesignItemPtr &item : fresh->getDesignItems()) {
        const QString name = item->getPreviewImageName();
        // An item without a name has no key to store a preview under, and a preview already there
        // is kept.
        if (name.isEmpty() || !package.getDEPreviewPath(name).isEmpty())
            continue;
        if (filter && !filter->contains(name))
            continue;
        stored = package.addDEPreviewToTemplate(designItemPreviewData(*item, false), name);
    }
    content.setCreateAnyPreviewInProcess();
    return stored;
}

QByteArray LibraryPreviewMaker::shapePreviewData(const OneTemplate &package)
{
    const QByteArray data = package.getDocData();
    if (data.isEmpty())
        return QByteArray();
    const std::shared_ptr<DocElement> fresh = DocElement::makeDocElementEmpty();
    const DesignElement::Ptr disc = DesignElement::initWithCD();
    // Without a disc there is no item to paste the frames into, and the result is null.
    DesignItem *item = disc ? fresh->addDesignElement(disc.get()) : nullptr;
    if (!item)
        return QByteArray();
    fresh->setSelectedDesignItem(item);
    item->addDataToSelectedFrame(data, -1, QPointF(0, 0));
    return item->createShapePreviewJpgImageData();
}

bool LibraryPreviewMaker::shapePreview(DocElement &content, OneTemplate &package)
{
    if (!package.previewPath().isEmpty())
        return true;
    const QByteArray preview = shapePreviewData(package);
    if (preview.isEmpty())
        return false;
    const bool stored = package.addPreviewToTemplate(preview);
    content.setCreateAnyPreviewInProcess();
    return stored;
}

bool LibraryPreviewMaker::imagePreview(DocElement &content, OneTemplate &package)
{
    if (!package.previewPath().isEmpty())
        return true;
    // The package makes the picture itself, so no content is built here; the note is set only on
    // success.
    if (!package.makePreviewImageFromDocPath())
        return false;
    content.setCreateAnyPreviewInProcess();
    return true;
}

// ---- maintenance

void LibraryPreviewMaker::optimizeTmplTextFrames()
{
    LibraryMaintenance::optimizeTmplTextFrames();
}

void LibraryPreviewMaker::optimizeCreatePreview(qint64 library)
{
    // The number is handed on as it came; this class gives it no meaning.
    LibraryMaintenance::optimizeCreatePreview(library);
}

void LibraryPreviewMaker::optimizeCreateZip(qint64 library)
{
    LibraryMaintenance::optimizeCreateZip(library);
}

void LibraryPreviewMaker::optimizeAdd_DVDInsert()
{
    LibraryMaintenance::optimizeAdd_DVDInsert();
}

void LibraryPreviewMaker::optimizeExtractClipparts()
{
    LibraryMaintenance::optimizeExtractClipparts();
}

void LibraryPreviewMaker::optimizeInsertClipparts()
{
    LibraryMaintenance::optimizeInsertClipparts();
}
