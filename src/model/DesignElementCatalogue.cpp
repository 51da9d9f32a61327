// The label-type table and the class-wide catalogue of label shapes.
#include "DesignElement.h"

#include "CatalogueXml.h"
#include "DesignElementMenu.h"
#include "Log.h"
#include "SharedCatalogue.h"

#include <QDomDocument>
#include <QDomElement>

namespace {
// Names the XML resource to load and also appears in both warnings of the loader, so the two stay
// in step.
const QString kResourceName = QStringLiteral("DesignElements");

// Index = label-type number.
const QStringList kLabelTypeNames = {
    QStringLiteral("CDDisc"),
    QStringLiteral("CDCover"),
    QStringLiteral("CDTrayInsert"),
    QStringLiteral("CDBooklet"),
    QStringLiteral("CDSlimCaseInsert"),
    QStringLiteral("CDSpine"),
    QStringLiteral("CDMini"),
    QStringLiteral("CDCore"),
    QStringLiteral("SuperJewelBoxCDBooklet"),
    QStringLiteral("SuperJewelBoxCDTrayInsertInside"),
    QStringLiteral("SuperJewelBoxCDTrayInsertOutside"),
    QStringLiteral("DVDCover"),
    QStringLiteral("DVDBooklet"),
    QStringLiteral("DVDInsert"),
    QStringLiteral("DVDSlimCover"),
    QStringLiteral("SuperJewelBoxDVDBooklet"),
    QStringLiteral("SuperJewelBoxDVDTrayInsertInside"),
    QStringLiteral("SuperJewelBoxDVDTrayInsertOutside"),
    QStringLiteral("Blu-RayCover"),
    QStringLiteral("Blu-RayInsert"),
    QStringLiteral("Blu-RayBooklet"),
    QStringLiteral("LightScribeFull"),
    QStringLiteral("LightScribeContent"),
    QStringLiteral("LightScribeTitle"),
    QStringLiteral("LabelFlashFull"),
    QStringLiteral("DiscT@2"),
    QStringLiteral("Label"),
    QStringLiteral("CDDVDEnvelope"),
    QStringLiteral("CDBusinessCard"),
    QStringLiteral("VHSSpine"),
    QStringLiteral("VHSWrap"),
    QStringLiteral("VHSFace"),
    QStringLiteral("PappaVinylCD"),
    QStringLiteral("PappaSuperCD"),
    QStringLiteral("PappaPartialShort"),
    QStringLiteral("PappaPartialMedium"),
    QStringLiteral("PappaPartialLong"),
    QStringLiteral("PappaFullShort"),
    QStringLiteral("PappaFullLong"),
    QStringLiteral("None"),
};

// The list lives in a function-local static, so it is built on the first call, in a thread-safe
// way, and not during static initialisation, when other globals may not exist yet.
SharedCatalogue<DesignElement::ConstPtr> &catalogue()
{
    static SharedCatalogue<DesignElement::ConstPtr> instance;
    return instance;
}

// The loader handed to the shared catalogue. Missing data or malformed XML is logged and gives an
// empty list, so lookups then find nothing and the menu has no entries, but no caller has to
// handle an error.
QList<DesignElement::ConstPtr> readCatalogue()
{
    QList<DesignElement::ConstPtr> shapes;
    const QByteArray data = CatalogueXml::resourceData(QStringLiteral("de"), kResourceName);
    if (data.isEmpty()) {
        Log::write(QStringLiteral("----Warning! Could not load %1.xml file.\n").arg(kResourceName));
        return shapes;
    }
    QDomDocument document;
    if (!CatalogueXml::parse(data, document)) {
        Log::write(QStringLiteral("----loadDesignElements - the %1 catalogue is not well-formed XML.\n")
                       .arg(kResourceName));
        return shapes;
    }
    for (const QDomElement &label : CatalogueXml::childElements(document.documentElement())) {
        if (label.tagName() != QLatin1String("Label"))
            continue;
        // The shape can be changed only while it is being filled here. Appending it turns the
        // pointer into a ConstPtr, because threads share the same objects afterwards.
        auto shape = DesignElement::init();
        shape->fromXMLNode(label, false, 0);
        shapes.append(shape);
    }
    return shapes;
}

// Matches one whole part of a slash-separated category: "CD/DVD" is in "CD" and in "DVD", but not
// in "D" or in "CD/DVD" itself.
bool inCategory(const DesignElement &shape, const QString &category)
{
    // An empty category asks for the shapes that have none. Without this branch, a category such
    // as "CD/" would match too, as splitting it yields an empty part.
    if (category.isEmpty())
        return shape.getCategory().isEmpty();
    return shape.getCategory().split(QLatin1Char('/')).contains(category);
}
} // namespace

