// The class-wide catalogue of label products and its lookups.
#include "LabelElement.h"

#include "CatalogueXml.h"
#include "DesignElementMenu.h"
#include "Log.h"
#include "SharedCatalogue.h"

#include <QDomDocument>
#include <QDomElement>

#include <algorithm>
#include <map>

namespace {
const QString kLabelElementsResource = QStringLiteral("LabelElements");
const QString kA4Plain = QStringLiteral("A4 Plain");
const QString kLetterPlain = QStringLiteral("Letter Plain");

SharedCatalogue<LabelElement::ConstPtr> &labelElementCatalogue()
{
    // Built on the first call; C++ guarantees that this happens once even when several threads
    // arrive together.
    static SharedCatalogue<LabelElement::ConstPtr> instance;
    return instance;
}

QList<LabelElement::ConstPtr> readLabelElements()
{
    QList<LabelElement::ConstPtr> products;
    const QByteArray data = CatalogueXml::resourceData(QStringLiteral("le"), kLabelElementsResource);
    // A failed read is logged and gives an empty list, so lookups by name or index still find the
    // plain sheets.
    if (data.isEmpty()) {
        Log::write(QStringLiteral("Warning! Could not load %1.xml file.\n").arg(kLabelElementsResource));
        return products;
    }
    QDomDocument document;
    if (!CatalogueXml::parse(data, document)) {
        Log::write(QStringLiteral("loadLabelElements - the %1 catalogue is not well-formed XML.\n").arg(kLabelElementsResource));
        return products;
    }
    for (const QDomElement &element : CatalogueXml::childElements(document.documentElement())) {
        if (element.tagName() != QLatin1String("LabelElement"))
            continue;
        auto product = LabelElement::init();
        product->setPredefined();
        product->fromXMLNode(element);
        // The flag can be tested only after the node has been read. Hidden products are dropped
        // before the list is complete, so they take up no catalogue index.
        if (!product->isHidden())
            products.append(product);
    }
    return products;
}

QString paperID(const LabelElement &product)
{
    const auto format = product.getPageFormat();
    // Products without a paper size share the null key and so fall into one category.
    return format ? format->getID() : QString();
}

QString categoryKey(const LabelElement &product, bool byPaper)
{
    return byPaper ? paperID(product) : product.getManufacturer();
}

void sortByID(QList<LabelElement::ConstPtr> &products)
{
    // The stable sort keeps products with equal identifiers in catalogue order.
    std::stable_sort(products.begin(), products.end(),
                     [](const LabelElement::ConstPtr &a, const LabelElement::ConstPtr &b) {
                         // QString compares by character code, so "Zeta" comes before "alpha".
                         return a->getID() < b->getID();
                     });
}
} // namespace

QList<LabelElement::ConstPtr> LabelElement::getLabelElements()
{
    return loadLabelElements();
}

QList<LabelElement::ConstPtr> LabelElement::loadLabelElements()
{
    // The reader function is passed on, not called here, which leaves it to the shared catalogue
    // to run it when the list is needed.
    return labelElementCatalogue().get(readLabelElements);
}

void LabelElement::unloadLabelElements()
{
    // Products already handed out stay valid, because their holders share ownership of them.
    labelElementCatalogue().reset();
}

LabelElement::ConstPtr LabelElement::findLabelElementByName(const QString &sid)
{
    // The catalogue is searched first, so an entry with a plain sheet's name would win over the
    // built-in one.
    for (const auto &product : getLabelElements()) {
        if (product->getID() == sid)
            return product;
    }
    // Plain sheets are made anew on each call, so compare them by identifier and not by address.
    if (sid == kLetterPlain)
        return initLetter();
    if (sid == kA4Plain)
        return initA4();
    return nullptr;
}

