/*
 * Turns a design item into a property dictionary and builds one back from it. getProperties writes
 * numbers and flags itself and lets frames, layers, shape, zoom and guides write their own entries
 * under short keys. initWithProperties reads the same keys in a fixed order: layers come before
 * frames, because a filter given by layer index has to be resolved to layer identifiers first.
 * Parents are set once the parts exist, and text chains are rebuilt last. The keys are the stored
 * format, so changing one makes existing data unreadable under it.
 */
#include "DesignItem.h"

#include "AppVersion.h"
#include "Grid.h"
#include "Guide.h"
#include "ListButtonFactory.h"
#include "ZoomFactor.h"

namespace {
const QString kLayerClass = QStringLiteral("LayerItem");
const QString kZoomClass = QStringLiteral("ZoomFactor");

namespace DesignItemKey {
const QString version = QStringLiteral("00");
const QString id = QStringLiteral("ID");
const QString shapeName = QStringLiteral("DN");
const QString frames = QStringLiteral("FA");
const QString shape = QStringLiteral("DE");
const QString layers = QStringLiteral("LI");
const QString zoom = QStringLiteral("ZF");
const QString selected = QStringLiteral("BS");
const QString guides = QStringLiteral("GU");
const QString rulerX = QStringLiteral("ZX");
const QString rulerY = QStringLiteral("ZY");
const QString scrollX = QStringLiteral("OX");
const QString scrollY = QStringLiteral("OY");
const QString layerVisible = QStringLiteral("LV");
const QString layerMask = QStringLiteral("LM");
const QString outlineMargin = QStringLiteral("OM");
const QString viewMask = QStringLiteral("VM");
const QString deleted = QStringLiteral("SD");
} // namespace DesignItemKey

namespace FilterKey {
const QString layerIndexes = QStringLiteral("layer_indexes");
const QString layerIds = QStringLiteral("layer_ids");
} // namespace FilterKey

// Runs during static initialization and ties the class name to the reader, so that a design item
// can be built from its name alone. The pointer is converted to the Properties base, which the
// callers of the registry work with.
const PropertiesRegistration designItemRegistration(DesignItem::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(DesignItem::initWithProperties(properties, filter));
});

// Points are stored at single precision.
PlistValue single(double value)
{
    // The trip through float drops the digits that single precision cannot hold: 0.1 is stored as
    // about 0.100000001.
    return PlistValue::real(double(float(value)));
}

void readSingle(const PlistDictionary &dict, const QString &key, QPointF &point, bool x)
{
    // Read into a local first, so that a missing entry leaves the coordinate as it was. Each call
    // sets one coordinate, which is why a point takes two.
    float value = 0;
    if (!PlistRead::number(dict, key, value))
        return;
    if (x)
        point.setX(value);
    else
        point.setY(value);
}

template <class T>
std::shared_ptr<T> loadObject(const PlistDictionary &dict, const QString &key, const QString &className)
{
    const auto value = dict.constFind(key);
    if (value == dict.cend())
        return nullptr;
    // The cast gives null when the stored object turns out to be of another class, so callers
    // treat a wrong type like a missing entry.
    return std::dynamic_pointer_cast<T>(Properties::loadProperties(*value, className));
}

// The identifiers of the layers at the filter's "layer_indexes" go into
// the filter as "layer_ids", so that only their frames are read.
void resolveLayerFilter(const QList<LayerItem::Ptr> &layers, PlistDictionary &filter)
{
    // A filter without usable indexes is left untouched, and no "layer_ids" entry is added.
    const auto indexes = filter.constFind(FilterKey::layerIndexes);
    if (indexes == filter.cend() || !indexes->isArray() || indexes->toArray().isEmpty())
        return;
    PlistArray ids;
    for (const PlistValue &index : indexes->toArray()) {
        if (!index.isNumber())
            continue;
        // Indexes outside the list are skipped. With layers whose identifiers are 11, 12 and 13,
        // the indexes 0, 2 and 7 give 11 and 13.
        const qint64 i = index.toInteger();
        if (i >= 0 && i < layers.size())
            ids.append(PlistValue::real(layers.at(i)->getID()));
    }
    // Written even when no index was valid, so an empty list can result. The caller's own
    // dictionary is changed, and the frame reader receives that same one.
    filter.insert(FilterKey::layerIds, PlistValue(ids));
}
} // namespace

