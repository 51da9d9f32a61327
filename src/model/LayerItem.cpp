/*
 * Maps a layer's name, selection, visibility and editability onto its list entry and stores them
 * together with the layer's identifier. The setters do nothing without an entry, while the getters
 * fall back to fixed values. The parent design item is consulted only to find the layer's index
 * and to pass on an edited name.
 */
#include "LayerItem.h"

#include "AppVersion.h"
#include "DesignItem.h"
#include "ListButtonFactory.h"
#include "QarUtils.h"

namespace {
const QString kLayerItemClass = QStringLiteral("LayerItem");

namespace LayerItemKey {
const QString version = QStringLiteral("00");
const QString id = QStringLiteral("ID");
const QString name = QStringLiteral("NM");
const QString selected = QStringLiteral("BS");
const QString visible = QStringLiteral("BV");
const QString editable = QStringLiteral("BE");
} // namespace LayerItemKey

const PropertiesRegistration layerItemRegistration(kLayerItemClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(LayerItem::initWithProperties(properties, filter));
});
} // namespace

LayerItem::LayerItem()
    : m_ID(QarUtils::tickCount())
{
}

QString LayerItem::getName() const
{
    return m_btn ? m_btn->title() : QString();
}

void LayerItem::setName(const QString &name)
{
    if (m_btn)
        m_btn->setTitle(name);
}

qint64 LayerItem::getBtnState() const
{
    // Without an entry the layer counts as selected, although isVisible reports false in the same
    // case.
    return m_btn ? m_btn->state() : 1;
}

void LayerItem::setSelected(bool selected)
{
    if (m_btn)
        m_btn->setState(selected ? 1 : 0);
}

bool LayerItem::isVisible() const
{
    return m_btn && m_btn->isVisibleBtn();
}

void LayerItem::setVisible(bool visible)
{
    if (m_btn)
        m_btn->setVisibleBtn(visible);
}

void LayerItem::saveArrayIndex()
{
    // Reset first, so that a layer without a parent does not keep an index saved earlier.
    m_arrayIndex = kNoIndex;
    if (m_parent)
        m_arrayIndex = m_parent->getLayerIndexByID(m_ID);
}

void LayerItem::actionEditName()
{
    if (m_parent)
        m_parent->LayerEditNameDone(this);
}

void LayerItem::refresh()
{
    if (m_btn)
        m_btn->setNeedsDisplay();
}

PlistDictionary LayerItem::getProperties() const
{
    PlistDictionary dict;
    dict.insert(LayerItemKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(LayerItemKey::id, PlistValue::real(m_ID));
    if (m_btn) {
        if (!m_btn->title().isNull())
            dict.insert(LayerItemKey::name, PlistValue(m_btn->title()));
        // Flags are written only when set; initWithProperties takes a missing key as false.
        if (m_btn->state() == 1)
            dict.insert(LayerItemKey::selected, PlistValue(true));
        if (m_btn->isVisibleBtn())
            dict.insert(LayerItemKey::visible, PlistValue(true));
        if (m_btn->isEditable())
            dict.insert(LayerItemKey::editable, PlistValue(true));
    }
    return dict;
}

QString LayerItem::propertiesClassName() const
{
    return kLayerItemClass;
}

LayerItem::Ptr LayerItem::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto layer = init();
    // Drops the tick count given by the constructor, so a dictionary without an identifier does
    // not yield a fresh one.
    layer->m_ID = 0;
    PlistRead::number(dict, LayerItemKey::id, layer->m_ID);
    QString name;
    PlistRead::string(dict, LayerItemKey::name, name);
    // The entry is created even when no name is stored. The factory switches editing and
    // visibility on, so both must be set from the dictionary afterwards.
    layer->m_btn = ListButtonFactory::createOnlyTextEditButton(name);
    bool flag = false;
    // The flag is reset before each read so that no earlier value carries over: with only the
    // selected key stored as true, the layer is selected, hidden and not editable.
    layer->setSelected(PlistRead::number(dict, LayerItemKey::selected, flag) && flag);
    flag = false;
    layer->setVisible(PlistRead::number(dict, LayerItemKey::visible, flag) && flag);
    flag = false;
    layer->m_btn->setEditable(PlistRead::number(dict, LayerItemKey::editable, flag) && flag);
    layer->setActionEditDone();
    return layer;
}
