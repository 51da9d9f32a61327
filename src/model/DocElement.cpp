/*
 * Holds a document's label items and design items and connects them to its window through a
 * DocElementProtocol. Undo, canvas, managers and refreshes are reached through that protocol and
 * come to nothing without one. The constructor sets up an empty state and an image store;
 * makeDocElement then subscribes to notifications and attaches the protocol, in that order.
 * Notifications add or replace elements and report loaded pictures. Flags set here are stored and
 * pushed on to the design items, and a refresh passes a counter and a guard before it reaches the
 * protocol.
 */
#include "DocElement.h"

#include "DesignItem.h"
#include "FormatType.h"
#include "FrameContentHooks.h"
#include "ImageCache.h"
#include "LabelItem.h"
#include "Notification.h"
#include "NotificationCenter.h"
#include "UndoManager.h"

#include <QObject>

// Shared by all documents. While it is unset there is no default category name.
std::function<std::optional<QString>()> DocElement::s_templateCategoryProvider;

namespace {
const QString kDocUndoTable = QStringLiteral("UNDOTABLE");
const QString kAddLabelElementNotification = QStringLiteral("addLabelElementToDocNotification");
const QString kAddDesignElementNotification = QStringLiteral("addDesignElementToDocNotification");
const QString kReplaceDesignElement = QStringLiteral("replaceDesignElementToDocNotification");
const QString kLoadImageFinished = QStringLiteral("loadImageFinishedNotification");

// The label product or label shape a notification carries, however held.
template <class T> const T *payload(const Notification &notification)
{
    // The same element may be held as a raw or shared pointer, const or not, so each form is tried
    // in turn. The result is borrowed from the notification, and it is null if no form matches or
    // the held pointer is null.
    if (const auto *object = notification.objectAs<const T *>())
        return *object;
    if (const auto *object = notification.objectAs<T *>())
        return *object;
    if (const auto *object = notification.objectAs<std::shared_ptr<const T>>())
        return object->get();
    if (const auto *object = notification.objectAs<std::shared_ptr<T>>())
        return object->get();
    return nullptr;
}
} // namespace

DocElement::DocElement()
{
    initEmpty();
    m_imageCache = std::make_shared<ImageCache>();
    // The store gets a plain back pointer to this object, which releaseChildren has to clear
    // before the document goes away.
    m_imageCache->setParent(this);
}

// Items and the image store may be held elsewhere and outlive the document, so their back pointers
// are cleared first. The observer is the handle for callbacks that capture this.
DocElement::~DocElement()
{
    releaseChildren();
    m_observer.reset();
}

void DocElement::releaseChildren()
{
    // Only children that still name this document as parent are detached; one that has since been
    // given another parent keeps it.
    for (const auto &item : m_designItemes)
        if (item->getParent() == this)
            item->setParent(nullptr);
    for (const auto &item : m_labelItemes)
        if (item->getParent() == this)
            item->setParent(nullptr);
    if (m_imageCache && m_imageCache->getParent() == this)
        m_imageCache->setParent(nullptr);
}

void DocElement::setInvalidImageID(double imageId)
{
    for (const auto &item : std::as_const(m_designItemes))
        item->setInvalidImageID(imageId);
}

// Resets content, names and flags, but leaves the protocol, the image store and the notification
// setup as they are.
void DocElement::initEmpty()
{
    m_labelItemes.clear();
    m_designItemes.clear();
    m_dirty = false;
    m_inited = false;
    m_refreshWorkView = m_refreshInfo = m_refreshControls = false;
    m_refreshMode = 0;
    m_projectName.reset();
    m_categoryName.reset();
    m_templateName.reset();
    m_projectNameInited.reset();
    m_backgroundLayerFramesAlwaysVisible = false;
    m_hiddenFramesNotToSelect = false;
    m_templateFramesNotToDeleted = false;
    m_lastSelectedDesignItemID = 0;
    m_prevSelectedDesignItemID = 0;
    // The one flag here that starts out true.
    m_loadBackgroundLayer = true;
    m_wasCreateAnyPreviewInProcess = false;
    m_filter.reset();
}

DocElement::Ptr DocElement::makeDocElement(DocElementProtocol *document)
{
    auto content = std::make_shared<DocElement>();
    content->initNotifications();
    content->initProtocol(document);
    return content;
}

// The result has no notifications and no protocol, so undo registration and refreshes on it have
// no effect.
DocElement::Ptr DocElement::makeDocElementEmpty()
{
    return std::make_shared<DocElement>();
}

// ---- notifications

