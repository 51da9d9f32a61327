// The user's own label products and the recently used ones, each list kept
// in a binary property list in the application-data folder.
#include "LabelElement.h"

#include "Log.h"
#include "PlistSerialization.h"
#include "QarUtils.h"
#include "RegularFile.h"
#include "Resources.h"

#include <QFile>
#include <QSaveFile>

#include <optional>

namespace {
// The root of each file is a dictionary holding its list under one of these keys, so renaming a
// key makes lists already saved under it read as empty.
const QString kCustomKey = QStringLiteral("CustomLabels");
const QString kRecentKey = QStringLiteral("RecentLabels");

// Loaded on first use; main thread only.
std::optional<QList<LabelElement::Ptr>> &customList()
{
    // An unset optional means "not loaded yet", which differs from a loaded list that is empty: an
    // empty list is not read from disk again.
    static std::optional<QList<LabelElement::Ptr>> list;
    return list;
}

std::optional<QList<LabelElement::Ptr>> &recentList()
{
    static std::optional<QList<LabelElement::Ptr>> list;
    return list;
}

QString listPath(const char *suffix)
{
    const QString folder = Resources::appDataFolder();
    // The null path tells readList to return nothing and writeList to refuse, so no file is ever
    // looked for at the root of the file system.
    if (folder.isEmpty())
        return QString();
    // With folder "/data", identifier "app" and suffix ".customLabels.plist" the path is
    // "/data/app.customLabels.plist".
    return folder + QLatin1Char('/') + QarUtils::getAppIdentifier() + QLatin1String(suffix);
}

qint64 formatNumber(PlistSerialization::Format format)
{
    // The numbers the property-list formats are known by in such messages.
    return format == PlistSerialization::Format::Xml ? 100 : 200;
}

void logReadError(const QString &error, qint64 format)
{
    Log::write(QStringLiteral("Error reading plist: %1, format: %2").arg(error).arg(format));
}

// The products stored under key; an empty list for a missing file, and an
// empty list with a log line for one that cannot be read.
QList<LabelElement::Ptr> readList(const QString &path, const QString &key)
{
    QList<LabelElement::Ptr> products;
    // A missing file is the normal state before the first save, so it is not logged.
    if (path.isEmpty() || !QFile::exists(path))
        return products;
    const std::optional<QByteArray> bytes = RegularFile::read(path, PlistSerialization::maximumDataSize);
    if (!bytes) {
        // Nothing has been parsed at this point, so the message carries 0 in place of a format
        // number.
        logReadError(QStringLiteral("%1 is not a readable regular file").arg(path), 0);
        return products;
    }
    PlistSerialization::Format format = PlistSerialization::Format::Binary;
    bool ok = false;
    const PlistValue root = PlistSerialization::propertyListWithData(*bytes, &format, &ok);
    if (!ok) {
        logReadError(QStringLiteral("%1 is not a property list").arg(path), 0);
        return products;
    }
    // A root that is no dictionary becomes an empty value here, so it ends in the same message as
    // a missing key.
    const PlistValue list = root.isDictionary() ? root.toDictionary().value(key) : PlistValue();
    if (!list.isArray()) {
        logReadError(QStringLiteral("%1 holds no %2 list").arg(path, key), formatNumber(format));
        return products;
    }
    for (const PlistValue &entry : list.toArray()) {
        // Entries that do not load as a label product are skipped; the others keep their order,
        // and the list never holds a null pointer.
        if (auto product = std::dynamic_pointer_cast<LabelElement>(Properties::loadProperties(entry, LabelElement::kClassName)))
            products.append(product);
    }
    return products;
}

// Writes the whole list at once: the old file stays whole when the write
// fails.
bool writeList(const QString &path, const QString &key, const QList<LabelElement::Ptr> &products)
{
    if (path.isEmpty()) {
        Log::write(QStringLiteral("The %1 list cannot be saved: there is no data folder").arg(key));
        return false;
    }
    PlistDictionary root;
    root.insert(key, PlistValue(Properties::arrayToProperties(products, LabelElement::kClassName)));
    const QByteArray data = PlistSerialization::dataFromPropertyList(PlistValue(root),
                                                                     PlistSerialization::Format::Binary);
    QSaveFile file(path);
    // The steps run left to right and stop at the first failure. QSaveFile writes to a temporary
    // file that replaces the target only in commit(), so returning before it leaves the old list
    // in place.
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(data) != data.size() || !file.commit()) {
        Log::write(QStringLiteral("The %1 list cannot be saved to %2: %3").arg(key, path, file.errorString()));
        return false;
    }
    return true;
}

