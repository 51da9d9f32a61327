#pragma once

#include "DocElement.h"
#include "DocElementProtocol.h"
#include "OpenDocumentsInterface.h"
#include "PlatformDocument.h"
#include "PlistValue.h"
#include "Step2ButtonDocument.h"

#include <QByteArray>
#include <QList>
#include <QLockFile>
#include <QPointer>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

class AutosaveTimer;
class AnimationView;
class BarabanCategoryChooserInterface;
class BarabanListViewInterface;
class CarbonBackView;
class CustomPageViewInterface;
class DesignItem;
class DocElementPanelInterface;
struct DocumentLayout;
class FileNode;
class FormatType;
class HiddenFramesPanelInterface;
class FormatPreviewInterface;
class ImagesPanelInterface;
class Step2EditPanelInterface;
class MyOpenGLViewInterface;
class MyWindow;
class OneTemplateInterface;
class PageFormatsChooserInterface;
class QAbstractButton;
class QAction;
class QComboBox;
class QFileDialog;
class QLabel;
class QScrollArea;
class QWidget;
class Step1TemplateListViewInterface;
class StepPlaceView;
class StepView;
class TemplateCategoryChooserInterface;
class TemplatesManagerInterface;
class ListButtonState;
class onlyTextClosedButton;
class PrintOptionsInterface;
class PrintingViewInterface;
class Tool;
class ToolPalette;
class workView;