void DocElement::initNotifications()
{
    // A second subscription would run each callback twice per post, for instance adding the same
    // element two times.
    if (m_initNotification)
        return;
    m_initNotification = true;
    m_observer = std::make_unique<QObject>();
    auto &center = NotificationCenter::defaultCenter();
    center.addObserver(m_observer.get(), kAddLabelElementNotification, [this](const Notification &n) {
        if (const auto *product = payload<LabelElement>(n))
            setSelectedLabelItem(addLabelElement(product));
    });
    center.addObserver(m_observer.get(), kAddDesignElementNotification, [this](const Notification &n) {
        if (const auto *shape = payload<DesignElement>(n))
            setSelectedDesignItem(addDesignElement(shape));
    });
    center.addObserver(m_observer.get(), kReplaceDesignElement, [this](const Notification &n) {
        if (const auto *shape = payload<DesignElement>(n))
            replaceDesignElement(shape);
    });
    center.addObserver(m_observer.get(), kLoadImageFinished,
                       [this](const Notification &n) { loadImage_Finished(n); });
}

// A picture counts as this document's if it comes from its own image store or from a frame whose
// host is one of its design items. A null or foreign sender gives false.
bool DocElement::ownsNotification(const Notification &notification) const
{
    // The image store posts with itself as the object, a frame with itself.
    if (const auto *store = notification.objectAs<ImageCache *>())
        return *store && *store == m_imageCache.get();
    if (const auto *frame = notification.objectAs<BaseFrame *>()) {
        if (!*frame)
            return false;
        const FrameHost *host = (*frame)->getParent();
        for (const auto &item : m_designItemes)
            if (host == static_cast<const FrameHost *>(item.get()))
                return true;
    }
    return false;
}

void DocElement::loadImage_Finished(const Notification &notification)
{
    // Only the document whose picture arrived has changed.
    if (!ownsNotification(notification))
        return;
    refreshWorkView();
    if (DesignItem *item = getSelectedDesignItem()) {
        item->setDirty(true);
        item->setPreviewImageDirty(true, 1.0f);
    }
}

// ---- flags and names

bool DocElement::isDirty() const
{
    for (const auto &item : m_designItemes)
        if (item->isDirty())
            return true;
    return m_dirty;
}

// Clearing reaches down to the design items, because isDirty also reports true for a dirty item.
// Setting marks the document alone.
void DocElement::setDirty(bool dirty)
{
    m_dirty = dirty;
    if (!dirty)
        for (const auto &item : m_designItemes)
            item->setDirty(false);
}

void DocElement::setTemplateFramesNotToDelete(bool value)
{
    m_templateFramesNotToDeleted = value;
    // Only the items present now are told; the stored member keeps the value for the document
    // itself.
    for (const auto &item : m_designItemes)
        item->setTemplateFramesNotToDelete(value);
}

void DocElement::setHiddenFramesNotToSelect(bool value)
{
    m_hiddenFramesNotToSelect = value;
    for (const auto &item : m_designItemes)
        item->setHiddenFramesNotToSelect(value);
}

void DocElement::setBackgroundLayerFramesAlwaysVisible(bool value)
{
    m_backgroundLayerFramesAlwaysVisible = value;
    for (const auto &item : m_designItemes)
        item->setBackgroundLayerFramesAlwaysVisible(value);
}

std::optional<QString> DocElement::getDocName(qint64 kind)
{
    switch (kind) {
    case kProjectName:
        // Reading can change the document: a missing or empty project name is filled in with the
        // first format name and stored. The category name works the same way, while the template
        // name has no default.
        if (!m_projectName || m_projectName->isEmpty())
            setDocName(kProjectName, firstProjectFormatName());
        return m_projectName;
    case kCategoryName:
        if (!m_categoryName || m_categoryName->isEmpty())
            setDocName(kCategoryName, firstTemplateCategoryName());
        return m_categoryName;
    case kTemplateName:
        return m_templateName;
    case kProjectNameInited:
        // This name is handed out only once the document is marked as inited, and an empty one
        // counts as absent.
        if (m_inited && m_projectNameInited && !m_projectNameInited->isEmpty())
            return m_projectNameInited;
        return std::nullopt;
    default:
        return std::nullopt;
    }
}

void DocElement::setDocName(qint64 kind, const std::optional<QString> &name)
{
    // No name clears the stored one. A template name keeps only the part after the last slash, so
    // "Cards/Red & Blue" becomes "Red & Blue". The other kinds keep slashes but lose ampersands:
    // "Home & Office" becomes "Home and Office".
    std::optional<QString> stored;
    if (name) {
        stored = *name;
        if (kind == kTemplateName)
            stored = name->section(QLatin1Char('/'), -1);
        else
            stored->replace(QLatin1Char('&'), QLatin1String("and"));
    }
    switch (kind) {
    case kProjectName:
        m_projectName = stored;
        break;
    case kCategoryName:
        m_categoryName = stored;
        break;
    case kTemplateName:
        m_templateName = stored;
        break;
    case kProjectNameInited:
        m_projectNameInited = stored;
        break;
    default:
        break;
    }
}

