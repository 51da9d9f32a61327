#pragma once

#include "PanelServices.h"

#include <QIcon>

// Makes the Step 2 panel buttons, the drum panels and the hidden-frame
// panel into a document window. The text, image and barcode panels come
// with their own parts: until then their buttons stay hidden.
class Step2Panels : public Step2PanelsFactory {
public:
    // The width of the drum panels.
    static constexpr int kDesignPanelWidth = 300;
    static constexpr int kTextPanelWidth = 120;
    static constexpr int kHiddenPanelWidth = 220;
    static constexpr int kButtonSide = 44;
    // The width of the drums' sub-category choosers.
    static constexpr int kDrumChooserWidth = 180;
    static constexpr int kLayoutChooserWidth = 160;

    Step2PanelViews makeStep2Panels(QWidget *buttonColumn, QWidget *panelWell, Step2ButtonDocument *document) override;

    // Installs the panels for the program's document windows.
    static void install();
    // The icon of a panel button by its mode (1 to 6).
    static QIcon panelIcon(qint32 mode, bool dark);
};
