// The layer drum: its items are the design item's layers with previews.
#include "BarabanListView.h"

#include "DesignElement.h"
#include "DesignItem.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyImage.h"
#include "BezierPath.h"

#include <QPainterPath>

#include <algorithm>

// Matches by the layer object itself, not by its ID. Gives -1 without a design item, a selected
// layer or a matching entry, and drawBaraban then draws no cells.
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

// Returns one image for each layer passed, in the same order, with a null image where no preview
// can be made. Callers pair the results by index, so an entry must not be dropped.
QList<QImage> BarabanListView::layerPreviewImages(const QList<const LayerItem *> &layers) const
{
    QList<QImage> images;
    DesignItem *item = curDesignItem();
    const DesignElement *shape = item ? item->getDesignElement() : nullptr;
    // The label's outline is made once for all the layers.
    const MyBezierPath::Ptr outline = shape ? shape->getBezierPathWithBleeds(0) : nullptr;
    const QRectF bounds = outline ? outline->bounds() : QRectF();
    const QPainterPath path = outline && outline->path() ? outline->path()->toPainterPath() : QPainterPath();
    for (const LayerItem *layer : layers) {
        // This also covers a missing design item or outline, since the bounds are then empty; item
        // is therefore not null below.
        if (!layer || bounds.width() <= 0 || bounds.height() <= 0) {
            images.append(QImage());
            continue;
        }
        // The smaller ratio keeps both sides within 80: an outline 200 wide and 100 high gives
        // 0.4, so 80 by 40.
        const float scale = float(std::min(kPreviewSide / bounds.height(), kPreviewSide / bounds.width()));
        const std::shared_ptr<MyImage> image = item->createLayerPreviewMyImage(layer->getID(), scale, path);
        images.append(image ? image->image() : QImage());
    }
    return images;
}

QImage BarabanListView::layerPreviewImage(const LayerItem *layer) const
{
    return layerPreviewImages({layer}).value(0);
}

QImage BarabanListView::getLayerPreviewImage() const
{
    const DesignItem *item = curDesignItem();
    return layerPreviewImage(item ? item->getSelectedLayer() : nullptr);
}

// Renders only the entries whose layer ID is the selected one, then refreshes the drum even if
// none matched.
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

// An existing list keeps its entries and centre and gets new images only. To take in added or
// removed layers, the list must be dropped first, so that it is built again below.
void BarabanListView::updateAllLayersImage()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    if (_itemsArray) {
        QList<const LayerItem *> layers;
        for (const BarabanItem &entry : std::as_const(*_itemsArray))
            layers.append(entry.layer.get());
        const QList<QImage> images = layerPreviewImages(layers);
        for (qsizetype i = 0; i < images.size(); ++i)
            (*_itemsArray)[i].image = images.at(i);
        return;
    }
    // Every layer but the Background layer becomes an item.
    const QList<LayerItem::Ptr> &all = item->getLayersArray();
    QList<const LayerItem *> layers;
    for (qsizetype i = 1; i < all.size(); ++i)
        layers.append(all.at(i).get());
    const QList<QImage> images = layerPreviewImages(layers);
    QList<BarabanItem> items;
    // The previews start at layer 1, so layer i has image i - 1. With no layer beyond the first,
    // the list is set but empty, and hasItems() becomes true.
    for (qsizetype i = 1; i < all.size(); ++i)
        items.append({images.at(i - 1), QString(), all.at(i)});
    setItemsArray(std::move(items));
}
