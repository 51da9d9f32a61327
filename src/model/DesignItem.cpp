/*
 * Holds one design's frames, layers, label shape, guide and grid, and passes requests for
 * pictures, undo and redrawing up to its owner, m_parent. Without an owner those requests do
 * nothing or give an empty result. Changes are recorded in a dirty flag and two preview flags, one
 * for the plain preview and one for the preview with bleeds. saveDirty() and restoreDirty() freeze
 * these flags for a while, and undo groups nest in the same counted way. Frames, layers, shape and
 * guide point back to the item without owning it.
 */
#include "DesignItem.h"

#include "DesignItemOwner.h"
#include "DocPref.h"
#include "FrameContentHooks.h"
#include "Grid.h"
#include "Guide.h"
#include "ImageCache.h"
#include "ListButtonFactory.h"
#include "Measuring.h"
#include "OnlyImage.h"
#include "QarUtils.h"
#include "UndoManager.h"
#include "ZoomFactor.h"

namespace {
const QString kUndoTable = QStringLiteral("UNDOTABLE");
const QString kBackgroundName = QStringLiteral("Background");
const QString kInch = QStringLiteral("Inch");
} // namespace

// Leaves the item without selection frame, layers, guide, grid and zoom; init() supplies them.
DesignItem::DesignItem()
{
    initEmpty();
}

DesignItem::~DesignItem()
{
    // Frames, layers and the shape may outlive the item in undo steps.
    for (const BaseFrame::Ptr &frame : std::as_const(m_framesArray)) {
        // A frame that has since joined another item keeps that item as its parent.
        if (frame->getParent() == this)
            frame->setParent(nullptr);
    }
    if (m_selectedFrame)
        m_selectedFrame->setParent(nullptr);
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray)) {
        if (layer->getParent() == this)
            layer->setParent(nullptr);
    }
    if (m_designElement && m_designElement->getParent() == this)
        m_designElement->setParent(nullptr);
    if (m_guide && m_guide->getParent() == this)
        m_guide->setParent(nullptr);
}

DesignItem::Ptr DesignItem::init()
{
    auto item = std::make_shared<DesignItem>();
    item->m_framesArray.clear();
    item->m_layersArray.clear();
    item->m_selectedFrame = BaseFrame::frameFromPathByType(nullptr, kSelectionFrameType, 0);
    item->m_selectedFrame->setParent(item.get());
    item->m_zoomFactor = std::make_shared<ZoomFactor>();
    item->m_guide = Guide::init();
    item->m_guide->setParent(item.get());
    item->m_grid = std::make_shared<Grid>();
    // Replaces the unit from the preferences that initEmpty() has set.
    item->m_units = kInch;
    // Made while the list is still empty, so the background becomes the first layer, the one
    // initBackgroundLayer() later looks for.
    item->initBackgroundLayer();
    for (const char *name : {"Layer1", "Layer2", "Layer3"})
        item->addLayerName(QString::fromLatin1(name), false);
    item->selectLayerByIndex(0);
    return item;
}