// Compares addresses, not contents: an equal product held elsewhere is not found, and neither is
// null. The result is -1 without a match.
qsizetype indexByIdentity(const QList<LabelElement::Ptr> &list, const LabelElement *product)
{
    for (qsizetype i = 0; i < list.size(); ++i) {
        if (list.at(i).get() == product)
            return i;
    }
    return -1;
}
} // namespace

QString LabelElement::customElementsPath()
{
    return listPath(".customLabels.plist");
}

QString LabelElement::recentElementsPath()
{
    return listPath(".recentLabels.plist");
}

QList<LabelElement::Ptr> LabelElement::getCustomElements()
{
    // The returned list is a copy, but its pointers are the stored ones, so a product taken from
    // it can be handed to removeCustomElement.
    return loadCustomElements();
}

QList<LabelElement::Ptr> LabelElement::loadCustomElements()
{
    if (!customList())
        customList() = readList(customElementsPath(), kCustomKey);
    return *customList();
}

void LabelElement::unloadCustomElements()
{
    // The next access reads the file again and makes new objects, so pointers obtained earlier no
    // longer match any entry by identity.
    customList().reset();
}

bool LabelElement::saveCustomElements()
{
    // Going through the loader means that a save before first use writes back what the file held
    // instead of an empty list.
    return writeList(customElementsPath(), kCustomKey, loadCustomElements());
}

LabelElement::Ptr LabelElement::addCustomElement(const LabelElement &product, const LabelElement *originalLabel)
{
    // Must come first, because the optional is dereferenced below.
    loadCustomElements();
    auto copy = product.copyWithZone();
    copy->setCustom();
    QList<Ptr> &list = *customList();
    // Replacing keeps the position: with A, B, C and B as the original, index 1 gives A, copy, C.
    // A null original, or one not in the list, appends the copy instead.
    const qsizetype index = originalLabel ? indexByIdentity(list, originalLabel) : -1;
    if (index >= 0)
        list.replace(index, copy);
    else
        list.append(copy);
    // A failed write is logged by writeList, and the copy stays in the list in memory and is still
    // returned.
    saveCustomElements();
    return copy;
}

void LabelElement::removeCustomElement(const LabelElement *product)
{
    loadCustomElements();
    const qsizetype index = indexByIdentity(*customList(), product);
    if (index < 0)
        return;
    // Has to precede removeAt: the list may hold the last reference to the product, which would
    // then be gone before it could be compared.
    removeEqualRecentElement(*product);
    customList()->removeAt(index);
    saveCustomElements();
}

QList<LabelElement::Ptr> LabelElement::getRecentElements()
{
    return loadRecentElements();
}

QList<LabelElement::Ptr> LabelElement::loadRecentElements()
{
    if (!recentList())
        recentList() = readList(recentElementsPath(), kRecentKey);
    return *recentList();
}

void LabelElement::unloadRecentElements()
{
    recentList().reset();
}

bool LabelElement::saveRecentElements()
{
    return writeList(recentElementsPath(), kRecentKey, loadRecentElements());
}

void LabelElement::addRecentElement(LabelElement &product)
{
    loadRecentElements();
    // Marks the caller's own product, even when an equal entry already exists and nothing is
    // added.
    product.setRecent();
    // An equal entry keeps its place; it is not moved to the end, and the file is not rewritten.
    if (findEqualRecentElement(product) != kNotFound)
        return;
    auto copy = product.copyWithZone();
    copy->setRecent();
    recentList()->append(copy);
    saveRecentElements();
}

void LabelElement::removeRecentElement(LabelElement *product)
{
    loadRecentElements();
    const qsizetype index = indexByIdentity(*recentList(), product);
    if (index < 0)
        return;
    // The mark is cleared while the list still keeps the product alive; after removeAt the pointer
    // may dangle.
    product->clearRecent();
    recentList()->removeAt(index);
    saveRecentElements();
}

void LabelElement::removeAllRecentElements()
{
    loadRecentElements();
    // Other holders of these products may outlive the list, so each mark is cleared before the
    // entries are dropped.
    for (const auto &product : *recentList())
        product->clearRecent();
    recentList()->clear();
    saveRecentElements();
}

qint64 LabelElement::findEqualRecentElement(const LabelElement &product)
{
    const QList<Ptr> list = loadRecentElements();
    for (qsizetype i = 0; i < list.size(); ++i) {
        // Equality is decided by compare(), unlike the lookup by address in removeRecentElement,
        // so any product with equal content finds the entry. The first match wins.
        if (list.at(i)->compare(&product))
            return i;
    }
    return kNotFound;
}

void LabelElement::removeEqualRecentElement(const LabelElement &product)
{
    const qint64 index = findEqualRecentElement(product);
    if (index == kNotFound)
        return;
    // The lookup above has already loaded the list, so the optional is set here. Only the first
    // equal entry goes.
    recentList()->removeAt(index);
    saveRecentElements();
}
