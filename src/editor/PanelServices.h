#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QtGlobal>

#include <memory>

class BarabanCategoryChooserInterface;
class DocElement;
class QAbstractButton;
class QSizeF;
class QWidget;
class Step2ButtonDocument;
class TemplatesManagerInterface;

// What a document asks of the panels, choosers and drums of its window. The
// panels library implements them; until a document window holds them, the
// document has none and wires nothing.

// A slide-in panel or drop-down chooser that shows the document content.
class DocElementPanelInterface {
public:
    virtual ~DocElementPanelInterface() = default;
    virtual void setDocElement(DocElement *content) = 0;
};

// A Step 2 edit panel: the text panel (mode 1), the image panel (mode 3) or
// the barcode panel (mode 5), each showing the values of the selected frame.
class Step2EditPanelInterface : public DocElementPanelInterface {
public:
    // Reloads the panel from the current design item's selection
    // (initTextValues, initImageValues, initBarEdits).
    virtual void initValues() = 0;
    // The document window's frame has the new size (the text panel's resize:).
    virtual void windowResized(const QSizeF &size) { Q_UNUSED(size); }
    // The user's measuring unit changed (the barcode panel re-fills its fields).
    virtual void unitsChanged() {}
};

// The images panel: the content and the image library it offers.
class ImagesPanelInterface : public Step2EditPanelInterface {
public:
    virtual void setTemplImageManager(TemplatesManagerInterface *library) = 0;
};

// The format and template-category choosers.
class TemplateCategoryChooserInterface : public DocElementPanelInterface {
public:
    // Builds the chooser's entries.
    virtual void initButtons() = 0;
    // Shows the entry with the title as chosen.
    virtual void selectTitle(const QString &title) = 0;
};

// A drum: 0 background images, 1 dark-layer images, 2 light-layer images,
// 3 text layouts.
class BarabanListViewInterface {
public:
    virtual ~BarabanListViewInterface() = default;
    virtual void setDocElement(DocElement *content) = 0;
    virtual void setCurDocElement(DocElement *content) = 0;
    virtual void setType(qint64 type) = 0;
    // The drum as a view.
    virtual QWidget *widget() = 0;

    // The list: its sub-category, whether it has one, dropping it, and
    // filling it with the image library's previews of a category and
    // sub-category (image drums).
    virtual void setItemsArrayFilter(const QString &filter) = 0;
    virtual QString itemsArrayFilter() const = 0;
    virtual bool hasItems() const = 0;
    virtual void dropItems() = 0;
    virtual void loadLibraryItems(TemplatesManagerInterface *library, const QString &category,
                                  const QString &subCategory) = 0;

    // Following the design item: the centre cell's highlight, the switch,
    // the item of the background frame's image, a path's item.
    virtual void updateBorderState() = 0;
    virtual void updateOnOffBtnState() = 0;
    virtual void updateIndexByPath() = 0;
    virtual bool selectItemByPath(const QString &path) = 0;
    // Applies the centre item to the design item (image drums).
    virtual void setImageToDI() = 0;
    // The layer drum's previews: the selected layer's, or all of them.
    virtual void updateSelectedImage() = 0;
    virtual void updateAllLayersImage() = 0;
    // Redraws on the next turn of the event loop, and the canvas with it.
    virtual void refreshBaraban(bool withCanvas) = 0;
    virtual void selectBorder() = 0;
    virtual void unselectBorder() = 0;
    // Spins the drum like a slot-machine reel, a tick every interval.
    virtual void runPubSlotInterval(double seconds) = 0;
    // Adds dropped images (files, or one image's data) to the library as
    // the user's own images of the category under "CUSTOM", each file
    // checked to be an image within the size limit and copied under a safe
    // name; the path of the last one added, empty when none was.
    virtual QString addCustomImages(TemplatesManagerInterface *library, const QString &category,
                                    const QStringList &files, const QByteArray &data) = 0;
};

// The hidden-frame panel: a button for each hidden frame's name.
class HiddenFramesPanelInterface : public DocElementPanelInterface {
public:
    virtual void updateButtons(const QStringList &names) = 0;
};