// Also drops the owner and ends any open saveDirty() or undo group count, so an item reused this
// way must be given its owner again.
void DesignItem::initEmpty()
{
    // m_backgroundLayerFramesAlwaysVisible is left as it is: only its
    // setter changes it.
    m_ID = QarUtils::tickCount();
    m_framesArray.clear();
    framesChanged();
    m_selectedFrame.reset();
    m_designElement.reset();
    m_btn.reset();
    m_layersArray.clear();
    m_zoomFactor.reset();
    m_guide.reset();
    m_grid.reset();
    m_rulerZerro = QPointF();
    m_scrollPosition = QPointF();
    m_units = Measuring::getUnitStringShort(DocPref::getDocPref()->units());
    m_rulerZerroDraw = false;
    m_rulerZerroTracking = QPointF();
    m_layerMaskState = 0;
    m_layerVisibleState = 0;
    m_viewMaskState = 0;
    m_viewOutlineMargin = 1;
    m_previewImageID = 0;
    // Both previews start out of date although the item starts unchanged, so the first request has
    // to draw them.
    m_previewImageDirty = true;
    m_previewImageBleedsID = 0;
    m_previewImageBleedsDirty = true;
    m_previewImageBleeds = 0;
    m_dirty = false;
    m_pasteCount = 0;
    m_assignLayerIDWhenAddFrame = true;
    m_previewDEDrawOutline = false;
    m_beginUndoGroup = 0;
    m_parent = nullptr;
    m_arrayIndex = kNoIndex;
    m_hiddenFramesNotToSelect = false;
    m_templateFramesNotToDeleted = false;
    m_lastSelectedLayerID = 0;
    m_savedParameters.reset();
    m_layoutName = QString();
    m_DirtySave = false;
    m_previewImageDirtySave = false;
    m_previewImageBleedsDirtySave = false;
    m_countSaveDirty = 0;
    m_isDelete = false;
    m_textType = 0;
}

// Serves a new item and one that already has layers: the first layer gets a button only if it
// lacks one, and the title, pictures and locks are then set in either case.
void DesignItem::initBackgroundLayer()
{
    OnlyTextEditButtonState *button = nullptr;
    if (m_layersArray.isEmpty()) {
        LayerItem *layer = addLayerBtn(ListButtonFactory::createOnlyTextEditButton(kBackgroundName));
        button = layer->getBtn();
    } else {
        button = m_layersArray.first()->getBtn();
        if (!button) {
            m_layersArray.first()->setBtn(ListButtonFactory::createOnlyTextEditButton(kBackgroundName));
            button = m_layersArray.first()->getBtn();
        }
    }
    button->setTitle(kBackgroundName);
    button->setImage(QStringLiteral("off_backBtnL"));
    button->setAlternateImage(QStringLiteral("on_backBtnL"));
    button->setEditable(false);
    button->setDraggable(false);
}

// The shape's printing mode took the earlier number in setDesignElement() and is not updated here.
double DesignItem::setNewID()
{
    m_ID = QarUtils::tickCount();
    return m_ID;
}

// Stores the position at this moment; getIndexFromParentArray() asks the owner anew. Without an
// owner it stays kNoIndex.
void DesignItem::saveArrayIndex()
{
    m_arrayIndex = kNoIndex;
    if (m_parent)
        m_arrayIndex = m_parent->getDesignItemIndexBy(this);
}

qint64 DesignItem::getIndexFromParentArray() const
{
    return m_parent ? m_parent->getDesignItemIndexBy(this) : -1;
}

// The selection lives in the button, so an item without one is never selected and setSelected()
// has no effect on it.
bool DesignItem::isSelected() const
{
    return m_btn && m_btn->state() == 1;
}

void DesignItem::setSelected(bool selected)
{
    if (m_btn)
        m_btn->setState(selected ? 1 : 0);
}

// The argument is ignored: the call makes this the owner's selected item and cannot deselect it.
void DesignItem::setSelectedParent(bool)
{
    if (m_parent)
        m_parent->setSelectedDesignItem(this);
}

// Works on a copy, so the caller's shape keeps its margins and parent. The copy starts at the
// origin and carries this item's number as its printing mode. If copying fails, the present shape
// stays.
void DesignItem::setDesignElement(const DesignElement &shape)
{
    DesignElement::Ptr copy = shape.copyWithZone();
    if (!copy)
        return;
    copy->setTopMargin(0);
    copy->setLeftMargin(0);
    copy->setParent(this);
    copy->setPrintingMode(m_ID);
    m_designElement = copy;
    setDirty(true);
}

// ---- Dirty state and undo ------------------------------------------------------------

void DesignItem::setDirty(bool dirty)
{
    // Changes made between saveDirty() and restoreDirty() leave no mark.
    if (m_countSaveDirty > 0)
        return;
    m_dirty = dirty;
}

