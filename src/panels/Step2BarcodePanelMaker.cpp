/*
 * Builds the barcode panel and returns it as both view and reloadable object.
 */
#include "Step2EditPanels.h"

#include "LeftBarcodeAnimationView.h"

#include <algorithm>

Step2EditPanel Step2EditPanels::makeBarcodePanel(QWidget *well)
{
    auto *panel = new LeftBarcodeAnimationView(well);
    panel->setObjectName(QStringLiteral("_barcodeAnimationView"));
    const int width = LeftBarcodeAnimationView::kPanelWidth;
    // Placed just left of the well's edge, at least 400 high even without a well.
    panel->setGeometry(-width, 0, width, std::max(well ? well->height() : 0, 400));
    panel->awakeFromNib();
    return {panel, panel};
}
