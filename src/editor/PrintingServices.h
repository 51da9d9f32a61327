#pragma once

#include <memory>

class DocElement;
class QWidget;

// What a document asks of the Step 3 views of the printing library. The
// printing library implements them; until a document window holds one, the
// document has none and leaves Step 3 alone.

// The label-sheet page of Step 3.
class CustomPageViewInterface {
public:
    virtual ~CustomPageViewInterface() = default;
    // Gives the page its document content.
    virtual void initDocElement(DocElement *content) = 0;
    // Marks the page for redrawing.
    virtual void redraw() = 0;
    // Shows the label product of the selected design item, adding it to the
    // document when it has none; true when one was added.
    virtual bool initBySelectedDesignElement() = 0;
};

// The list of design-item thumbnails of Step 3.
class FormatPreviewInterface {
public:
    virtual ~FormatPreviewInterface() = default;
    // The content whose design items are listed (not owned).
    virtual void setDocElement(DocElement *content) = 0;
    // Rebuilds the thumbnails from the content's design items.
    virtual void fillDesignItemsView() = 0;
};

// The Step 3 views of one document window.
struct Step3Views {
    CustomPageViewInterface *page = nullptr;
    FormatPreviewInterface *designItems = nullptr;
};

// Makes the Step 3 views of each document window. The printing library
// installs one for the run; until then the windows have none.
class PrintingViewsFactory {
public:
    virtual ~PrintingViewsFactory() = default;
    // Builds the page and the thumbnail list into the Step 3 well, which
    // owns them.
    virtual Step3Views makeStep3Views(QWidget *well) = 0;

    // The installed factory (null uninstalls it).
    static void install(std::shared_ptr<PrintingViewsFactory> factory) { slot() = std::move(factory); }
    static std::shared_ptr<PrintingViewsFactory> installed() { return slot(); }

private:
    static std::shared_ptr<PrintingViewsFactory> &slot()
    {
        static std::shared_ptr<PrintingViewsFactory> factory;
        return factory;
    }
};