// Calls nest, and only the outermost one takes the snapshot; an inner call just raises the count.
// Each call needs its restoreDirty(), or the flags stay frozen.
void DesignItem::saveDirty()
{
    if (m_countSaveDirty == 0) {
        m_DirtySave = m_dirty;
        m_previewImageDirtySave = m_previewImageDirty;
        m_previewImageBleedsDirtySave = m_previewImageBleedsDirty;
    }
    ++m_countSaveDirty;
}

void DesignItem::restoreDirty()
{
    // The last restore writes the members directly, because the setters still refuse while the
    // count is above zero. A restore without a save does nothing.
    if (m_countSaveDirty == 1) {
        m_dirty = m_DirtySave;
        m_previewImageDirty = m_previewImageDirtySave;
        m_previewImageBleedsDirty = m_previewImageBleedsDirtySave;
    }
    if (m_countSaveDirty > 0)
        --m_countSaveDirty;
}

UndoManager *DesignItem::undoManager() const
{
    return m_parent ? m_parent->undoManager() : nullptr;
}

// Only the outermost call opens a group in the manager; the count rises even when there is no
// manager.
void DesignItem::beginUndoGroup()
{
    if (m_beginUndoGroup < 0)
        m_beginUndoGroup = 0;
    if (m_beginUndoGroup == 0) {
        if (UndoManager *undo = undoManager())
            undo->beginUndoGrouping();
    }
    ++m_beginUndoGroup;
}

void DesignItem::endUndoGroup(bool force)
{
    // The outermost end closes the group. With force, a count of 3 closes it at once and drops to
    // 0; an end without a begin goes to -1 and is set back to 0 without reaching the manager.
    const qint64 old = m_beginUndoGroup--;
    if (old == 1 || (force && old > 1)) {
        if (UndoManager *undo = undoManager()) {
            // The manager keeps no empty group; a group with changes stays
            // undoable whether or not anything named it.
            undo->endUndoGrouping();
        }
    }
    if (force || m_beginUndoGroup < 0)
        m_beginUndoGroup = 0;
}

void DesignItem::registerUndo(UndoManager *undo, std::function<void(DesignItem &)> inverse, bool view)
{
    if (!undo)
        return;
    // The step keeps the item alive, as it does the frames and layers it
    // may bring back.
    std::shared_ptr<DesignItem> keep = weak_from_this().lock();
    // Captured separately because keep is null for an item that no shared pointer holds.
    DesignItem *self = this;
    std::function<void()> run = [keep, self, inverse] { inverse(*self); };
    if (view)
        undo->registerViewUndoWithTarget(this, std::move(run));
    else
        undo->registerUndoWithTarget(this, std::move(run));
}

// Falls back to the key when no lookup is installed or it finds nothing, so the step still has a
// name.
QString DesignItem::undoName(const QString &key)
{
    const auto &lookup = FrameContentHooks::shared().localizedUndoName;
    const QString name = lookup ? lookup(kUndoTable, key) : QString();
    return name.isEmpty() ? key : name;
}

void DesignItem::setUndoActionName(const QString &key)
{
    if (UndoManager *undo = undoManager())
        undo->setActionName(undoName(key));
}

void DesignItem::emptyUndo(const QString &key)
{
    UndoManager *undo = undoManager();
    if (!undo)
        return;
    // The step changes nothing but registers itself again when it runs, so it can be redone as
    // well as undone.
    registerUndo(undo, [key](DesignItem &item) { item.emptyUndo(key); });
    undo->setActionName(undoName(key));
}

// ---- Display states ---------------------------------------------------------------------

qint64 DesignItem::setLayerVisibleState(qint64 state)
{
    // Only stores the state; applyLayerVisibleState() carries it out. The old value is returned so
    // that a caller can put it back.
    const qint64 previous = m_layerVisibleState;
    m_layerVisibleState = state;
    return previous;
}

