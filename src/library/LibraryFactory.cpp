/*
 * Plugs the library classes into the interfaces and callbacks through which other code reaches
 * them. install registers one object or function for each, and uninstall clears them again. The
 * factory methods forward to TemplatesManager and DocElement; of these, the template library alone
 * receives the background flag.
 */
#include "LibraryFactory.h"

#include "CategoriesModalDialog.h"
#include "DocElement.h"
#include "GlobalFun.h"
#include "LibraryLeftovers.h"
#include "LibraryPreviewMaker.h"
#include "LibraryTemplateSaving.h"
#include "LibraryStep1Views.h"
#include "LibraryToolServices.h"
#include "MediaLibrary.h"
#include "OneTemplate.h"
#include "TemplatesManager.h"
#include "XMLUtils.h"

std::shared_ptr<TemplatesManagerInterface> LibraryFactory::initWithTmpl()
{
    return TemplatesManager::initWithTmpl(m_inBackground);
}

std::shared_ptr<TemplatesManagerInterface> LibraryFactory::initWithImage()
{
    return TemplatesManager::initWithImage();
}

std::shared_ptr<TemplatesManagerInterface> LibraryFactory::initWithShape()
{
    return TemplatesManager::initWithShape();
}

std::shared_ptr<PreviewDocumentInterface> LibraryFactory::makeDocElementEmpty()
{
    return DocElement::makeDocElementEmpty();
}

void LibraryFactory::install(bool scanInBackground)
{
    // What writes cut short at an earlier run left goes before any library
    // is read.
    LibraryLeftovers::removeFromDataFolder();
    GlobalFun::setLibraryFactory(std::make_shared<LibraryFactory>(scanInBackground));
    PreviewMakerInterface::install(std::make_shared<LibraryPreviewMaker>());
    // Services installed earlier stay in place, so a caller that wants its own must install them
    // before this runs.
    if (!ToolServices::installed())
        ToolServices::install(std::make_shared<LibraryToolServices>());
    MediaLibraryInterface::install(std::make_shared<MediaLibrary>());
    TemplateSavingInterface::install(std::make_shared<LibraryTemplateSaving>());
    LibraryStep1Services::install(std::make_shared<LibraryStep1Views>());
    OneTemplate::setCategorySheet(&CategoriesModalDialog::showForPackage);
    DocElement::setTemplateCategoryProvider([]() -> std::optional<QString> {
        // A null name means there is no category and becomes nullopt; an empty name that is not
        // null is still passed on as a category.
        const QString name = XMLUtils::get1TemplateCategory();
        return name.isNull() ? std::nullopt : std::optional<QString>(name);
    });
}

void LibraryFactory::uninstall()
{
    DocElement::setTemplateCategoryProvider(nullptr);
    OneTemplate::setCategorySheet(nullptr);
    TemplateSavingInterface::install(nullptr);
    MediaLibraryInterface::install(nullptr);
    LibraryStep1Services::install(nullptr);
    PreviewMakerInterface::install(nullptr);
    // The cast succeeds just for the type install registers, so services of another type, which
    // install left alone, also survive the uninstall.
    if (std::dynamic_pointer_cast<LibraryToolServices>(ToolServices::installed()))
        ToolServices::install(nullptr);
    GlobalFun::setLibraryFactory(nullptr);
}