const QStringList &DesignElement::designElements()
{
    return kLabelTypeNames;
}

// The caller gets its own list of shared pointers, so shapes it holds stay alive even if the
// catalogue is unloaded meanwhile.
QList<DesignElement::ConstPtr> DesignElement::getDesignElements()
{
    return loadDesignElements();
}

QList<DesignElement::ConstPtr> DesignElement::loadDesignElements()
{
    return catalogue().get(readCatalogue);
}

void DesignElement::unloadDesignElements()
{
    catalogue().reset();
}

// Linear search with an exact, case-sensitive match. The first shape in catalogue order wins if an
// id occurs twice, and the result is null if none matches.
DesignElement::ConstPtr DesignElement::findDesignElementByID(const QString &sid)
{
    for (const auto &shape : getDesignElements()) {
        if (shape->getID() == sid)
            return shape;
    }
    return nullptr;
}

// Turns a label-type number into its table name and then searches by that name: 3 gives
// "CDBooklet". The result is also null when the number is valid but the catalogue holds no shape
// of that name.
DesignElement::ConstPtr DesignElement::findDesignElementByNID(qint64 nid)
{
    // QStringList::at() requires a valid index, so kLabelTypeCount must equal the length of the
    // name table. Change both together.
    if (nid < 0 || nid >= kLabelTypeCount)
        return nullptr;
    return findDesignElementByID(kLabelTypeNames.at(nid));
}

DesignElement::ConstPtr DesignElement::findDesignElementCD()
{
    return findDesignElementByID(kLabelTypeNames.at(0));
}

// Lists category parts in order of first appearance, which also sets the order of the submenus.
// Shapes in "CD/DVD" and then "DVD/Video" give CD, DVD, Video.
QStringList DesignElement::getCategories()
{
    QStringList categories;
    for (const auto &shape : getDesignElements()) {
        // Splitting an empty category would still yield one empty part, and so a nameless
        // category. A category used by hidden shapes alone is left out.
        if (shape->isHidden() || shape->getCategory().isEmpty())
            continue;
        for (const QString &part : shape->getCategory().split(QLatin1Char('/'))) {
            if (!categories.contains(part))
                categories.append(part);
        }
    }
    return categories;
}

QList<DesignElement::ConstPtr> DesignElement::getDesignElementsByCategory(const QString &category)
{
    QList<ConstPtr> shapes;
    for (const auto &shape : getDesignElements()) {
        if (!shape->isHidden() && inCategory(*shape, category))
            shapes.append(shape);
    }
    return shapes;
}

// Builds one submenu per category, followed by the uncategorised shapes at the top level. A shape
// in "CD/DVD" appears in both submenus with the same number.
DesignElementMenu DesignElement::createDesignElementMenu()
{
    DesignElementMenu menu(QStringLiteral("Contextual Menu"));
    const auto shapeItem = [](const DesignElement &shape) {
        return DesignElementMenu::Item{shape.getMenuTitle(), shape.getNID(), nullptr};
    };
    for (const QString &category : getCategories()) {
        const auto shapes = getDesignElementsByCategory(category);
        if (shapes.isEmpty())
            continue;
        auto submenu = std::make_shared<DesignElementMenu>(category);
        for (const auto &shape : shapes)
            submenu->addItem(shapeItem(*shape));
        // Zero is also a valid label-type number, so a category entry is told from a shape entry
        // by its submenu pointer, not by its number.
        menu.addItem(DesignElementMenu::Item{category, 0, submenu});
    }
    for (const auto &shape : getDesignElementsByCategory(QString()))
        menu.addItem(shapeItem(*shape));
    return menu;
}
