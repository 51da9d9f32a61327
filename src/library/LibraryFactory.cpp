#include "LibraryFactory.h"

#include "DocElement.h"
#include "GlobalFun.h"
#include "MediaLibrary.h"
#include "TemplatesManager.h"
#include "XMLUtils.h"

std::shared_ptr<TemplatesManagerInterface> LibraryFactory::initWithTmpl()
{
    return TemplatesManager::initWithTmpl();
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

void LibraryFactory::install()
{
    GlobalFun::setLibraryFactory(std::make_shared<LibraryFactory>());
    MediaLibraryInterface::install(std::make_shared<MediaLibrary>());
    DocElement::setTemplateCategoryProvider([]() -> std::optional<QString> {
        const QString name = XMLUtils::get1TemplateCategory();
        return name.isNull() ? std::nullopt : std::optional<QString>(name);
    });
}

void LibraryFactory::uninstall()
{
    DocElement::setTemplateCategoryProvider(nullptr);
    MediaLibraryInterface::install(nullptr);
    GlobalFun::setLibraryFactory(nullptr);
}
