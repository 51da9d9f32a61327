// Step 2: the panel buttons, the canvas area that slides aside for the open
// panel, and the drums that follow the design item.
#include "Document.h"

#include "PanelServices.h"

void Document::updateSelectedBackBarabanState(BarabanListViewInterface *drum)
{
    for (BarabanListViewInterface *other : {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban})
        if (other && other != drum)
            other->unselectBorder();
}
