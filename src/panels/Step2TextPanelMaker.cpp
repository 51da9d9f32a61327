/*
 * Builds the text panel closed, to the left of the well and at least 400 high, and wakes it once
 * it is placed.
 */
#include "Step2EditPanels.h"

#include "LeftTextAnimationView.h"

#include <QWidget>

Step2EditPanel Step2EditPanels::makeTextPanel(QWidget *well)
{
    auto *panel = new LeftTextAnimationView(well);
    panel->setObjectName(QStringLiteral("_leftTextAnimationView"));
    const int width = LeftTextAnimationView::kPanelWidth;
    panel->setGeometry(-width, 0, width, std::max(well->height(), 400));
    panel->awakeFromNib();
    return {panel, panel};
}
