#pragma once

#include "PanelServices.h"

#include <memory>

class QAbstractButton;
struct DocumentLayout;

// The Step 3 page as the label-format chooser sees it: while the chooser is
// open over it the page is drawn once into an image and shows that image
// (snapshot mode), and draws from the model again once the chooser has
// closed.
class Step3PageSnapshotInterface {
public:
    virtual ~Step3PageSnapshotInterface() = default;
    virtual void setStopDraw(bool stop) = 0;
};

// The Step 3 label-format chooser.
class PageFormatsChooserInterface : public DocElementPanelInterface {
public:
    // Rebuilds the entries: one per label product holding design items.
    virtual void addButtons() = 0;
    // Shows the selected label product on the owner and beside the list.
    virtual void setSelectedTitle() = 0;
    // The page that stops drawing while the chooser is open (not owned).
    virtual void setStep3Page(Step3PageSnapshotInterface *page) = 0;
};

// The drop-down choosers of a document window with their owner buttons,
// whose action (clicked) tells the document the choice once the chooser has
// closed; the document reads the choice from the owner's title.
struct DocumentChoosers {
    TemplateCategoryChooserInterface *formats = nullptr;
    QAbstractButton *formatsButton = nullptr;
    TemplateCategoryChooserInterface *templates = nullptr;
    QAbstractButton *templatesButton = nullptr;
    PageFormatsChooserInterface *pageFormats = nullptr;
    QAbstractButton *pageFormatsButton = nullptr;
};

// What the document window asks of the choosers library: to build its
// choosers into the window's views. Installed once for the run; without it
// a window has no choosers.
class ChooserServices {
public:
    virtual ~ChooserServices() = default;
    // The choosers, owned by the window's views and registered with the
    // open choosers (the label-format chooser first).
    virtual DocumentChoosers makeChoosers(const DocumentLayout &layout) = 0;

    static void install(std::shared_ptr<ChooserServices> services) { slot() = std::move(services); }
    static std::shared_ptr<ChooserServices> installed() { return slot(); }

private:
    static std::shared_ptr<ChooserServices> &slot()
    {
        static std::shared_ptr<ChooserServices> services;
        return services;
    }
};