// The views of the Step 2 panels the panels library makes for a document
// window: the panel buttons (Step 2 owner buttons, tags 1 to 6), their
// panels, the four drums and the random button. Missing ones stay null.
struct Step2PanelViews {
    QAbstractButton *leftText = nullptr;
    QAbstractButton *leftDesign = nullptr;
    QAbstractButton *leftImages = nullptr;
    QAbstractButton *leftBackground = nullptr;
    QAbstractButton *leftBarcode = nullptr;
    QAbstractButton *showHidden = nullptr;
    QAbstractButton *randomBaraban = nullptr;
    QWidget *textBarabanView = nullptr;
    QWidget *designBarabanView = nullptr;
    HiddenFramesPanelInterface *hiddenPanel = nullptr;
    QWidget *hiddenPanelView = nullptr;
    // The edit panels; a panel not made leaves its button hidden.
    Step2EditPanelInterface *textPanel = nullptr;
    ImagesPanelInterface *imagePanel = nullptr;
    Step2EditPanelInterface *barcodePanel = nullptr;
    BarabanListViewInterface *drums[4] = {nullptr, nullptr, nullptr, nullptr};
    // The drums' sub-category choosers, in the drums' order, and their owner
    // buttons: an owner is clicked when its chooser has closed on a choice,
    // and then shows the chosen title.
    BarabanCategoryChooserInterface *drumChoosers[4] = {nullptr, nullptr, nullptr, nullptr};
    QAbstractButton *drumChooserOwners[4] = {nullptr, nullptr, nullptr, nullptr};
};

// Makes the Step 2 panels into a document window: the buttons into the
// column, the panels into the well beside it. Installed by the panels
// library when the program starts; without it Step 2 shows no panels.
class Step2PanelsFactory {
public:
    virtual ~Step2PanelsFactory() = default;
    virtual Step2PanelViews makeStep2Panels(QWidget *buttonColumn, QWidget *panelWell,
                                            Step2ButtonDocument *document) = 0;

    static void install(std::shared_ptr<Step2PanelsFactory> factory) { slot() = std::move(factory); }
    static std::shared_ptr<Step2PanelsFactory> installed() { return slot(); }

private:
    static std::shared_ptr<Step2PanelsFactory> &slot()
    {
        static std::shared_ptr<Step2PanelsFactory> factory;
        return factory;
    }
};

// The sub-category chooser of a drum, with the same kinds as the drums.
class BarabanCategoryChooserInterface : public DocElementPanelInterface {
public:
    virtual void setType(qint64 type) = 0;
    // Shows the entry with the title as chosen.
    virtual void selectTitle(const QString &title) = 0;
    // The drum panel the chooser drives.
    virtual void setBarabanAminationView(DocElementPanelInterface *drumPanel) = 0;
    // Adds an entry to a built list unless one has the name in any case.
    virtual void addOneCategoryName(const QString &name) = 0;
};

// What the document window asks of the panels as a whole: hiding the shared
// colour picker (open choosers close through AnimationViewMenus). The panels
// library installs one object for the run; until then nothing is open.
class PanelsServices {
public:
    virtual ~PanelsServices() = default;
    virtual void hideColorPicker() = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<PanelsServices> services) { slot() = std::move(services); }
    static std::shared_ptr<PanelsServices> installed() { return slot(); }

private:
    static std::shared_ptr<PanelsServices> &slot()
    {
        static std::shared_ptr<PanelsServices> services;
        return services;
    }
};

class BaseFrame;
class workView;

// The shared Power Text panel as the canvas and frame editing reach it: it
// edits the frame (a Power Text frame or the selection holding one) and
// redraws the canvas, and comes to the front when it is hidden. The panels
// library installs one object for the run; until then nothing opens.
class PowerTextPanelServices {
public:
    virtual ~PowerTextPanelServices() = default;
    virtual void showPowerTextPanel(BaseFrame *frame, workView *canvas) = 0;

    // The installed object (null uninstalls it).
    static void install(std::shared_ptr<PowerTextPanelServices> services) { slot() = std::move(services); }
    static std::shared_ptr<PowerTextPanelServices> installed() { return slot(); }

private:
    static std::shared_ptr<PowerTextPanelServices> &slot()
    {
        static std::shared_ptr<PowerTextPanelServices> services;
        return services;
    }
};