std::optional<QString> DocElement::firstProjectFormatName()
{
    const QString name = FormatType::get1FormatType();
    // Only a null string counts as missing here; an empty one is passed on as a name.
    return name.isNull() ? std::nullopt : std::optional<QString>(name);
}

std::optional<QString> DocElement::firstTemplateCategoryName()
{
    return s_templateCategoryProvider ? s_templateCategoryProvider() : std::nullopt;
}

// ---- the document's objects

UndoManager *DocElement::undoManager() const
{
    return m_protocol ? m_protocol->deGetUndoMagager() : nullptr;
}

workView *DocElement::getWorkView() const
{
    return m_protocol ? m_protocol->deGetView() : nullptr;
}

CanvasView *DocElement::canvasView() const
{
    return m_protocol ? m_protocol->deGetCanvasView() : nullptr;
}

ToolTipsBox *DocElement::toolTipsBox() const
{
    return m_protocol ? m_protocol->deGetToolTipsBox() : nullptr;
}

TemplatesManagerInterface *DocElement::templatesManager() const
{
    return m_protocol ? m_protocol->deGetTemplatesManager() : nullptr;
}

TemplatesManagerInterface *DocElement::imagesManager() const
{
    return m_protocol ? m_protocol->deGetImagesManager() : nullptr;
}

TemplatesManagerInterface *DocElement::shapesManager() const
{
    return m_protocol ? m_protocol->deGetShapesManager() : nullptr;
}

DesignItem *DocElement::curDesignItem() const
{
    return getSelectedDesignItem();
}

// ---- refreshes

void DocElement::refreshMode(bool raise)
{
    // A nesting counter: after two raises it takes two releases before refreshes run again. Extra
    // releases stop at 0.
    m_refreshMode = raise ? m_refreshMode + 1 : std::max(0, m_refreshMode - 1);
}

void DocElement::forward(bool &guard, const std::function<void(DocElementProtocol &)> &call)
{
    // A refresh asked for while the mode is raised, or from inside a refresh of the same kind, is
    // dropped and not made up for later. Each kind has its own guard, so a view refresh may still
    // trigger an info refresh.
    if (m_refreshMode > 0 || guard)
        return;
    guard = true;
    if (m_protocol)
        call(*m_protocol);
    guard = false;
}

void DocElement::refreshWorkView()
{
    forward(m_refreshWorkView, [](DocElementProtocol &document) { document.deRefreshView(); });
}

void DocElement::refreshInfo()
{
    forward(m_refreshInfo, [](DocElementProtocol &document) { document.deRefreshInfo(); });
}

void DocElement::refreshControls(qint32 flags)
{
    forward(m_refreshControls, [flags](DocElementProtocol &document) { document.deRefreshControls(flags); });
}

// ---- undo

QString DocElement::undoName(const QString &key)
{
    // Without a lookup hook, or when it returns nothing for the key, the key itself serves as the
    // name.
    const auto &lookup = FrameContentHooks::shared().localizedUndoName;
    const QString name = lookup ? lookup(kDocUndoTable, key) : QString();
    return name.isEmpty() ? key : name;
}

void DocElement::registerUndo(std::function<void(DocElement &)> inverse, const QString &actionKey)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    std::weak_ptr<DocElement> owner = weak_from_this();
    if (owner.expired()) {
        // A content not held by a shared pointer lives as long as its document.
        undo->registerUndoWithTarget(this, [this, inverse = std::move(inverse)] { inverse(*this); });
    } else {
        // The action holds the document weakly, so a waiting undo entry does not keep it alive.
        // Locking keeps it alive while the inverse runs, and if it is already gone the action does
        // nothing.
        undo->registerUndoWithTarget(this, [owner, inverse = std::move(inverse)] {
            if (auto content = owner.lock())
                inverse(*content);
        });
    }
    // A null key leaves the current action name alone.
    if (!actionKey.isNull())
        undo->setActionName(undoName(actionKey));
}

void DocElement::emptyUndo(const QString &actionKey)
{
    // Changes no data but puts a named entry on the undo stack. The inverse calls the method
    // again, so undoing it registers a matching entry for redo.
    registerUndo([actionKey](DocElement &content) { content.emptyUndo(actionKey); }, actionKey);
}

void DocElement::setUndoRegistration(bool on, bool *wasOn)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    // Takes the state before the change, so a caller can switch registration off and later pass
    // the old value back. Without an undo manager it is not written, so callers should initialise
    // it.
    if (wasOn)
        *wasOn = undo->isUndoRegistrationEnabled();
    // Acts only when the state really differs, so repeated calls with the same value do not pile
    // up disable or enable calls.
    if (on && !undo->isUndoRegistrationEnabled())
        undo->enableUndoRegistration();
    else if (!on && undo->isUndoRegistrationEnabled())
        undo->disableUndoRegistration();
}
