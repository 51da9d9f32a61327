/*
 * Puts a Step3PageArea into the host widget and hands out its parts as the Step 3 views.
 */
#include "PrintingFactory.h"

#include "CustomPageView.h"
#include "FormatPreview.h"
#include "PrintAnimationView.h"
#include "PrintingView.h"
#include "Step3PageArea.h"

#include <QBoxLayout>

Step3Views PrintingFactory::makeStep3Views(QWidget *well)
{
    if (!well)
        return {};
    auto *layout = well->layout();
    // A widget can hold one layout, so one that is already there is reused.
    if (!layout) {
        layout = new QVBoxLayout(well);
        layout->setContentsMargins(0, 0, 0, 0);
    }
    auto *area = new Step3PageArea(well);
    layout->addWidget(area);
    return {area->page(), area->designItems(), area->printOptions(), area->printingView()};
}

void PrintingFactory::install()
{
    PrintingViewsFactory::install(std::make_shared<PrintingFactory>());
}

void PrintingFactory::uninstall()
{
    // The cast fails for a factory of another type, which then stays installed.
    if (std::dynamic_pointer_cast<PrintingFactory>(PrintingViewsFactory::installed()))
        PrintingViewsFactory::install(nullptr);
}
