#pragma once

#include <memory>

class Document;
class FormatType;
class OneTemplateInterface;

// What a document asks of the Step 1 views of the asset library. The
// library implements them; until a document window holds one, the document
// has none and Step 1 shows nothing.

// The list of template cards of Step 1.
class Step1TemplateListViewInterface {
public:
    virtual ~Step1TemplateListViewInterface() = default;
    virtual void setDocument(Document *document) = 0;
    // The template of the selected card; null when no card is selected.
    virtual std::shared_ptr<OneTemplateInterface> getSelectedTemplateItem() const = 0;
};

// The template preview (cover flow) of Step 1.
class MyOpenGLViewInterface {
public:
    virtual ~MyOpenGLViewInterface() = default;
    // Reads the backdrop of the preferences again.
    virtual void updateBackground() = 0;
    virtual void draw() = 0;
    // Shows the design-element previews of the template for the format.
    virtual void setTemplate(const std::shared_ptr<OneTemplateInterface> &item, const FormatType &format) = 0;
};
