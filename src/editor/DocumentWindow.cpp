/*
 * Builds a document's window, hands the content to its views and puts the first step on screen.
 * makeWindowControllers creates the window and runs the stages in a fixed order: buildWindowViews
 * fills the view pointers from the layout and the installed services, then
 * windowControllerDidLoadNib restores the frame, calls wireViews and ends with
 * initAfterApplicationLoad. The order matters because wireViews skips pointers that are still
 * null, and the initial step is laid out from the restored window size. Afterwards an event filter
 * and signal connections carry window changes and button clicks back to the document.
 */
#include "Document.h"

#include "CarbonBackView.h"
#include "ChooserServices.h"
#include "DocPref.h"
#include "DocumentAlerts.h"
#include "DocumentLayout.h"
#include "LibraryServices.h"
#include "MyScrollView.h"
#include "MyWindow.h"
#include "PanelServices.h"
#include "PrintingServices.h"
#include "StepButton.h"
#include "StepPlaceView.h"
#include "StepView.h"
#include "Tool.h"
#include "ToolPalette.h"
#include "workView.h"

#include <QAbstractButton>
#include <QBoxLayout>
#include <QEvent>
#include <QLabel>
#include <QWindowStateChangeEvent>

namespace {
// Tells the document what happens to its window: the palette turns light or
// dark, the window enters or leaves full screen, the window updates.
class WindowWatcher : public QObject {
public:
    // The window is the QObject parent, so the watcher is destroyed with it; both stored pointers
    // are borrowed.
    WindowWatcher(Document *document, QWidget *window)
        : QObject(window), m_document(document), m_window(window)
    {
    }

protected:
    // Observes only: after telling the document, every event goes on to the base filter, which
    // does not consume it, so the window still handles it normally.
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        switch (event->type()) {
        case QEvent::PaletteChange:
        case QEvent::ApplicationPaletteChange:
            m_document->onAppearanceChanged();
            break;
        case QEvent::WindowStateChange: {
            // Qt sends this event after the state has changed, so the old state comes from the
            // event and the new one from the window. Only a difference in the full-screen bit
            // counts: going from normal to maximized gives false and false, and neither handler
            // runs.
            const bool was = static_cast<QWindowStateChangeEvent *>(event)->oldState() & Qt::WindowFullScreen;
            const bool is = m_window->windowState() & Qt::WindowFullScreen;
            if (is && !was)
                m_document->windowDidEnterFullScreen();
            else if (was && !is)
                m_document->windowWillExitFullScreen();
            break;
        }
        // Qt posts this whenever the window has repainting to do, so windowDidUpdate runs often
        // and must stay cheap. Asking for a repaint there each time would keep the requests
        // coming.
        case QEvent::UpdateRequest:
            m_document->windowDidUpdate();
            break;
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    Document *m_document;
    QWidget *m_window;
};
} // namespace

// The pointer is borrowed and is null until makeWindowControllers has run.
MyWindow *Document::documentWindow() const
{
    return m_window.get();
}

void Document::makeWindowControllers()
{
    // A second call changes nothing, and a document already closed gets no new window.
    if (m_window || m_closed)
        return;
    m_window = std::make_unique<MyWindow>();
    m_window->setObjectName(windowNibName());
    m_window->setUndoManager(undoManager());
    m_window->setRefreshHandler([this] {
        _docElement->refreshInfo();
        _docElement->refreshWorkView();
    });
    // When canClose refuses, nothing is queued and the document stays open. Calling close directly
    // here could destroy the window while its own handler is still running.
    m_window->setCloseHandler([this] {
        if (!canClose())
            return false;
        // The window is ours: it goes with the document, after this event.
        QMetaObject::invokeMethod(this, &Document::close, Qt::QueuedConnection);
        return true;
    });
    m_window->installEventFilter(new WindowWatcher(this, m_window.get()));
    // Both the name and the edited state feed the same title update, which reads the two afresh,
    // so the signals may come in any order.
    connect(this, &PlatformDocument::displayNameChanged, this, &Document::updateWindowTitle);
    connect(this, &PlatformDocument::documentEditedChanged, this, &Document::updateWindowTitle);
    DocumentAlerts::installForRun();
    buildWindowViews(m_window.get());
    windowControllerDidLoadNib(m_window.get());
}

// Runs once per window, before wireViews. The layout object stays in m_layout because step1Resize
// later reads its wells; the members filled from it are plain pointers to the same views.
void Document::buildWindowViews(MyWindow *window)
{
    m_layout = std::make_unique<DocumentLayout>(window);
    _backgroundImageView = m_layout->backdrop;
    _btn_step1 = m_layout->step1Button;
    _btn_step2 = m_layout->step2Button;
    _btn_step3 = m_layout->step3Button;
    _btn_help = m_layout->helpButton;
    _stepPlaceView = m_layout->placeView;
    _step1View = m_layout->step1View;
    _step2View = m_layout->step2View;
    _step3View = m_layout->step3View;
    _lbl_format = m_layout->formatLabel;
    _leftMenuParentView = m_layout->leftMenuParentView;
    _step2PlaceView = m_layout->step2PlaceView;
    _labelElementButtonsView = m_layout->labelElementButtonsView;
    _lbl_lyaoutName = m_layout->layoutNameLabel;
    _lbl_layoutSize = m_layout->layoutSizeLabel;
    _lbl_elementType = m_layout->elementTypeLabel;
    _lbl_elementImage = m_layout->elementImage;
    _workview = m_layout->scrollView->wv();
    releaseReadTreeAfterPaint();
    // Without an installed factory these views are not made here, so later code has to test the
    // pointers before using them.
    if (const auto printing = PrintingViewsFactory::installed()) {
        const Step3Views views = printing->makeStep3Views(m_layout->pageWell);
        _customPageView = views.page;
        _formatPreview = views.designItems;
        _printAniView = views.printOptions;
        _printingView = views.printingView;
    }
    // The tool buttons stand between the panel buttons and the canvas.
    m_toolPalette = new ToolPalette(_step2View);
    // Inserting at the canvas area's own index pushes that area one place to the right: if it
    // stood at 1, the palette takes 1 and the area moves to 2. Were the area not in this row,
    // indexOf would give -1 and the palette would be appended at the end.
    if (auto *row = qobject_cast<QBoxLayout *>(_step2View->layout()))
        row->insertWidget(row->indexOf(_step2PlaceView), m_toolPalette, 0, Qt::AlignTop);
    makeStep2Panels();
    // The library receives the addresses of the last two members so that it can fill them in. The
    // backdrop is passed by value, so it must already be set.
    if (const std::shared_ptr<LibraryStep1Services> library = LibraryStep1Services::installed())
        library->makeStep1Views(this, m_layout->templateListWell, m_layout->templatePreviewWell, _backgroundImageView,
                                &_templateListView, &_templatePreView);
    // Connected to clicked, not toggled: updateStep123Buttons calls setChecked, which emits
    // toggled but never clicked, so refreshing the buttons cannot start another step change.
    for (QAbstractButton *button : {_btn_step1, _btn_step2, _btn_step3})
        connect(button, &QAbstractButton::clicked, this, [this, button] { btn_123_pressed(button); });
    connect(_btn_help, &QAbstractButton::clicked, this, &Document::btn_help_pressed);
    connect(_stepPlaceView, &StepPlaceView::resized, this, &Document::windowDidResize);
    if (const std::shared_ptr<ChooserServices> choosers = ChooserServices::installed()) {
        const DocumentChoosers made = choosers->makeChoosers(*m_layout);
        _formats = made.formats;
        _templates = made.templates;
        _pfaView = made.pageFormats;
        _formatsButton = made.formatsButton;
        _templatesButton = made.templatesButton;
        _pfaButton = made.pageFormatsButton;
        // The declared member-pointer type picks the overload that takes a button;
        // documentFormatChanged and templateCayegoryChanged also have one that takes a title.
        const std::pair<QAbstractButton *, void (Document::*)(QAbstractButton *)> owners[] = {
            {_formatsButton, &Document::documentFormatChanged},
            {_templatesButton, &Document::templateCayegoryChanged},
            {_pfaButton, &Document::pageFormatChanged}};
        for (const auto &entry : owners) {
            // Copied into locals so that the lambda captures values; the table itself is gone when
            // this block ends.
            QAbstractButton *owner = entry.first;
            const auto handler = entry.second;
            if (owner)
                connect(owner, &QAbstractButton::clicked, this, [this, owner, handler] { (this->*handler)(owner); });
        }
    }
}

void Document::updateWindowTitle()
{
    if (!m_window)
        return;
    // Qt replaces "[*]" with its modified mark, or with nothing. A document named "Card" reads
    // "Card" when unedited and, where the platform marks edits in the title, "Card*" when edited.
    // Without the placeholder setWindowModified would have nowhere to show the state.
    m_window->setWindowTitle(displayName() + QStringLiteral("[*]"));
    m_window->setWindowModified(isDocumentEdited());
    // An explicit title is already set, so the path does not replace it.
    m_window->setWindowFilePath(fileName());
}

void Document::windowControllerDidLoadNib(MyWindow *window)
{
    // Comes first because the step layouts compute their heights from the window's size.
    window->restoreFrameOrStartSize(kFrameName);
    updateWindowTitle();
    wireViews();
    observeStep3Notifications();
    initAfterApplicationLoad();
}

// Gives each view that exists a borrowed pointer to the content, the tool or the document. Any
// view may be absent, hence the tests throughout.
void Document::wireViews()
{
    DocElement *content = _docElement.get();
    if (_workview) {
        _workview->setDocElement(content);
        _workview->setController(this);
        _workview->setTool(_tool.get());
    }
    if (m_toolPalette) {
        m_toolPalette->setDocElement(content);
        m_toolPalette->setTool(_tool.get());
        // As an event filter, the palette sees the canvas's events before the canvas does.
        if (_workview)
            _workview->installEventFilter(m_toolPalette);
    }
    if (_customPageView)
        _customPageView->initDocElement(content);
    // The cast gives null when there is no page view or when it lacks the snapshot interface, so
    // setStep3Page can receive null.
    if (_pfaView)
        _pfaView->setStep3Page(dynamic_cast<Step3PageSnapshotInterface *>(_customPageView));
    if (_formatPreview)
        _formatPreview->setDocElement(content);
    if (_printAniView)
        _printAniView->setDocument(this);
    // The casts bring different classes into one list; casting a null pointer up stays null, so
    // the test inside the loop still works.
    for (DocElementPanelInterface *panel :
         {static_cast<DocElementPanelInterface *>(_pfaView), static_cast<DocElementPanelInterface *>(_formats),
          static_cast<DocElementPanelInterface *>(_templates)})
        if (panel)
            panel->setDocElement(content);
    // A separate pass after the one above, so both choosers hold the content before initButtons
    // runs.
    for (TemplateCategoryChooserInterface *chooser : {_formats, _templates})
        if (chooser)
            chooser->initButtons();
    for (DocElementPanelInterface *panel :
         {static_cast<DocElementPanelInterface *>(_backgoundCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_darkCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_lightCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_textLayoutCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_leftBarcodeAnimationView),
          static_cast<DocElementPanelInterface *>(_leftTextAnimationView),
          static_cast<DocElementPanelInterface *>(_leftAnimationView),
          _leftHiddenAnimationView, _fontTypes})
        if (panel)
            panel->setDocElement(content);
    if (_leftAnimationView)
        _leftAnimationView->setTemplImageManager(_imageManager.get());
    if (_templateListView)
        _templateListView->setDocument(this);
    // This array and the next are parallel and indexed by type: 0 background, 1 dark, 2 light, 3
    // text. Reordering one without the other would pair a drum with the wrong chooser.
    BarabanListViewInterface *drums[] = {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban,
                                         _textBaraban};
    BarabanCategoryChooserInterface *choosers[] = {_backgoundCattegoryAnimationView, _darkCattegoryAnimationView,
                                                   _lightCattegoryAnimationView, _textLayoutCattegoryAnimationView};
    for (qint64 type = 0; type < 4; ++type) {
        if (BarabanListViewInterface *drum = drums[type]) {
            drum->setDocElement(content);
            // Only the three image drums, types 0 to 2, also get the content as their current one;
            // the text drum does not.
            if (type < 3)
                drum->setCurDocElement(content);
            drum->setType(type);
        }
        // Types 0 to 2 share the design container, while type 3 takes the text one.
        if (BarabanCategoryChooserInterface *chooser = choosers[type]) {
            chooser->setType(type);
            // The panels made the link themselves when the window has no
            // container of its own to name.
            if (DocElementPanelInterface *container = type < 3 ? _designBarabanView : _textBarabanView)
                chooser->setBarabanAminationView(container);
        }
    }
    if (_step3View)
        _step3View->setDocElement(content);

    // tr looks these texts up at run time, so editing a literal also changes the key its
    // translation is found by.
    const std::pair<QAbstractButton *, const char *> tips[] = {
        {_btn_step1, "Step 1: Templates"},     {_btn_step2, "Step 2: Editor"},
        {_btn_step3, "Step 3: Print"},         {_btn_help, "Help"},
        {_btn_leftText, "Edit Text"},          {_btn_leftImages, "Image List"},
        {_btn_leftBarcode, "Edit Barcode"},    {_btn_showHidden, "Hidden Object List"},
        {_btn_leftDesign, "Choose Text Layout"}, {_btn_leftBackground, "Choose Background"},
    };
    for (const auto &[button, tip] : tips)
        if (button)
            button->setToolTip(tr(tip));
}

void Document::initAfterApplicationLoad()
{
    // Paired with refreshMode(false) on both ways out of this method; a new early return would
    // need that call too.
    _docElement->refreshMode(true);
    _docElement->activateDocElement();
    applyDocPref();
    // While this is false, changeStepTo calls updateStep1 on returning to Step 1 from another
    // step.
    _step1Init = false;
    // Both conditions are needed: a document with a file name, or an unsaved one whose content is
    // already inited, goes straight to the editor.
    if (fileName().isEmpty() && !_docElement->inited()) {
        // A new, untouched document starts with the choice of a template.
        _step = kStepTemplates;
        // The view is placed before the resize because step1Resize takes the width of the wells
        // from it.
        showInStepPlace(_step1View);
        resizeSteps();
        updateStep1();
        updateStep123Buttons();
        _docElement->refreshMode(false);
        return;
    }
    showEditorStep();
    if (_textLayoutCattegoryAnimationView)
        _textLayoutCattegoryAnimationView->selectTitle(QStringLiteral("DEFAULT"));
    // With no project name stored, the label keeps the text it has.
    if (_lbl_format)
        if (const std::optional<QString> project = _docElement->getDocName(DocElement::kProjectName))
            _lbl_format->setText(*project);
    _docElement->refreshMode(false);
}

void Document::showEditorStep()
{
    // Set directly, not through changeStepTo, so the undo actions are kept and no template check
    // runs. It must come first, since resizeSteps and updateStep123Buttons both act on the current
    // step.
    _step = kStepEditor;
    resizeSteps();
    showInStepPlace(_step2View);
    if (_workview) {
        _workview->setButtons();
        _workview->setFocus();
    }
    fitCanvas(3);
    updateStep123Buttons();
}

// Reached from both palette events of the watcher, so one change of appearance may call it more
// than once.
void Document::onAppearanceChanged()
{
    // Only the Step 3 information line takes its colours from the
    // appearance.
    updateColors();
}