// One open document with its window: owns its document content, reads and
// writes the document package (a folder "*.qvxdvd" holding the compressed
// property list "docz" and the picture "preview"), chooses the first step
// its window shows, applies the preferences and autosaves.
//
// The views of the window (steps, canvas, panels, drums, choosers) are
// filled in as they arrive; a view that is null is left alone.
class Document : public PlatformDocument,
                 public DocElementProtocol,
                 public OpenDocumentsInterface,
                 public Step2ButtonDocument {
    Q_OBJECT
public:
    // The package extension and entries.
    static inline const QString kExtension = QStringLiteral("qvxdvd");
    static inline const QString kDocEntry = QStringLiteral("doc");
    static inline const QString kDoczEntry = QStringLiteral("docz");
    static inline const QString kPreviewEntry = QStringLiteral("preview");
    // The name document windows keep their frame under.
    static inline const QString kFrameName = QStringLiteral("Orlenta CD Cover");
    // The steps.
    static constexpr qint64 kStepTemplates = 1;
    static constexpr qint64 kStepEditor = 2;
    static constexpr qint64 kStepPrint = 3;

    Document();
    ~Document() override;

    // The document that ran its set-up last; null when it is gone.
    static Document *sharedInstance();
    static bool autosavesInPlace() { return true; }
    // Saving runs on the main thread, to its end.
    static bool canAsynchronouslyWriteToURL() { return false; }
    static QString fileNameExtensionForType() { return kExtension; }

    // Makes the content and takes the asset libraries.
    void setup();
    QString windowNibName() const { return QStringLiteral("Document"); }
    // The document's window; null before makeWindowControllers and after close.
    MyWindow *documentWindow() const;
    // Makes the window and wires it (windowControllerDidLoadNib).
    void makeWindowControllers();
    void windowControllerDidLoadNib(MyWindow *window);
    void initAfterApplicationLoad();
    // The palette turned light or dark.
    void onAppearanceChanged();

    qint32 getStepMode() const { return mode; }
    QAbstractButton *getSpinButton() const { return _btn_randomBaraban; }
    qint64 step() const { return _step; }
    void setStep(qint64 step) { _step = step; }
    bool step1Init() const { return _step1Init; }
    void setStep1Init(bool value) { _step1Init = value; }
    // The window has no versions browser on this system: always false.
    bool isInVersionBrowser() const override { return m_isInVersionBrowser; }
    // No document is shown read-only as an older version here: always false.
    bool isInViewingMode() const override { return false; }
    // True while the panel of another Step 2 panel button beside the button
    // slides.
    bool isLeftAnimationInProcess(const Step2Button *button) const override;
    void setIsInVersionBrowser(bool value) { m_isInVersionBrowser = value; }
    DocElement *curDocElement() const { return _docElement.get(); }
    std::shared_ptr<TemplatesManagerInterface> templManager() const { return _templManager; }
    std::shared_ptr<TemplatesManagerInterface> imageManager() const { return _imageManager; }

    // ---- the steps
    // A step button was pressed: its tag is the step to show.
    void btn_123_pressed(QAbstractButton *sender);
    // Closes every open drop-down chooser.
    void btn_help_pressed();
    // Shows step 1 (templates), 2 (editor) or 3 (print). Leaving Step 2 for
    // Step 3 or back clears the undo history; entering Step 3 unselects the
    // frames; leaving Step 1 stops the busy indicator and confirms a newly
    // chosen template. The current step again, or any other value than 1, 2
    // or 3, changes nothing.
    void changeStepTo(qint64 step);
    // The step buttons: the current one on; Step 2 enabled while a template
    // card is selected or the content is initialised, Step 3 while the
    // content is initialised.
    void updateStep123Buttons();
    // Lays out the current step for the window's size.
    void resizeSteps();
    void step1Resize(const QSizeF &size);
    void step2Resize(const QSizeF &size);
    void step3Resize(const QSizeF &size);
    // Makes the view and all views inside it clip their drawing to their
    // bounds.
    static void addClipToBounds(QWidget *view);
    // The window's reactions: resizing and full screen lay out the current
    // step again; every update of the window refreshes the step buttons.
    void windowDidResize() { resizeSteps(); }
    void windowDidEnterFullScreen() { resizeSteps(); }
    void windowWillExitFullScreen() { resizeSteps(); }
    void windowDidUpdate() { updateStep123Buttons(); }
    // The views of the window; null before makeWindowControllers.
    const DocumentLayout *windowLayout() const { return m_layout.get(); }

    // ---- what the steps' own views do (absent views: nothing)
    // The template of the selected card of Step 1; null when none.
    std::shared_ptr<OneTemplateInterface> getSelectedTemplate() const;
    // Confirms and opens a template newly chosen in Step 1: a new document
    // opens it at once, a designed one after asking. Always false.
    bool checkToChangeOrOpenNewTemplate();
    // Fills Step 1 for the project format and category.
    void updateStep1();
    // A choice in the format chooser (the sender's title): a new project
    // format makes the category chooser show its category again and fills
    // Step 1.
    void documentFormatChanged(QAbstractButton *sender);
    // A choice in the category chooser (the sender's title): a new category
    // fills Step 1.
    void templateCayegoryChanged(QAbstractButton *sender);
    // A choice in the Step 3 label-format chooser (the sender's title, a
    // label product): another product becomes a new page and is shown.
    void pageFormatChanged(QAbstractButton *sender);
    // The template highlighted in Step 1 goes to the template preview.
    void setPreviewTemplate(const std::shared_ptr<OneTemplateInterface> &item);
    // The Step 1 cards are ready: the template to show is chosen, selected
    // and previewed.
    void updateStep1Completion();
    // The library's templates of the category that fit the project format.
    QList<std::shared_ptr<OneTemplateInterface>> getCurrentTemplatesList() const;
    // The library template the document was made from; null when unknown.
    std::shared_ptr<OneTemplateInterface> getCurrentTemplate() const;
    void setCurrentTemplate(const std::shared_ptr<OneTemplateInterface> &item);
    // Whether the user chose another template or format than the document's.
    bool isCurrentTemplateChanged() const;
    // A choice of the format or category chooser (its title).
    void documentFormatChanged(const QString &title);
    void templateCayegoryChanged(const QString &title);
    // Closes the drop-down choosers that are open.
    void closeMenus();
    MyOpenGLViewInterface *templatePreView() const { return _templatePreView; }
    Step1TemplateListViewInterface *templateListView() const { return _templateListView; }
    // Closes the Step 2 panel that is open.
    void closeStep2LeftPanels();
    // Prepares the print step.
    void startStep3();
    // Rebuilds the page buttons of the label items.
    void updateLabelsElementButtons();

    // ---- Step 2: panels and drums (DocumentStep2.cpp)
    // The other two background drums drop their highlight.
    void updateSelectedBackBarabanState(BarabanListViewInterface *drum);
    // The column of tool buttons beside the canvas; null before the window.
    ToolPalette *toolPalette() const { return m_toolPalette; }
    // The edit modes: which Step 2 panel is open.
    enum EditMode : qint32 {
        kModeNone = 0,
        kModeText = 1,
        kModeLayout = 2,
        kModeImages = 3,
        kModeBackground = 4,
        kModeBarcode = 5,
        kModeHidden = 6,
    };
    // A panel button was pressed: opens its panel (closing the others) or
    // closes it, and follows with the layers and drums.
    void changeEditMode(QAbstractButton *button);
    void updateEditBtnStates();
    // Opens the panel that suits the one selected frame.
    void updateLeftPanelToSelectedFrame();
    // Reloads the open edit panels (barcode, text, image) from the selection.
    void updateObjectInformation();
    void updateShowHiddenFramePanel();
    void showHiddenFrameLeftPanel();
    // Closes the panel of every other panel button that is open.
    void clearButtonStates(QAbstractButton *button);
    // The information refresh of Step 2 and its parts.
    void updateInfoTool();
    void updateBarabanCurrentLayerImagePreview();
    void updateBarabanLayerImagePreviewAll();
    void updateBarabanLayersImages();
    void refreshControl_layerChanged();
    void refreshControl_designItemChanged();
    // The drums' sub-categories: "ALL" for none; the layer drum's is the
    // design item's layout name, "DEFAULT" for the template of Step 1.
    QString getBarabanSubCategory(qint64 type) const;
    bool setBarabanSubCategory(qint64 type, const QString &subCategory);
    void changeBarabanSubCategory(qint64 type, const QString &title);
    void changeBarabanSubCategoryFromFrame(qint64 type);
    void setDesignBarabans();
    void updateBarabansState();
    void spinBaraban();
    void refreshTextBaraban();
    void refreshDesignBaraban();
    void refreshView();
    // Images dropped on a drum: [code, payload] with code the drum type
    // (payload the file paths) or the type + 100 (payload one image's
    // data). False when the code names no image drum or nothing was added.
    bool dragBackgroundImageNotification(const QVariantList &drop);
    // Opens the template chosen in Step 1; false (the document as it was,
    // with an alert) when it has no document data.
    bool openTemplate();
    bool openTemplate(const std::shared_ptr<OneTemplateInterface> &chosen);
    static QString textOfType(qint64 type);
    QStringList documentImages() const { return {}; }
    QAbstractButton *panelButton(qint32 mode) const;
    BarabanListViewInterface *baraban(qint64 type) const;
    QWidget *panelWell() const { return m_panelWell; }

    // ---- the package
    // Loads a top dictionary into the content; the dictionary, or nothing
    // (and no change) when the value is no dictionary.
    std::optional<PlistDictionary> readDictionary(const PlistValue &top, bool isTemplate);
    // The project format the content is made for.
    FormatType getCurrentFormatType() const;
    // The top dictionary of the content: "DocElement", "AppVersion", "00".
    PlistDictionary writeDictionary() const;
    // The package of the content; null with *error set when it cannot be made.
    std::shared_ptr<FileNode> fileWrapperOfType(const QString &type, QString *error);
    // Reads a package; false with *error set (and the content untouched)
    // when it holds no readable document.
    bool readFromFileWrapper(const std::shared_ptr<FileNode> &package, const QString &type, QString *error);
    // The document as one block: the compressed property list.
    QByteArray dataOfType(const QString &type, QString *error) const;
    bool readFromData(const QByteArray &data, const QString &type, QString *error);
    // Reads the package again and shows Step 2.
    bool revertToContentsOfURL(const QString &path, const QString &type, QString *error);

    // ---- preferences and autosave
    void applyDocPref();
    void updateBackgroundImage();
    void updateBackgroundLayer();
    // Starts the countdown (the preferences' interval) unless one runs, the
    // interval is not positive or autosave is paused.
    void startAvtoSave();
    void stopAvtoSave();
    // The countdown ran out: saves a changed document shown in Step 2 while
    // the preferences are closed, then counts down again.
    void autoSave();
    AutosaveTimer *avtoSaveTimer() const { return _avtoSaveTimer.get(); }
    // Where an untitled document's changes are kept until it is saved or
    // closed: a package in the recovery folder. Empty until first kept.
    QString recoveryPath() const { return m_recoveryPath; }
    // The folder (under the application data folder) of those packages.
    static QString recoveryFolder();
    // Takes a package of the recovery folder as this untitled document's
    // content; it stays edited and keeps that package until saved or closed.
    bool recoverFrom(const QString &path, QString *error);
    // A kept package that a running copy of the program still holds.
    static bool isRecoveryPackageInUse(const QString &path);

    // ---- commands
    // Save: to the document's package, or where the user chooses when it
    // has none. False when nothing was saved (the error was shown).
    bool saveDocument();
    bool saveDocumentAs();
    // Asks, then reads the saved package again.
    bool revertDocumentToSaved();
    // Asks about unsaved changes (save, don't save, cancel); true when the
    // document may close.
    bool canClose();
    // Closes without asking: autosave stops, the window goes, the recovery
    // package is removed.
    void close();
    bool isClosed() const { return m_closed; }
    // Shows an alert over the document's window.
    void showError(const QString &message, const QString &text) const;

    // DocElementProtocol
    void deRefreshInfo() override;
    void deRefreshView() override;
    void deRefreshControls(qint32 flags) override;
    workView *deGetView() override { return _workview; }
    CanvasView *deGetCanvasView() override;
    UndoManager *deGetUndoMagager() override { return undoManager(); }
    ToolTipsBox *deGetToolTipsBox() override { return nullptr; }
    TemplatesManagerInterface *deGetTemplatesManager() override { return _templManager.get(); }
    TemplatesManagerInterface *deGetImagesManager() override { return _imageManager.get(); }
    TemplatesManagerInterface *deGetShapesManager() override;

    // OpenDocumentsInterface, for this document
    void refreshWorkViews() override;
    void updateBackgroundImages() override { updateBackgroundImage(); }
    void updateBackgroundLayers() override { updateBackgroundLayer(); }
    void pauseAutosave() override;
    void resumeAutosave() override;

signals:
    // The document has closed; its window is gone.
    void closed(Document *document);
    // The Step 3 information line was filled again.
    void leInfoUpdated();

protected:
    bool readFromURL(const QString &path, QString *error) override;
    bool writeToURL(const QString &path, QString *error) override;

private:
    void updateWindowTitle();
    void buildWindowViews(MyWindow *window);
    void wireViews();
    void showEditorStep();
    // Empties the step place and shows the view in it, framed to its bounds.
    void showInStepPlace(QWidget *view);
    // The window's size: the size the steps are laid out for.
    QSizeF windowFrameSize() const;
    // Fits the current design item's zoom in the canvas by the mode.
    void fitCanvas(qint64 mode);
    bool keepForRecovery();
    void removeRecoveryPackage();
    std::optional<PlistValue> parseDocumentData(const QByteArray &data, QString *error) const;
    bool loadTopDictionary(const PlistValue &top, QString *error);
    // A document just read is a tree of many small blocks, which take a while
    // to give back: that waits until the canvas has shown the document.
    void keepUntilPainted(PlistValue &&tree);
    void releaseReadTreeAfterPaint();

    // The window's views and the document's parts.
    QAbstractButton *_btn_step1 = nullptr;
    QAbstractButton *_btn_step2 = nullptr;
    QAbstractButton *_btn_step3 = nullptr;
    QAbstractButton *_btn_help = nullptr;
    QWidget *_step1View = nullptr;
    QWidget *_step2View = nullptr;
    // The Step 3 view of the window, which holds the printing views.
    StepView *_step3View = nullptr;
    StepPlaceView *_stepPlaceView = nullptr;
    CarbonBackView *_backgroundImageView = nullptr;
    qint64 _step = 0;
    bool _step1Init = false;
    DocElement::Ptr _docElement;
    std::shared_ptr<Tool> _tool;
    std::shared_ptr<TemplatesManagerInterface> _templManager;
    std::shared_ptr<TemplatesManagerInterface> _imageManager;
    bool m_isInVersionBrowser = false;
    QWidget *exportObjectOutlet = nullptr;
    Step1TemplateListViewInterface *_templateListView = nullptr;
    MyOpenGLViewInterface *_templatePreView = nullptr;
    TemplateCategoryChooserInterface *_formats = nullptr;
    DocElementPanelInterface *_fontTypes = nullptr;
    TemplateCategoryChooserInterface *_templates = nullptr;
    qint32 mode = 0;
    workView *_workview = nullptr;
    QWidget *_step2PlaceView = nullptr;
    QAbstractButton *_btn_leftText = nullptr;
    QAbstractButton *_btn_leftImages = nullptr;
    QAbstractButton *_btn_leftBarcode = nullptr;
    QAbstractButton *_btn_showHidden = nullptr;
    QAbstractButton *_btn_leftDesign = nullptr;
    QAbstractButton *_btn_leftBackground = nullptr;
    QScrollArea *_showHiddenScrollView = nullptr;
    DocElementPanelInterface *_textBarabanView = nullptr;
    DocElementPanelInterface *_designBarabanView = nullptr;
    BarabanListViewInterface *_backgroundImageBaraban = nullptr;
    BarabanListViewInterface *_darkImageBaraban = nullptr;
    BarabanListViewInterface *_lightImageBaraban = nullptr;
    BarabanListViewInterface *_textBaraban = nullptr;
    QAbstractButton *_btn_randomBaraban = nullptr;
    ImagesPanelInterface *_leftAnimationView = nullptr;
    Step2EditPanelInterface *_leftBarcodeAnimationView = nullptr;
    Step2EditPanelInterface *_leftTextAnimationView = nullptr;
    DocElementPanelInterface *_leftHiddenAnimationView = nullptr;
    BarabanCategoryChooserInterface *_backgoundCattegoryAnimationView = nullptr;
    BarabanCategoryChooserInterface *_darkCattegoryAnimationView = nullptr;
    BarabanCategoryChooserInterface *_lightCattegoryAnimationView = nullptr;
    BarabanCategoryChooserInterface *_textLayoutCattegoryAnimationView = nullptr;
    QVariantList objects;
    QWidget *_leftMenuParentView = nullptr;
    CustomPageViewInterface *_customPageView = nullptr;
    QLabel *_lbl_format = nullptr;
    FormatPreviewInterface *_formatPreview = nullptr;
    PageFormatsChooserInterface *_pfaView = nullptr;
    // The owner buttons of the format, category and label-format choosers.
    QAbstractButton *_formatsButton = nullptr;
    QAbstractButton *_templatesButton = nullptr;
    QAbstractButton *_pfaButton = nullptr;
    QWidget *_labelElementButtonsView = nullptr;
    QLabel *_lbl_assign = nullptr;
    QAbstractButton *_bn_assign = nullptr;
    QLabel *_lbl_elementType = nullptr;
    QLabel *_lbl_elementImage = nullptr;
    QLabel *_lbl_lyaoutName = nullptr;
    QLabel *_lbl_layoutSize = nullptr;
    PrintOptionsInterface *_printAniView = nullptr;
    PrintingViewInterface *_printingView = nullptr;
    std::unique_ptr<AutosaveTimer> _avtoSaveTimer;
    ToolPalette *m_toolPalette = nullptr;
    // Where the open Step 2 panel shows: its width slides with the panel.
    QWidget *m_panelWell = nullptr;
    HiddenFramesPanelInterface *m_hiddenPanel = nullptr;
    QList<QWidget *> m_panelViews;
    // Set when the selected layer or design item changed: the next
    // information refresh of this document does nothing.
    bool m_skipNextInfoUpdateForLayer = false;
    bool m_skipNextInfoUpdateForDesignItem = false;
    void makeStep2Panels();
    // Whether the view is the centre cell (or another view) of one of this
    // window's image drums.
    bool isOwnDrumCell(const void *cell) const;
    QWidget *panelOf(qint32 mode) const;
    // The panel of a panel button that is sliding now; null when none is.
    AnimationView *slidingLeftPanel() const;

    std::unique_ptr<MyWindow> m_window;
    std::unique_ptr<DocumentLayout> m_layout;
    bool m_autosavePaused = false;
    bool m_closed = false;
    QString m_recoveryPath;
    // Held while the package at m_recoveryPath is this document's.
    std::unique_ptr<QLockFile> m_recoveryLock;

    // ---- export, save as template, about
public:
    // The user default naming the format the last export chose; after each
    // export it holds the chosen title until the program quits.
    static inline const QString kExportFormatKey = QStringLiteral("Export Format");
    // Export: writes the current design item where the user chooses, as
    // PDF or a bitmap, optionally its Background layer alone. A failed
    // write shows an alert and leaves no file (an existing one stays whole).
    void saveAsPDF(QAction *sender);
    // Fills the format pop-up of the export controls: the seven titles,
    // tags 0 to 6, tag 0 selected.
    void initExportFormats();
    // The dialog offers the file type of the tag and the name so far takes
    // its extension.
    static void setExportTypeTo(QFileDialog *panel, qint64 type);
    // The pop-up's choice changed: its dialog offers that type.
    void setExportType(QComboBox *sender);
    // One page the size of the label shape without bleeds, the design drawn
    // for print; false (and no file) when it cannot be written.
    bool createPDFFile(const QString &path);
    // The design at four times its size with its print bleeds, stating 288
    // dpi (less, and saying so, for a label too large for that many pixels:
    // DesignItem::kMaxPreviewPixels), in the format of the title; false (and
    // no file) on failure.
    bool createImageFile(const QString &path, const QString &type);
    // Stores the document as the user's template under "My Cover Design",
    // named by the user; an empty name stores nothing.
    void saveAsTemplate(QAction *sender);
    // Shows the about panel over the document's window.
    void runAbout(QAction *sender);
    // What shows the about panel (the application installs it).
    static void setAboutPanel(std::function<void(QWidget *window)> show);

    // ---- editing commands and refresh
public:
    // The name "selectedFrameChanged" is posted under, with the current
    // design item's selection frame (BaseFrame *, null when none) as object.
    static inline const QString kSelectedFrameChanged = QStringLiteral("selectedFrameChanged");
    // The groups of controls a set of refresh bits names, in the order they
    // are refreshed; bits without a group are left out.
    enum class RefreshAction {
        BarabansState,
        DesignItemChanged,
        DesignItemReloaded,
        LayerChanged,
        HiddenFramePanel,
        LabelItemChanged,
        TextBaraban,
        DesignBaraban,
        ViewMode,
        TemplatePreviews,
    };
    static QList<RefreshAction> refreshActions(qint32 flags);

    // The menu commands reach the document by name: the action's object name
    // is the command ("cut", "bringToFront", ...), its data the tag.
    // Whether the item is enabled (and its check mark, for items that show
    // one) in the document's present state.
    bool validateMenuItem(QAction *item) const;
    // Carries out the item's command when validation allows it; false when
    // the command is unknown or disabled.
    bool runCommand(QAction *item);
    // The commands runCommand carries out.
    static bool isDocumentCommand(const QString &command);

    DesignItem *curDesignItem() const;
    DocElement *docElement() const { return _docElement.get(); }

    // The editing commands, on the current design item.
    void bringToFront(QAction *sender);
    void bringForward(QAction *sender);
    void sendBackward(QAction *sender);
    void sendToBack(QAction *sender);
    void lockObject(QAction *sender);
    void visibleObject(QAction *sender);
    void resizeObjToLabel(QAction *sender);
    void centerObj(QAction *sender);
    void duplicateObj(QAction *sender);
    void causeTextWrap(QAction *sender);
    void adjustBackgrounds(QAction *sender);
    void clearBackgrounds(QAction *sender);
    void addTextBox(QAction *sender);
    void addCircleTextBox(QAction *sender);
    void previewMode(QAction *sender);
    void showLabelMargin(QAction *sender);
    void zoomMenu(QAction *sender);
    void cut(QAction *sender);
    void copy(QAction *sender);
    void paste(QAction *sender);
    // "delete:"; the name is a keyword in C++.
    void delete_(QAction *sender);
    void selectAll(QAction *sender);
    // Redoes the last undone step, then refreshes the information panels.
    void redo(QAction *sender);
    void reloadTemplates(QAction *sender);

    // The library maintenance commands, sent to the content (the library
    // number: 1 templates, 0 library images).
    void optimizeTmplTextFrames(QAction *sender);
    void optimizeCreatePreviewTmpl(QAction *sender);
    void optimizeCreatePreviewImages(QAction *sender);
    void optimizeCreateZipTmpl(QAction *sender);
    void optimizeCreateZipImages(QAction *sender);
    void optimizeAdd_DVDInsert(QAction *sender);
    // The items of the developer menu, shown when the setting
    // "DeveloperMenu" is on: the maintenance commands above and the canvas
    // tool's preview passes and clip-art exchange. A null title stands for
    // a separator.
    struct DeveloperCommand {
        const char *title;
        const char *command;
    };
    static const QList<DeveloperCommand> &developerCommands();
    static bool isDeveloperCommand(const QString &command);
    // A 100 x 100 text frame of the frame type, centred on the label shape,
    // selected alone, its text the name of the text type.
    void addNewTextBox(qint32 frameType, qint32 textType);

    // The relay of the content's refreshes.
    // Marks the canvas for redrawing on a later turn of the event loop;
    // requests made before that turn cost one redraw.
    void refreshWorkView();
    void refreshInfo();
    void refreshControls(qint32 flags);

    // ---- Step 3: pages, information line, printing (DocumentStep3.cpp,
    // DocumentPrint.cpp)
public:
    static inline const QString kUpdateLEInfoNotification = QStringLiteral("updateLEInfoNotification");
    static inline const QString kUpdateUnitsNotification = QStringLiteral("updateUnitsNotification");
    static inline const QString kDoubleClickDINotification = QStringLiteral("doubleClickDINotification");
    static inline const QString kSwitchEditModeNotification = QStringLiteral("switchEditModeNotification");
    // The image of the information line when the label type has none.
    static inline const QString kElementIcon = QStringLiteral("Elementt-icon");
    // The question after a failed disc print.
    static inline const QString kDiscNotSupported = QStringLiteral(
        "This printer may not support CD/DVD label printing or  EPSON EasyPrint CD/DVD preset.");
    static inline const QString kContinueOnPaper = QStringLiteral("Would you like to continue printng to Paper?");
    // Printing needs a label sheet.
    static inline const QString kNothingToPrint = QStringLiteral("There is no label sheet to print.");
    static inline const QString kChooseASheet =
        QStringLiteral("Choose a label sheet for the design in the list of label formats.");

    CustomPageViewInterface *customPageView() const { return _customPageView; }
    PrintOptionsInterface *printOptions() const { return _printAniView; }
    // A page button: its tag is the label item to show.
    void pageSelected(QAbstractButton *sender);
    // "Remove" of a page button's menu (the button's state).
    void pageRemove(const ListButtonState *sender);
    // The page buttons, in list order.
    QList<onlyTextClosedButton *> pageButtons() const;
    void refreshControl_labelItemChanged();
    void doubleClickDI();
    // Does nothing in the document.
    void switchEditMode(bool) {}
    void btnAssignClick(QAbstractButton *sender);
    void updateUnitsNotification();
    void updateLEInfoNotification() { updateLEInfo(); }
    // The information line: sheet and paper, paper size, label type and its
    // image.
    void updateLEInfo();
    void updateColors();
    // The Print command.
    void printDocument(QAction *sender);
    // Prints the shown sheet: on paper, or onto a disc when the print
    // options ask for it and name a printer.
    void print(QObject *sender);
    // Paper printing through the system's print dialog.
    void printCommon();
    // The end of the question whether to print on paper instead.
    void alertDidEnd(int returnCode);
    // Whether the shown sheet can print, and the reason when it cannot.
    bool canPrint(QString *why = nullptr) const;
    // The name of a print job: the document's file name, or its display
    // name while it has none.
    QString printJobName() const;

private:
    void observeStep3Notifications();
    bool m_step3Observing = false;

private:
    void performRefresh(RefreshAction action);
    bool m_workViewRedrawQueued = false;
    // What the last read was made from, until the canvas has painted.
    PlistValue m_readTree;
};
