#pragma once

#include <memory>

class PreviewDocumentInterface;
class TemplatesManagerInterface;

// Makes the three asset libraries and the preview document content. The
// layer that implements them installs one with GlobalFun::setLibraryFactory;
// a null answer means "not available".
class LibraryFactoryInterface {
public:
    virtual ~LibraryFactoryInterface() = default;

    // The template library ("/Data/Templates", "TemplateCategories").
    virtual std::shared_ptr<TemplatesManagerInterface> initWithTmpl() = 0;
    // The image library ("/Data/Images", "ImageCategories", "BundleCategories").
    virtual std::shared_ptr<TemplatesManagerInterface> initWithImage() = 0;
    // The shape library ("/Data/Shapes", "ShapeCategories").
    virtual std::shared_ptr<TemplatesManagerInterface> initWithShape() = 0;
    // An empty document content without a window.
    virtual std::shared_ptr<PreviewDocumentInterface> makeDocElementEmpty() = 0;
};