// State 0 shows all layers but the selected one and any other state hides them; the selected layer
// keeps its own setting. This overwrites the visibility those layers had before.
void DesignItem::applyLayerVisibleState()
{
    const LayerItem *selected = getSelectedLayer();
    for (const LayerItem::Ptr &layer : std::as_const(m_layersArray)) {
        if (layer.get() == selected)
            continue;
        layer->setVisible(m_layerVisibleState == 0);
        layer->refresh();
    }
    setPreviewImageDirty(true, 0);
    setDirty(true);
    refreshWorkView();
}

qint64 DesignItem::setLayerMaskState(qint64 state)
{
    const qint64 previous = m_layerMaskState;
    m_layerMaskState = state;
    // The preview goes out of date here, unlike in setViewMaskState() and setViewOutlineMargin(),
    // which affect the work view alone.
    setPreviewImageDirty(true, 0);
    setDirty(true);
    refreshWorkView();
    return previous;
}

qint64 DesignItem::setViewMaskState(qint64 state)
{
    const qint64 previous = m_viewMaskState;
    m_viewMaskState = state;
    refreshWorkView();
    setDirty(true);
    return previous;
}

qint64 DesignItem::setViewOutlineMargin(qint64 margin)
{
    const qint64 previous = m_viewOutlineMargin;
    m_viewOutlineMargin = margin;
    refreshWorkView();
    setDirty(true);
    return previous;
}

qint64 DesignItem::getRotateStateDesignElement() const
{
    return m_designElement && m_designElement->getVertical() ? 1 : 0;
}

// State 1 turns the shape and any other value turns it back. If it already stands that way,
// nothing is marked or redrawn.
void DesignItem::setRotateStateDesignElement(qint64 state)
{
    if (!m_designElement || !m_designElement->setVertical(state == 1))
        return;
    setDirty(true);
    setPreviewImageDirty(true, 0);
    // A turn exchanges the shown width and height, so the work view needs a new size and not just
    // a repaint.
    resizeWorkViewBound(true, 0);
}

bool DesignItem::canRotateDesignElement() const
{
    return m_designElement && m_designElement->canVertical();
}

void DesignItem::autoRotateDesignElement()
{
    if (getRotateStateDesignElement() != 0)
        setRotateStateDesignElement(0);
}

// Returns the old setting, so a caller can switch it for a while and then restore it.
bool DesignItem::setTemplateFramesNotToDelete(bool on)
{
    return std::exchange(m_templateFramesNotToDeleted, on);
}

bool DesignItem::setHiddenFramesNotToSelect(bool on)
{
    return std::exchange(m_hiddenFramesNotToSelect, on);
}

bool DesignItem::setBackgroundLayerFramesAlwaysVisible(bool on)
{
    return std::exchange(m_backgroundLayerFramesAlwaysVisible, on);
}

void DesignItem::setPreviewImageDirty(bool dirty, float bleeds)
{
    if (m_countSaveDirty > 0)
        return;
    // A bleed of zero means the plain preview. Making that one out of date takes the bleed preview
    // with it, but marking it as current does not make the bleed preview current.
    if (bleeds == 0) {
        m_previewImageDirty = dirty;
        if (dirty)
            m_previewImageBleedsDirty = true;
    } else {
        m_previewImageBleedsDirty = dirty;
        // The bleed is recorded only once its preview is current, so m_previewImageBleeds tells
        // which bleed that picture was drawn with.
        if (!dirty)
            m_previewImageBleeds = bleeds;
    }
}

bool DesignItem::getPreviewImageDirty(float bleeds) const
{
    // Any bleed other than zero gets the same answer; it is not compared with the recorded one.
    return bleeds == 0 ? m_previewImageDirty : m_previewImageBleedsDirty;
}

// ---- The document content ------------------------------------------------------------------

ImageCache *DesignItem::imageCache() const
{
    return m_parent ? m_parent->getImageCache() : nullptr;
}

