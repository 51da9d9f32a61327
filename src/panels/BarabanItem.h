#pragma once

#include <QImage>
#include <QString>

#include <memory>

class LayerItem;

// One entry of a drum: the picture shown and, for the image drums, the
// path of the library package of that image; for the layer drum, the layer.
struct BarabanItem {
    QImage image;
    QString path;
    std::shared_ptr<LayerItem> layer;
};
