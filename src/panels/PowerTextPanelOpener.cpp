/*
 * Points the one shared panel at a canvas and frame, and places and raises it only if it was
 * hidden, so an open panel stays where the user put it.
 */
#include "PowerTextPanelOpener.h"

#include "PowerTextPanel.h"
#include "workView.h"

void PowerTextPanelOpener::showPowerTextPanel(BaseFrame *frame, workView *canvas)
{
    PowerTextPanel *panel = PowerTextPanel::powerTextPanel();
    panel->setWv(canvas);
    const bool shown = panel->isVisible();
    panel->changeSelectedFrame(frame);
    if (!shown) {
        // Shown without taking the keyboard from the canvas.
        panel->setAttribute(Qt::WA_ShowWithoutActivating);
        // Without a canvas the panel is shown unplaced.
        if (canvas)
            panel->placeBeside(canvas->window());
        panel->orderFront();
    }
}

void PowerTextPanelOpener::install()
{
    PowerTextPanelServices::install(std::make_shared<PowerTextPanelOpener>());
}
