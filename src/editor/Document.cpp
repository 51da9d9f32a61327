/*
 * Sets up a document's content, tool and asset libraries, applies the preferences to its views and
 * runs the autosave countdown. Each countdown fires once: autoSave stores what needs storing and
 * then starts the next one. Pausing, closing and a timer already present all keep startAvtoSave
 * from starting another.
 */
#include "Document.h"

#include "AutosaveTimer.h"
#include "CarbonBackView.h"
#include "DocumentLayout.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "GlobalFun.h"
#include "LibraryServices.h"
#include "Log.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PreferenceDlg.h"
#include "Tool.h"

namespace {
// A QPointer turns null by itself when its document is destroyed; it does not go back to a
// document set up earlier.
QPointer<Document> &shared()
{
    static QPointer<Document> document;
    return document;
}
} // namespace

Document::Document()
{
    setup();
}

Document::~Document()
{
    // The timer's action holds a plain pointer to this document, so the countdown has to end
    // before the members go.
    stopAvtoSave();
    _tool.reset();
    // The content outlives nothing of ours: it must not call back.
    if (_docElement)
        _docElement->initProtocol(nullptr);
}

Document *Document::sharedInstance()
{
    return shared().data();
}

void Document::setup()
{
    shared() = this;
    // The content comes first, because the tool is made for it.
    _docElement = DocElement::makeDocElement(this);
    _docElement->setTemplateFramesNotToDelete(true);
    _docElement->setHiddenFramesNotToSelect(true);
    // The document owns its canvas tool; the content keeps a plain pointer.
    _tool = Tool::makeTool(_docElement);
    // A manager already held is kept, so running setup again does not replace it.
    if (!_templManager)
        _templManager = GlobalFun::tmplManger();
    if (!_imageManager)
        _imageManager = GlobalFun::imageManger();
}

TemplatesManagerInterface *Document::deGetShapesManager()
{
    // The document keeps no reference to this manager, unlike the template and image ones; the
    // caller gets a pointer it does not own.
    return GlobalFun::shapeManger().get();
}

void Document::refreshWorkViews()
{
    if (!_docElement)
        return;
    _docElement->refreshWorkView();
    _docElement->refreshInfo();
}

// ---- preferences

void Document::applyDocPref()
{
    const auto prefs = DocPref::getDocPref();
    if (prefs->autoSaveTime() != 0)
        startAvtoSave();
    updateBackgroundImage();
    updateBackgroundLayer();
    NotificationCenter::defaultCenter().postNotificationName(PreferenceDlg::kUpdateUnitsNotification);
    _docElement->refreshWorkView();
}

void Document::updateBackgroundImage()
{
    if (_backgroundImageView) {
        const auto prefs = DocPref::getDocPref();
        _backgroundImageView->setImageIndex(prefs->backgroundImageIndex(), prefs->backgroundImage());
    }
    // The Step 1 preview comes with the asset library.
    if (_templatePreView) {
        _templatePreView->updateBackground();
        _templatePreView->draw();
    }
    if (_backgroundImageView)
        _backgroundImageView->update();
}

void Document::updateBackgroundLayer()
{
    DesignItem *item = _docElement->curDesignItem();
    // Selecting the layer again applies the preference about hiding the other layers. When another
    // layer is selected nothing is done, so the user's selection stays.
    if (!item || !item->isSelectedBackgroundLayer())
        return;
    item->selectBackgroundLayer(DocPref::getDocPref()->selectedBackgroundLayerMakeInvisibleOtherLayers());
    _docElement->refreshWorkView();
}

// ---- autosave

void Document::startAvtoSave()
{
    // An existing timer blocks a new one, so a countdown under way is neither doubled nor
    // prolonged.
    if (_avtoSaveTimer || m_autosavePaused || m_closed)
        return;
    const double seconds = DocPref::getDocPref()->autoSaveTime();
    // Written as a negation so that a NaN interval is refused along with zero and negative ones.
    if (!(seconds > 0))
        return;
    _avtoSaveTimer = AutosaveTimer::make();
    _avtoSaveTimer->start(seconds, [this] { autoSave(); });
}

void Document::stopAvtoSave()
{
    if (!_avtoSaveTimer)
        return;
    _avtoSaveTimer->stop();
    _avtoSaveTimer.reset();
}

void Document::autoSave()
{
    stopAvtoSave();
    // Unchanged content, another step or open preferences skip the save, but the countdown below
    // still starts again.
    if (_step == kStepEditor && !PreferenceDlg::isOpened() && _docElement->isDirty()) {
        // An untitled document has no package to write to, so its changes go to the recovery
        // folder instead.
        if (fileName().isEmpty()) {
            keepForRecovery();
        } else {
            QString error;
            if (!saveToURL(fileName(), &error))
                // The content stays changed: the next countdown tries again.
                Log::write(QStringLiteral("Autosave of %1 failed: %2").arg(fileName(), error));
        }
    }
    startAvtoSave();
}

void Document::pauseAutosave()
{
    m_autosavePaused = true;
    stopAvtoSave();
}

void Document::resumeAutosave()
{
    m_autosavePaused = false;
    // Stopping first makes the new countdown run its full length with the interval the preferences
    // hold now.
    stopAvtoSave();
    startAvtoSave();
}
