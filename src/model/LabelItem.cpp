/*
 * Ties a label product to the document item that owns it and converts the pair to and from a
 * property dictionary. Products arrive through setLabelElement or initWithProperties, and both
 * pass them to adopt, which keeps the product's parent link in step with its ownership.
 */
#include "LabelItem.h"

#include "AppVersion.h"
#include "DocElement.h"
#include "ListButtonFactory.h"

namespace {

namespace LabelItemKey {
const QString version = QStringLiteral("00");
const QString product = QStringLiteral("LE");
const QString name = QStringLiteral("NM");
} // namespace LabelItemKey

const PropertiesRegistration labelItemRegistration(LabelItem::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(LabelItem::initWithProperties(properties, filter));
});
} // namespace

LabelItem::~LabelItem()
{
    // A product that outlives its label item must not point back at it.
    if (m_labelElement && m_labelElement->getParent() == this)
        m_labelElement->setParent(nullptr);
}

void LabelItem::setLabelElement(const LabelElement *product)
{
    // The copy is made before adopt lets go of the old product, so passing the item's current
    // product works.
    adopt(product ? product->copyWithZone() : nullptr);
}

void LabelItem::adopt(LabelElement::Ptr product)
{
    // The link is cleared only while it still points here; a product since given another parent
    // keeps that one.
    if (m_labelElement && m_labelElement->getParent() == this)
        m_labelElement->setParent(nullptr);
    m_labelElement = std::move(product);
    if (m_labelElement)
        m_labelElement->setParent(this);
}

void LabelItem::saveArrayIndex()
{
    // A null parent and one that is no DocElement both fail the cast and give kNoIndex.
    auto *content = dynamic_cast<DocElement *>(m_parent);
    m_arrayIndex = content ? content->getLabelItemIndexBy(this) : kNoIndex;
}

void LabelItem::setSelectedParent()
{
    if (auto *content = dynamic_cast<DocElement *>(m_parent))
        content->setSelectedLabelItem(this);
}

void LabelItem::setSelected(bool selected)
{
    if (m_btn)
        m_btn->setState(selected ? 1 : 0);
}

PlistDictionary LabelItem::getProperties() const
{
    PlistDictionary dict;
    dict.insert(LabelItemKey::version, PlistValue::integer(AppVersion::number()));
    if (m_labelElement)
        dict.insert(LabelItemKey::product, PlistValue(m_labelElement->getProperties()));
    // The name is written even without an entry, then as an empty but non-null string.
    dict.insert(LabelItemKey::name, PlistValue(m_btn && !m_btn->title().isNull() ? m_btn->title() : QString(QLatin1String(""))));
    return dict;
}

QString LabelItem::propertiesClassName() const
{
    return LabelItem::kClassName;
}

LabelItem::Ptr LabelItem::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto item = init();
    // If the stored product does not load as a LabelElement, the cast gives null and the item is
    // returned without a product.
    if (const PlistDictionary *product = PlistRead::dictionary(dict, LabelItemKey::product))
        item->adopt(std::dynamic_pointer_cast<LabelElement>(Properties::loadProperties(*product, LabelElement::kClassName)));
    QString name;
    if (PlistRead::string(dict, LabelItemKey::name, name)) {
        // Selection is not saved, so a loaded entry starts switched off.
        item->m_btn = ListButtonFactory::creatOnlyTextClosedButton(name);
        item->m_btn->setState(0);
    }
    return item;
}
