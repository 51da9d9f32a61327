#pragma once

#include <QPixmap>
#include <QString>

// The barcode panel's button images, drawn for the light or the dark
// appearance: "eye_off", "eye_on", "add_barcode_on", "pin_off", "pin_on",
// "delete", "fill_off", "fill_on". An unknown name gives a null pixmap.
class BarcodePanelArtwork {
public:
    BarcodePanelArtwork() = delete;

    static constexpr int kSide = 28;

    static QPixmap image(const QString &name, bool dark);
};