PlistDictionary DesignItem::getProperties() const
{
    PlistDictionary dict;
    // Written for the record; initWithProperties does not read it back.
    dict.insert(DesignItemKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(DesignItemKey::id, PlistValue::real(m_ID));
    // The shape's identifier is stored beside the shape's full properties below. Loading takes the
    // shape from those and does not use this entry.
    if (m_designElement && !m_designElement->getID().isEmpty())
        dict.insert(DesignItemKey::shapeName, PlistValue(m_designElement->getID()));
    dict.insert(DesignItemKey::frames, PlistValue(Properties::arrayToProperties(m_framesArray, BaseFrame::kClassName)));
    if (m_designElement)
        dict.insert(DesignItemKey::shape, PlistValue(m_designElement->getProperties()));
    dict.insert(DesignItemKey::layers, PlistValue(Properties::arrayToProperties(m_layersArray, kLayerClass)));
    if (m_zoomFactor)
        dict.insert(DesignItemKey::zoom, PlistValue(m_zoomFactor->getProperties()));
    // The flags for selected and deleted are written only when true; a missing entry stands for
    // false.
    if (isSelected())
        dict.insert(DesignItemKey::selected, PlistValue(true));
    if (m_guide)
        dict.insert(DesignItemKey::guides, PlistValue(m_guide->getProperties()));
    dict.insert(DesignItemKey::rulerX, single(m_rulerZerro.x()));
    dict.insert(DesignItemKey::rulerY, single(m_rulerZerro.y()));
    dict.insert(DesignItemKey::scrollX, single(m_scrollPosition.x()));
    dict.insert(DesignItemKey::scrollY, single(m_scrollPosition.y()));
    dict.insert(DesignItemKey::layerVisible, PlistValue::integer(m_layerVisibleState));
    dict.insert(DesignItemKey::layerMask, PlistValue::integer(m_layerMaskState));
    dict.insert(DesignItemKey::outlineMargin, PlistValue::integer(m_viewOutlineMargin));
    dict.insert(DesignItemKey::viewMask, PlistValue::integer(m_viewMaskState));
    if (m_isDelete)
        dict.insert(DesignItemKey::deleted, PlistValue(true));
    return dict;
}

QString DesignItem::propertiesClassName() const
{
    return DesignItem::kClassName;
}

qint64 DesignItem::framesInProperties(const PlistValue &properties, qint64 most)
{
    // Works on the stored list directly, so that no design item or frame has to be built for the
    // answer.
    return BaseFrame::framesInList(properties.value(DesignItemKey::frames), most);
}

DesignItem::Ptr DesignItem::initWithProperties(const PlistValue &properties, PlistDictionary *filter)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto item = std::make_shared<DesignItem>();

    // Numbers are read straight into the members, and the result is not checked: an item without
    // the entry keeps the value its constructor gave it.
    PlistRead::number(dict, DesignItemKey::id, item->m_ID);
    item->m_designElement = loadObject<DesignElement>(dict, DesignItemKey::shape, DesignElement::kClassName);
    // The selection frame is not part of the stored data. It starts from an empty path, so a
    // loaded item begins with no frames selected, even if the item itself is stored as selected.
    const MyBezierPath::Ptr empty = MyBezierPath::bezierPathWithRect(QRectF());
    item->m_selectedFrame = BaseFrame::frameFromPathByType(empty.get(), kSelectionFrameType, 0);

    if (const PlistArray *layers = PlistRead::array(dict, DesignItemKey::layers))
        item->m_layersArray = Properties::propertyArrayToObjects<LayerItem>(PlistValue(*layers), kLayerClass);

    // Has to stand between the layers and the frames: it needs the loaded layers to look up
    // identifiers, and the frames below are read with the result.
    if (filter)
        resolveLayerFilter(item->m_layersArray, *filter);
    if (const PlistArray *frames = PlistRead::array(dict, DesignItemKey::frames)) {
        item->m_framesArray = Properties::propertyArrayToObjects<BaseFrame>(PlistValue(*frames), BaseFrame::kClassName, filter);
        // Called because the list was assigned directly, past the methods that add frames one by
        // one.
        item->framesChanged();
    }

    // An item stored without a zoom state or guides gets fresh ones, as a
    // new item has.
    item->m_zoomFactor = loadObject<ZoomFactor>(dict, DesignItemKey::zoom, kZoomClass);
    if (!item->m_zoomFactor)
        item->m_zoomFactor = std::make_shared<ZoomFactor>();
    item->m_guide = loadObject<Guide>(dict, DesignItemKey::guides, Guide::kClassName);
    if (!item->m_guide)
        item->m_guide = Guide::init();

    readSingle(dict, DesignItemKey::rulerX, item->m_rulerZerro, true);
    readSingle(dict, DesignItemKey::rulerY, item->m_rulerZerro, false);
    readSingle(dict, DesignItemKey::scrollX, item->m_scrollPosition, true);
    readSingle(dict, DesignItemKey::scrollY, item->m_scrollPosition, false);

    PlistRead::number(dict, DesignItemKey::layerVisible, item->m_layerVisibleState);
    PlistRead::number(dict, DesignItemKey::layerMask, item->m_layerMaskState);
    PlistRead::number(dict, DesignItemKey::viewMask, item->m_viewMaskState);
    PlistRead::number(dict, DesignItemKey::outlineMargin, item->m_viewOutlineMargin);
    PlistRead::number(dict, DesignItemKey::deleted, item->m_isDelete);
    bool selected = false;
    PlistRead::number(dict, DesignItemKey::selected, selected);

    // Both texts are empty for an item without a shape, which still gets its button.
    const DesignElement *shape = item->m_designElement.get();
    item->m_btn = ListButtonFactory::creatOnlyIconClosedButton(shape ? shape->getIcon() : QString(),
                                                               shape ? shape->getTitle() : QString());
    item->setSelected(selected);
    // The grid is not stored with the item; each load starts with a new one.
    item->m_grid = std::make_shared<Grid>();

    // The parts are given plain pointers to the item, so it has to outlive them as their parent.
    item->setParent2Frames();
    item->setParent2Layers();
    if (item->m_designElement)
        item->m_designElement->setParent(item.get());
    item->m_selectedFrame->setParent(item.get());
    if (item->m_guide)
        item->m_guide->setParent(item.get());
    // Comes last because it needs both the selection frame and the loaded frames; without either
    // it returns without doing anything.
    item->restoreLinkedTextFrames();
    return item;
}