// Searches for the same object, not an equal one. Null and frames outside the list give kNoIndex.
qint64 DesignItem::getFrameIndex(const BaseFrame *frame) const
{
    if (!frame)
        return kNoIndex;
    for (qint64 i = 0; i < m_framesArray.size(); ++i) {
        if (m_framesArray.at(i).get() == frame)
            return i;
    }
    return kNoIndex;
}

float DesignItem::zoomCoefficient() const
{
    return m_zoomFactor ? m_zoomFactor->coeff() : 1.0f;
}

std::optional<QString> DesignItem::imagePathByID(double imageId) const
{
    ImageCache *cache = imageCache();
    return cache ? cache->getImagePathByID(imageId) : std::nullopt;
}

std::optional<QString> DesignItem::imageCategory(double imageId) const
{
    ImageCache *cache = imageCache();
    return cache ? cache->getImageCategory(imageId) : std::nullopt;
}

std::optional<QString> DesignItem::imageSubCategory(double imageId) const
{
    ImageCache *cache = imageCache();
    return cache ? cache->getImageSubCategory(imageId) : std::nullopt;
}

QSizeF DesignItem::imageSizeByID(double imageId) const
{
    ImageCache *cache = imageCache();
    const std::shared_ptr<OnlyImage> image = cache ? cache->getImageByID(imageId) : nullptr;
    // A missing picture and one without a positive size both give an invalid size, so callers need
    // a single check.
    if (!image || image->getWidth() <= 0 || image->getHeight() <= 0)
        return QSizeF();
    return QSizeF(image->getWidth(), image->getHeight());
}

// Returns 0 when there is no cache or the path is null; pictureByID() likewise takes 0 to mean no
// picture.
double DesignItem::addPathImage(const QString &path)
{
    ImageCache *cache = imageCache();
    return cache && !path.isNull() ? cache->addPathImage(path) : 0;
}

FrameImageStore *DesignItem::imageStore() const
{
    return imageCache();
}

std::shared_ptr<MyImage> DesignItem::pictureByID(double imageId) const
{
    ImageCache *cache = imageCache();
    const std::shared_ptr<OnlyImage> image = cache && imageId != 0 ? cache->getImageByID(imageId) : nullptr;
    return image ? image->image() : nullptr;
}

std::shared_ptr<MyImage> DesignItem::getTransformImage(double imageId, bool printing, const QRectF &rect,
                                                       QPointF offset, float angle, qint32 flip, qint32 fit,
                                                       const std::optional<MyColor> &tint, float tileValue,
                                                       float fraction, const MyBezierPath *clip,
                                                       const std::shared_ptr<MyImage> &mask) const
{
    ImageCache *cache = imageCache();
    const std::shared_ptr<OnlyImage> image = cache && imageId != 0 ? cache->getImageByID(imageId) : nullptr;
    if (!image)
        return nullptr;
    // The flag is set on the cached picture itself, so it is set before every use and not taken
    // over from an earlier call.
    image->setPrinting(printing);
    return image->getTransformImage(rect, offset, angle, flip, fit, tint, tileValue, fraction, clip, mask);
}

void DesignItem::refreshWorkView()
{
    if (m_parent)
        m_parent->refreshWorkView();
}

void DesignItem::refreshInfo()
{
    if (m_parent)
        m_parent->refreshInfo();
}

void DesignItem::refreshControls(qint32 flags)
{
    if (m_parent)
        m_parent->refreshControls(flags);
}

void DesignItem::refreshMode(bool suppress)
{
    if (m_parent)
        m_parent->refreshMode(suppress);
}

// Marks the item and both previews but does not redraw; callers refresh the view themselves. Has
// no effect while saveDirty() is in force.
void DesignItem::markChanged()
{
    setPreviewImageDirty(true, 0);
    setDirty(true);
}

// Gives the shape its way to the document content, or null while the item has no owner.
ShapeDocument *DesignItem::ownerDocument()
{
    return m_parent ? m_parent->shapeDocument() : nullptr;
}
