#pragma once

#include <QIcon>

// The drawn icons of the image panel, for the light and dark palettes.
class ImagePanelArtwork {
public:
    // The buttons of the seven image sources, by source number (1 to 7).
    static QIcon sourceIcon(int source, bool dark);
    // The frame-editing buttons: with the accent colour when checked.
    enum FrameButton { kVisible, kPin, kDelete, kFill };
    static QIcon frameIcon(FrameButton button, bool dark);
};