LabelElement::ConstPtr LabelElement::findLabelElementByDesignElement(const DesignElement *shape)
{
    if (!shape)
        return nullptr;
    for (const auto &product : getLabelElements()) {
        // The first match in catalogue order wins; getLabelElementsByDesignElement gives all
        // matches.
        if (product->hasDesignElement(shape->getID()))
            return product;
    }
    return nullptr;
}

QList<LabelElement::ConstPtr> LabelElement::getLabelElementsByDesignElements(
    const QList<DesignElement::ConstPtr> &shapes)
{
    // The plain sheets head the result whatever the shapes are, even when none are given.
    QList<ConstPtr> result{initLetter(), initA4()};
    for (const auto &product : getLabelElements()) {
        // A product is added once however many of the shapes it holds, and null shapes are
        // skipped.
        const bool matches = std::any_of(shapes.cbegin(), shapes.cend(), [&product](const DesignElement::ConstPtr &s) {
            return s && product->hasDesignElement(s->getID());
        });
        if (matches)
            result.append(product);
    }
    return result;
}

QList<LabelElement::ConstPtr> LabelElement::getLabelElementsByDesignElement(const DesignElement *shape)
{
    QList<ConstPtr> result;
    if (!shape)
        return result;
    for (const auto &product : getLabelElements()) {
        if (product->hasDesignElement(shape->getID()))
            result.append(product);
    }
    return result;
}

qint64 LabelElement::getLabelElementNIDByName(const QString &sid)
{
    const auto products = getLabelElements();
    for (qint64 i = 0; i < products.size(); ++i) {
        if (products.at(i)->getID() == sid)
            return i;
    }
    // The plain sheets have negative indexes, which cannot clash with a place in the catalogue
    // list.
    if (sid == kLetterPlain)
        return kLetterPlainNID;
    if (sid == kA4Plain)
        return kA4PlainNID;
    return kNotFound;
}

LabelElement::ConstPtr LabelElement::findLabelElementByNID(qint64 nid)
{
    // The plain sheets must be handled before the range check, which turns away negative indexes.
    // kNotFound fails that check at its upper end and gives null.
    if (nid == kA4PlainNID)
        return initA4();
    if (nid == kLetterPlainNID)
        return initLetter();
    const auto products = getLabelElements();
    if (nid < 0 || nid >= products.size())
        return nullptr;
    return products.at(nid);
}

QStringList LabelElement::getLabelElementsCategories(bool byPaper)
{
    QStringList categories;
    for (const auto &product : getLabelElements()) {
        const QString key = categoryKey(*product, byPaper);
        if (!categories.contains(key))
            categories.append(key);
    }
    std::sort(categories.begin(), categories.end());
    return categories;
}

QList<LabelElement::ConstPtr> LabelElement::getLabelElementsByCategory(qint64 mode, const QString &value)
{
    QList<ConstPtr> result;
    if (mode != 0 && mode != 1)
        return result;
    for (const auto &product : getLabelElements()) {
        // Mode 1 compares the paper identifier and mode 0 the maker, in both cases as an exact,
        // case-sensitive match.
        if (categoryKey(*product, mode == 1) == value)
            result.append(product);
    }
    sortByID(result);
    return result;
}

DesignElementMenu LabelElement::createLabelElementsMenu()
{
    DesignElementMenu menu(QStringLiteral("Contextual Menu"));
    const auto products = getLabelElements();
    for (const QString &maker : getLabelElementsCategories(false)) {
        const auto members = getLabelElementsByCategory(0, maker);
        if (members.isEmpty())
            continue;
        auto submenu = std::make_shared<DesignElementMenu>(maker);
        // The tag is the index in the whole catalogue, not in the submenu, so
        // findLabelElementByNID can take it. A product third in the catalogue but first under its
        // maker gets tag 2. indexOf compares pointers, so the members must come from the same
        // loaded catalogue as products.
        for (const auto &product : members)
            submenu->addItem(DesignElementMenu::Item{product->getID(), products.indexOf(product), nullptr});
        menu.addItem(DesignElementMenu::Item{maker, 0, submenu});
    }
    return menu;
}
