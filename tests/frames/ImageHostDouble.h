#pragma once

#include "FrameHostDouble.h"

#include <QImage>
#include <QMap>

// A design item stand-in with a small image store: pictures added by path
// get identifiers from 1 on; their sizes are read from the files.
class ImageHostDouble : public FrameHostDouble {
public:
    std::optional<QString> imagePathByID(double id) const override
    {
        return paths.contains(id) ? std::optional<QString>(paths.value(id)) : std::nullopt;
    }
    QSizeF imageSizeByID(double id) const override
    {
        return paths.contains(id) ? QSizeF(QImage(paths.value(id)).size()) : QSizeF();
    }
    double addPathImage(const QString &path) override
    {
        for (auto it = paths.cbegin(); it != paths.cend(); ++it) {
            if (it.value() == path)
                return it.key();
        }
        const double id = paths.size() + 1;
        paths.insert(id, path);
        return id;
    }

    QMap<double, QString> paths;
};

// A picture file of one colour in a temporary folder.
QString writePicture(const QSize &size, const QColor &color);
