#pragma once

#include <QPixmap>
#include <QString>

// The control images of the resource folder "Buttons", looked up by name: the
// PNG "name@2x" when present (drawn at half its pixel size), else "name". In
// the dark appearance an image "name_dark" takes the place of "name" where
// there is one.
class ButtonImages {
public:
    ButtonImages() = delete;

    static constexpr const char *kFolder = "Buttons";

    // A null pixmap when no file can be read.
    static QPixmap named(const QString &name);
    static QPixmap named(const QString &name, bool dark);
};
