#include "Step2EditPanels.h"

#include "LeftAminationView.h"

#include <algorithm>

Step2EditPanel Step2EditPanels::makeImagePanel(QWidget *well)
{
    // Closed to the left of the well; it slides right by its width to open.
    auto *panel = new LeftAminationView(well);
    panel->setObjectName(QStringLiteral("_leftAnimationView"));
    const int width = LeftAminationView::kPanelWidth;
    panel->setGeometry(-width, 0, width, std::max(well->height(), 400));
    panel->awakeFromNib();
    return {panel, panel};
}
