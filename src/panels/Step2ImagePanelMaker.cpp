#include "Step2EditPanels.h"

Step2EditPanel Step2EditPanels::makeImagePanel(QWidget *)
{
    return {};
}
