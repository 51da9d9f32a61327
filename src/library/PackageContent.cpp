/*
 * Turns a package's stored document data into a DocElement, and such an element back into
 * compressed bytes. dictionaryOf extracts the content dictionary, and load fills a fresh element
 * from it, whole or narrowed to named design items; mainDesignItem picks the item that stands for
 * an element. No state is kept between calls.
 */
#include "PackageContent.h"

#include "Compression.h"
#include "DesignElement.h"
#include "DocElement.h"
#include "OneTemplate.h"
#include "PlistSerialization.h"

namespace {
const QString kContentKey = QStringLiteral("DocElement");
const QString kFilterNames = QStringLiteral("di_names");
const QString kFilterLayers = QStringLiteral("layer_indexes");
// The label type of the cover: the design item a template is shown by.
constexpr qint64 kCoverLabelType = 1;
} // namespace

std::optional<PlistValue> PackageContent::dictionaryOf(const OneTemplate &package)
{
    const QByteArray data = package.getDocData();
    if (data.isEmpty())
        return std::nullopt;
    bool ok = false;
    const PlistValue top = PlistSerialization::propertyListWithData(data, nullptr, &ok);
    if (!ok || !top.isDictionary())
        return std::nullopt;
    const PlistValue content = top.toDictionary().value(kContentKey);
    if (!content.isDictionary())
        return std::nullopt;
    return content;
}

std::shared_ptr<DocElement> PackageContent::load(const PlistValue &dictionary,
                                                 const std::optional<QStringList> &names)
{
    const std::shared_ptr<DocElement> content = DocElement::makeDocElementEmpty();
    if (names) {
        PlistArray wanted;
        for (const QString &name : *names)
            wanted.append(name);
        // The cover is requested along with the names, so that mainDesignItem can still find it
        // after a filtered load.
        wanted.append(DesignElement::getSID(kCoverLabelType));
        PlistDictionary filter;
        filter.insert(kFilterNames, wanted);
        filter.insert(kFilterLayers, PlistArray{PlistValue::integer(0), PlistValue::integer(1)});
        content->setFilter(filter);
    }
    content->loadProperties(dictionary);
    // The filter serves this one load and must not stay on the returned element.
    content->setFilter(std::nullopt);
    return content;
}

// Prefers the cover, then the selected item, then the item at index 0.
DesignItem *PackageContent::mainDesignItem(const DocElement &content)
{
    if (DesignItem *cover = content.getDesignItemByTypeIndex(DesignElement::getSID(kCoverLabelType), 0))
        return cover;
    if (DesignItem *selected = content.getSelectedDesignItem())
        return selected;
    return content.getDesignItemByIndex(0);
}

QByteArray PackageContent::compressedDocumentData(const DocElement &content)
{
    const QByteArray data =
        PlistSerialization::dataFromPropertyList(content.getDocumentProperties(), PlistSerialization::Format::Binary);
    // Failed serialization gives null data instead of a compressed empty stream.
    return data.isEmpty() ? QByteArray() : Compression::gzipDeflate(data);
}
