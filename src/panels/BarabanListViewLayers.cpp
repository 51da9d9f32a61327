// The layer drum: its items are the design item's layers with previews.
#include "BarabanListView.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyImage.h"

#include <algorithm>

qint32 BarabanListView::getSelectedLayerIdx() const
{
    const DesignItem *item = curDesignItem();
    const LayerItem *selected = item ? item->getSelectedLayer() : nullptr;
    if (!selected)
        return -1;
    for (qint32 i = 0; i < count(); ++i)
        if (_itemsArray->at(i).layer.get() == selected)
            return i;
    return -1;
}

QImage BarabanListView::layerPreviewImage(const LayerItem *layer) const
{
    DesignItem *item = curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    if (!layer || !shape)
        return QImage();
    const QRectF bounds = shape->getBezierPathWithBleeds(0)->bounds();
    if (bounds.width() <= 0 || bounds.height() <= 0)
        return QImage();
    const float scale = float(std::min(kPreviewSide / bounds.height(), kPreviewSide / bounds.width()));
    const std::shared_ptr<MyImage> image = item->createLayerPreviewMyImage(layer->getID(), scale);
    return image ? image->image() : QImage();
}

QImage BarabanListView::getLayerPreviewImage() const
{
    const DesignItem *item = curDesignItem();
    return layerPreviewImage(item ? item->getSelectedLayer() : nullptr);
}

void BarabanListView::updateSelectedImage()
{
    DesignItem *item = curDesignItem();
    if (!item || !_itemsArray)
        return;
    const double selected = item->getSelectedLayerID();
    for (BarabanItem &entry : *_itemsArray)
        if (entry.layer && entry.layer->getID() == selected)
            entry.image = layerPreviewImage(entry.layer.get());
    refreshBaraban(false);
}

void BarabanListView::updateAllLayersImage()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    if (_itemsArray) {
        for (BarabanItem &entry : *_itemsArray)
            entry.image = layerPreviewImage(entry.layer.get());
        return;
    }
    // Every layer but the Background layer becomes an item.
    QList<BarabanItem> items;
    const QList<LayerItem::Ptr> &layers = item->getLayersArray();
    for (qsizetype i = 1; i < layers.size(); ++i)
        items.append({layerPreviewImage(layers.at(i).get()), QString(), layers.at(i)});
    setItemsArray(std::move(items));
}
