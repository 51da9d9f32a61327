#include "Document.h"

#include "LibraryServices.h"
#include "MyWindow.h"
#include "PanelServices.h"
#include "PrintingServices.h"
#include "Tool.h"
#include "workView.h"

#include <QAbstractButton>
#include <QEvent>
#include <QLabel>

namespace {
// Tells the document when its window's palette turns light or dark.
class AppearanceWatcher : public QObject {
public:
    AppearanceWatcher(Document *document, QObject *parent)
        : QObject(parent), m_document(document)
    {
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::PaletteChange || event->type() == QEvent::ApplicationPaletteChange)
            m_document->onAppearanceChanged();
        return QObject::eventFilter(watched, event);
    }

private:
    Document *m_document;
};
} // namespace

MyWindow *Document::documentWindow() const
{
    return m_window.get();
}

void Document::makeWindowControllers()
{
    if (m_window || m_closed)
        return;
    m_window = std::make_unique<MyWindow>();
    m_window->setObjectName(windowNibName());
    m_window->setUndoManager(undoManager());
    m_window->setRefreshHandler([this] {
        _docElement->refreshInfo();
        _docElement->refreshWorkView();
    });
    m_window->setCloseHandler([this] {
        if (!canClose())
            return false;
        // The window is ours: it goes with the document, after this event.
        QMetaObject::invokeMethod(this, &Document::close, Qt::QueuedConnection);
        return true;
    });
    m_window->installEventFilter(new AppearanceWatcher(this, m_window.get()));
    connect(this, &PlatformDocument::displayNameChanged, this, &Document::updateWindowTitle);
    connect(this, &PlatformDocument::documentEditedChanged, this, &Document::updateWindowTitle);
    windowControllerDidLoadNib(m_window.get());
}

void Document::updateWindowTitle()
{
    if (!m_window)
        return;
    m_window->setWindowTitle(displayName() + QStringLiteral("[*]"));
    m_window->setWindowModified(isDocumentEdited());
    m_window->setWindowFilePath(fileName());
}

void Document::windowControllerDidLoadNib(MyWindow *window)
{
    window->restoreFrameOrStartSize(kFrameName);
    updateWindowTitle();
    wireViews();
    initAfterApplicationLoad();
}

void Document::wireViews()
{
    DocElement *content = _docElement.get();
    if (_workview)
        _workview->setTool(_tool.get());
    if (_customPageView)
        _customPageView->initDocElement(content);
    if (_formatPreview)
        _formatPreview->setDocElement(content);
    for (DocElementPanelInterface *panel :
         {static_cast<DocElementPanelInterface *>(_pfaView), static_cast<DocElementPanelInterface *>(_formats),
          static_cast<DocElementPanelInterface *>(_templates)})
        if (panel)
            panel->setDocElement(content);
    for (TemplateCategoryChooserInterface *chooser : {_formats, _templates})
        if (chooser)
            chooser->initButtons();
    for (DocElementPanelInterface *panel :
         {static_cast<DocElementPanelInterface *>(_backgoundCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_darkCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_lightCattegoryAnimationView),
          static_cast<DocElementPanelInterface *>(_textLayoutCattegoryAnimationView), _leftBarcodeAnimationView,
          _leftTextAnimationView, static_cast<DocElementPanelInterface *>(_leftAnimationView),
          _leftHiddenAnimationView, _fontTypes})
        if (panel)
            panel->setDocElement(content);
    if (_leftAnimationView)
        _leftAnimationView->setTemplImageManager(_imageManager.get());
    if (_templateListView)
        _templateListView->setDocument(this);
    BarabanListViewInterface *drums[] = {_backgroundImageBaraban, _darkImageBaraban, _lightImageBaraban,
                                         _textBaraban};
    BarabanCategoryChooserInterface *choosers[] = {_backgoundCattegoryAnimationView, _darkCattegoryAnimationView,
                                                   _lightCattegoryAnimationView, _textLayoutCattegoryAnimationView};
    for (qint64 type = 0; type < 4; ++type) {
        if (BarabanListViewInterface *drum = drums[type]) {
            drum->setDocElement(content);
            if (type < 3)
                drum->setCurDocElement(content);
            drum->setType(type);
        }
        if (BarabanCategoryChooserInterface *chooser = choosers[type]) {
            chooser->setType(type);
            chooser->setBarabanAminationView(type < 3 ? _designBarabanView : _textBarabanView);
        }
    }
    if (_step3View)
        _step3View->setDocElement(content);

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
    _docElement->refreshMode(true);
    _docElement->activateDocElement();
    applyDocPref();
    _step1Init = false;
    if (fileName().isEmpty() && !_docElement->inited()) {
        // A new, untouched document starts with the choice of a template.
        _step = kStepTemplates;
        _docElement->refreshMode(false);
        return;
    }
    showEditorStep();
    if (_textLayoutCattegoryAnimationView)
        _textLayoutCattegoryAnimationView->selectTitle(QStringLiteral("DEFAULT"));
    if (_lbl_format)
        if (const std::optional<QString> project = _docElement->getDocName(DocElement::kProjectName))
            _lbl_format->setText(*project);
    _docElement->refreshMode(false);
}

void Document::showEditorStep()
{
    // The step views and the canvas come with the document window's steps.
    _step = kStepEditor;
}

void Document::onAppearanceChanged()
{
    // Only the Step 3 labels take their colours from the appearance; they
    // come with Step 3.
}
