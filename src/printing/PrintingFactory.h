#pragma once

#include "PrintingServices.h"

// Makes the Step 3 views of the document windows.
class PrintingFactory : public PrintingViewsFactory {
public:
    Step3Views makeStep3Views(QWidget *well) override;

    // Installs the factory for the run; uninstall takes it out again.
    static void install();
    static void uninstall();
};
