/*
 * Passes the canvas tool's library commands on to the template manager or to LibraryMaintenance; a
 * library of another class is left alone without a message.
 */
#include "LibraryToolServices.h"

#include "LibraryMaintenance.h"
#include "TemplatesManager.h"

void LibraryToolServices::showPowerTextPanel(BaseFrame *, workView *)
{
}

void LibraryToolServices::readTemplates(TemplatesManagerInterface *library)
{
    if (auto *manager = dynamic_cast<TemplatesManager *>(library))
        manager->readTemplates();
}

void LibraryToolServices::deletePreviews(TemplatesManagerInterface *library, bool designElementPreviews)
{
    auto *manager = dynamic_cast<TemplatesManager *>(library);
    if (!manager)
        return;
    // The flag chooses one of the two kinds of preview; the other kind is not deleted here.
    if (designElementPreviews)
        manager->deleteDePreviews();
    else
        manager->deletePreviews();
}

void LibraryToolServices::optimizeExtractClipparts()
{
    LibraryMaintenance::optimizeExtractClipparts();
}

void LibraryToolServices::optimizeInsertClipparts()
{
    LibraryMaintenance::optimizeInsertClipparts();
}
