/*
 * Makes, copies, identifies and searches frames, which nest as a tree. A frame owns its sub-frames
 * through shared pointers, while a sub-frame points back with a plain pointer that has to be set
 * on adding and cleared when the parent goes. The constructor gives every frame its defaults
 * through initValues, and the factories and copies then build on those. Many operations recurse
 * through the sub-frames, and changes to shape or style raise invalid flags instead of redrawing
 * at once. The last link ID and the linked-text duplication mode are shared by all frames.
 */
#include "BaseFrame.h"

#include "BarcodeFrameCache.h"
#include "DocPref.h"
#include "DrawnPictureCopy.h"
#include "FrameContentHooks.h"
#include "FrameHost.h"
#include "GlyphInfo.h"
#include "QarUtils.h"
#include "TBarInfo.h"

namespace {
bool s_duplicateLinkedTextMode = false;
// The link most recently made by mode 1 of setLinkID1, which mode 2 gives to further frames.
double s_lastLinkID = 0;

float angleDiscretePreference()
{
    return DocPref::getDocPref()->angleDiscrete();
}
} // namespace

BaseFrame::BaseFrame()
{
    initValues();
}

BaseFrame::~BaseFrame()
{
    // Sub-frames kept alive elsewhere (an undo step, the design item's list)
    // must not point back at a frame that is gone.
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        // A sub-frame may have been added to another frame since, which changes its back pointer
        // but not this list; such a pointer is left alone.
        if (sub->m_parentFrame == this)
            sub->m_parentFrame = nullptr;
    }
}

// ---- Making and copying ------------------------------------------------------

BaseFrame::Ptr BaseFrame::init()
{
    return std::make_shared<BaseFrame>();
}

BaseFrame::Ptr BaseFrame::initWithPath(const MyBezierPath *path)
{
    Ptr frame = init();
    // A null or refused path gives an empty rectangle, and an accepted one is copied, so the
    // caller keeps its own path.
    frame->m_framePath = path && takesPath(path) ? path->copyWithZone() : MyBezierPath::bezierPathWithRect(QRectF());
    frame->m_fill = 1;
    frame->m_fillColor = MyColor::colorWithDeviceRed(0.5f, 0.5f, 1.0f, 1.0f);
    return frame;
}

BaseFrame::Ptr BaseFrame::frameFromPath(const MyBezierPath *path)
{
    return initWithPath(path);
}

// The type is set first, then the content for it is made in steps that add up: a PowerText frame
// goes through makeTextFrame and after that through makePowerTextFrame.
BaseFrame::Ptr BaseFrame::frameFromPathByType(const MyBezierPath *path, qint32 frameType, qint64 barcodeType)
{
    Ptr frame = frameFromPath(path);
    frame->setFrameType(frameType);
    // Relies on the order of the type constants: every type between Text and PowerText is set up
    // as text.
    if (frameType >= Text && frameType <= PowerText)
        frame->makeTextFrame();
    if (frameType == OvalText)
        frame->setTextString(QStringLiteral("Sample Text"));
    if (frameType == Barcode)
        frame->makeBarcodeFrame(barcodeType);
    if (frameType == PowerText)
        frame->makePowerTextFrame();
    return frame;
}

void BaseFrame::initValues()
{
    m_ID = QarUtils::tickCount();
    m_linkID = 0;
    m_objName = QString();
    m_attributes.reset();
    m_parentFrame = nullptr;
    // Emptying the list may not destroy the sub-frames, as others can hold them too, so their back
    // pointers are cleared first.
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        if (sub->m_parentFrame == this)
            sub->m_parentFrame = nullptr;
    }
    m_sub_frames.clear();
    m_frameType = 0;
    m_framePinned = false;
    m_textType = 0;
    m_imageType = 0;
    m_layerID = 0;
    m_drawLayerID = 0;
    m_recurseLevel = 0;
    m_isEditingPath = false;
    m_isLocked = false;
    m_isResizable = true;
    m_isTemplate = false;
    m_isVisible = true;
    m_isDeleted = true;
    m_isChanged = false;
    m_isContentChanged = false;
    m_flipTransform = true;
    m_rotateTransform = true;

    m_framePath.reset();
    m_fixAspectRatio = false;
    m_angle = 0;
    m_flipH = 100;
    m_flipV = 100;
    // The preference is read once per frame; changing it later does not reach frames that already
    // exist.
    m_angleDiscrete = angleDiscretePreference();
    m_isAngleDiscrete = true;
    m_shapeRoundCoef = 0.3f;
    m_shapeFirstCurve = 1.0f;
    m_shapeSecondCurve = 1.0f;
    m_shapeInner = 0.5f;
    m_shapePeaks = 5.0f;
    m_shapeEvenCoef = 0;
    m_shapeOddCoef = 0;
    m_rotationCenter.reset();

    m_fill = 1;
    m_fillType = 0;
    m_fillColor.reset();
    m_fillGradient.clear();
    m_fillAngle = 0;
    m_fillCenterX = 0;
    m_fillCenterY = 0;
    m_line = 0;
    m_lineWidth = 1.0f;
    m_linePattern = 0;
    m_lineColor.reset();
    m_shadow = 0;
    m_shadowDistance = 10.0f;
    m_shadowAngle = 125.0f;
    m_shadowBlur = 10.0f;
    m_shadowColor.reset();

    m_imageScaleMode = 2;
    m_imageID = 0;
    m_imageMaskID = 0;
    m_imageOpacity = 100.0f;
    m_imageTile = 0.5f;

    m_textView.reset();
    m_textWrapMargin = 1;
    m_textWrap = 0;
    m_textRunaroundMode = 0;
    m_textWrapExtraSpace = 0;
    m_textOverFill = false;
    m_textLinkedFramesID.reset();
    m_glyphRange = GlyphRange();
    m_textAngle = 0;
    m_textFlip = 0;
    m_textArchive.clear();

    m_bi.reset();
    m_biStored.reset();
    m_gi.reset();
    m_giStored.reset();

    m_knobs.clear();
    m_selKnob = kNone;
    m_selKnobCurve = kNone;
    m_selKnobRotate = false;
    m_isDrawBoundKnobs = true;
    m_selected = false;
    m_drawGuide = false;
    m_firstPt = QPointF();
    m_taskFrame = false;
    m_isDragMode = false;
    m_shadowActive = false;

    m_isFramePathChanged = false;
    // A new frame still reports its image as invalid, because isImageInvalid also tests for a
    // missing image.
    m_isImageInvalid = false;
    m_isPowerTextInvalid = true;
    m_powerTextScale = QPointF();
    m_Image.reset();
    m_isPrinting = false;
    m_lastZoom = 0;

    m_parent = nullptr;
    m_arrayIndex = kNone;
    m_textUpdate = true;
    m_textPosition = kNone;
}

void BaseFrame::initGradient()
{
    // Without a fill colour the gradient is built from black. The colour's own alpha is read but
    // not used: the three stops have alphas 0.2, 0.6 and 1.0.
    float red = 0, green = 0, blue = 0, alpha = 0;
    if (m_fillColor)
        m_fillColor->getRed(red, green, blue, alpha);
    m_fillGradient = {
        GradientColor::initWithColor(MyColor::colorWithDeviceRed(red, green, blue, 0.2f), 0.2f),
        GradientColor::initWithColor(MyColor::colorWithDeviceRed(red, green, blue, 0.6f), 0.5f),
        GradientColor::initWithColor(MyColor::colorWithDeviceRed(red, green, blue, 1.0f), 0.8f),
    };
}

// Takes over the source's look as far as this frame's own type allows, so the type must be set
// before the call. A group takes only the host, types from Text to Barcode stop after wrapping and
// angle, and the others go on to flips, fill, line, shadow and shape. The path and the IDs are not
// taken.
void BaseFrame::initFromFrame(const BaseFrame &source)
{
    m_parent = source.m_parent;
    if (m_frameType == Group)
        return;

    m_textWrap = source.m_textWrap;
    m_textWrapMargin = source.m_textWrapMargin;
    m_textRunaroundMode = source.m_textRunaroundMode;
    m_textWrapExtraSpace = source.m_textWrapExtraSpace;
    // Both are switched off before the return below, so text and barcode frames end up with
    // neither line nor fill; other types get the source's values further down.
    m_line = 0;
    m_fill = 0;
    m_fixAspectRatio = source.m_fixAspectRatio;
    m_angle = source.m_angle;
    m_angleDiscrete = source.m_angleDiscrete;
    m_isAngleDiscrete = source.m_isAngleDiscrete;
    if (m_frameType >= Text && m_frameType <= Barcode)
        return;

    m_flipH = source.m_flipH;
    m_flipV = source.m_flipV;

    // Colours are values: taking one never shares it with the source.
    m_fill = source.m_fill;
    // With the source's fill off, this frame keeps its own colour, gradient and angle; line and
    // shadow follow the same pattern.
    if (m_fill != 0) {
        m_fillType = source.m_fillType;
        // A source without a colour does not erase the one this frame has.
        if (source.m_fillColor)
            m_fillColor = source.m_fillColor;
        if (!source.m_fillGradient.isEmpty())
            m_fillGradient = source.m_fillGradient;
        m_fillAngle = source.m_fillAngle;
        m_fillCenterX = source.m_fillCenterX;
        m_fillCenterY = source.m_fillCenterY;
    }
    m_line = source.m_line;
    if (m_line != 0) {
        m_lineWidth = source.m_lineWidth;
        m_linePattern = source.m_linePattern;
        if (source.m_lineColor)
            m_lineColor = source.m_lineColor;
    }
    m_shadow = source.m_shadow;
    if (m_shadow != 0) {
        m_shadowDistance = source.m_shadowDistance;
        if (source.m_shadowColor)
            m_shadowColor = source.m_shadowColor;
        m_shadowAngle = source.m_shadowAngle;
        m_shadowBlur = source.m_shadowBlur;
    }

    // A frame with neither fill nor line would not show, so a free path gets a line and other
    // types a fill. A Line frame copied from such a source ends up with both, as its line is
    // switched on below.
    bool lineSwitchedOn = false;
    if (m_fill == 0 && m_line == 0) {
        if (m_frameType == FreePath) {
            m_line = 1;
            lineSwitchedOn = true;
        } else {
            m_fill = 1;
        }
    }
    if (m_frameType == Line && m_line == 0)
        m_line = 1;
    // A line that was just switched on skipped the copying of the width above, so its width may
    // still be zero here.
    if ((m_frameType == Line || lineSwitchedOn) && m_lineWidth == 0)
        m_lineWidth = 1.0f;

    for (int i = 0; i < 7; ++i)
        setShapeParameter1(i, source.getShapeParameter1(i));

    // The new values make earlier renderings stale, so they are all marked for remaking.
    m_isFramePathChanged = true;
    m_isImageInvalid = true;
    m_isPowerTextInvalid = true;
}

BaseFrame::Ptr BaseFrame::copyWithZone() const
{
    Ptr copy = init();
    copyFieldsTo(*copy);
    return copy;
}

// Fills a new frame with this one's values. The path, the sub-frames and the barcode and glyph
// settings are copied deeply, so editing the copy leaves the source alone. Sub-frames are
// appended, so the target must start without any.
void BaseFrame::copyFieldsTo(BaseFrame &copy) const
{
    copy.m_framePath = m_framePath ? m_framePath->copyWithZone() : nullptr;
    // The copy has the same ID as its source until setNewID is called on it, and a search by ID
    // cannot tell the two apart.
    copy.m_ID = m_ID;
    copy.m_linkID = m_linkID;
    // The copy belongs to no frame yet. In a nested copy, addSubFrame sets this pointer when the
    // copied parent takes its copied sub-frame.
    copy.m_parentFrame = nullptr;
    copy.m_parent = m_parent;
    copy.m_arrayIndex = m_arrayIndex;
    for (const Ptr &sub : m_sub_frames)
        copy.addSubFrame(sub->copyWithZone());
    copy.m_objName = m_objName;
    copy.m_attributes = m_attributes;

    copy.m_frameType = m_frameType;
    copy.m_textType = m_textType;
    copy.m_imageType = m_imageType;
    copy.m_framePinned = m_framePinned;
    copy.m_layerID = m_layerID;
    copy.m_isResizable = m_isResizable;
    copy.m_isVisible = m_isVisible;
    // Every stored value travels with a copy, as it does through a saved
    // dictionary: the locked, template and deletable flags, the fixed
    // aspect ratio and the wrap extra space included.
    copy.m_isLocked = m_isLocked;
    copy.m_isTemplate = m_isTemplate;
    copy.m_isDeleted = m_isDeleted;
    copy.m_fixAspectRatio = m_fixAspectRatio;

    copy.m_angle = m_angle;
    copy.m_angleDiscrete = m_angleDiscrete;
    copy.m_isAngleDiscrete = m_isAngleDiscrete;
    for (int i = 0; i < 7; ++i)
        copy.setShapeParameter1(i, getShapeParameter1(i));
    copy.m_flipH = m_flipH;
    copy.m_flipV = m_flipV;

    copy.m_fill = m_fill;
    copy.m_fillType = m_fillType;
    copy.m_fillColor = m_fillColor;
    copy.m_fillGradient = m_fillGradient;
    copy.m_fillAngle = m_fillAngle;
    copy.m_fillCenterX = m_fillCenterX;
    copy.m_fillCenterY = m_fillCenterY;
    copy.m_line = m_line;
    copy.m_lineWidth = m_lineWidth;
    copy.m_linePattern = m_linePattern;
    copy.m_lineColor = m_lineColor;
    copy.m_shadow = m_shadow;
    copy.m_shadowDistance = m_shadowDistance;
    copy.m_shadowColor = m_shadowColor;
    copy.m_shadowAngle = m_shadowAngle;
    copy.m_shadowBlur = m_shadowBlur;
    copy.m_imageScaleMode = m_imageScaleMode;
    copy.m_imageID = m_imageID;
    copy.m_imageMaskID = m_imageMaskID;
    copy.m_imageOpacity = m_imageOpacity;
    copy.m_imageTile = m_imageTile;
    copy.m_textWrapMargin = m_textWrapMargin;
    copy.m_textWrap = m_textWrap;
    copy.m_textRunaroundMode = m_textRunaroundMode;
    copy.m_textWrapExtraSpace = m_textWrapExtraSpace;
    copy.m_textOverFill = m_textOverFill;
    copy.m_glyphRange = m_glyphRange;
    copy.m_textAngle = m_textAngle;
    copy.m_textFlip = m_textFlip;

    if (isTextFrameType())
        copyTextTo(copy);

    if (m_bi)
        copy.m_bi = std::make_shared<TBarInfo>(m_bi->copyWithZone());
    copy.m_biStored = m_biStored;
    copy.m_gi = m_gi ? m_gi->copyWithZone() : nullptr;
    copy.m_giStored = m_giStored;
    copy.m_powerTextScale = m_powerTextScale;

    // The rendered image is not copied, so the flags make the copy produce its own.
    copy.m_isFramePathChanged = true;
    copy.m_isImageInvalid = true;
    copy.m_isPowerTextInvalid = true;
}

// ---- Parents --------------------------------------------------------------------

void BaseFrame::setParent(FrameHost *parent)
{
    // The host is the same for the whole tree, unlike m_parentFrame, which names the frame
    // directly above.
    m_parent = parent;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setParent(parent);
}

UndoManager *BaseFrame::undoManager() const
{
    return m_parent ? m_parent->undoManager() : nullptr;
}

// Rebuilds the back pointers of the whole tree from the sub-frame lists, which are taken as
// correct.
void BaseFrame::correctSubFramesParent()
{
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        sub->m_parentFrame = this;
        if (sub->hasSubFrames())
            sub->correctSubFramesParent();
    }
}

void BaseFrame::addSubFrame(const Ptr &frame)
{
    // Null and the frame itself are ignored; a frame holding itself would make every recursive
    // walk endless.
    if (!frame || frame.get() == this)
        return;
    // Done even when the frame is already in the list, so adding it again restores its back
    // pointer without a second entry.
    frame->m_parentFrame = this;
    if (!m_sub_frames.contains(frame))
        m_sub_frames.append(frame);
}

// ---- Identity and links ------------------------------------------------------

double BaseFrame::setNewID1()
{
    m_ID = QarUtils::tickCount();
    return m_ID;
}

void BaseFrame::setNewID()
{
    // The whole tree gets new IDs, while link IDs stay as they are.
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setNewID();
    setNewID1();
}

// Looks at the frame itself first, then depth first through its sub-frames, and the first match
// wins. The result is a plain pointer, valid only while the tree keeps that frame.
BaseFrame *BaseFrame::findID(double id)
{
    if (m_ID == id)
        return this;
    for (const Ptr &sub : std::as_const(m_sub_frames)) {
        if (BaseFrame *found = sub->findID(id))
            return found;
    }
    return nullptr;
}

// Mode 0 unlinks, mode 1 makes a link and mode 2 joins the last one made; other modes change
// nothing. If mode 1 gives one frame the ID 500, mode 2 on the next frame gives it 500 as well.
double BaseFrame::setLinkID1(qint64 mode)
{
    switch (mode) {
    case 0:
        m_linkID = 0;
        break;
    case 1:
        // A frame that already has a link keeps it, and the last link ID is then not changed.
        if (m_linkID == 0) {
            m_linkID = QarUtils::tickCount();
            s_lastLinkID = m_linkID;
        }
        break;
    case 2:
        m_linkID = s_lastLinkID;
        break;
    default:
        break;
    }
    return m_linkID;
}

void BaseFrame::setLinkID(qint64 mode)
{
    // Links live on the frames without sub-frames; a container's own link ID is neither set nor
    // read. With mode 1 each unlinked leaf makes its own link, and the last of them is remembered.
    if (!hasSubFrames()) {
        setLinkID1(mode);
        return;
    }
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setLinkID(mode);
}

bool BaseFrame::isLinkID() const
{
    if (!hasSubFrames())
        return m_linkID != 0;
    // One unlinked leaf is enough to make the whole container count as unlinked.
    for (const Ptr &sub : m_sub_frames) {
        if (!sub->isLinkID())
            return false;
    }
    return true;
}

double BaseFrame::getLinkID() const
{
    if (!hasSubFrames())
        return m_linkID;
    // Unlinked leaves are skipped, so 0, 7 and 7 give 7, although isLinkID is false for that
    // frame; 7 and 9 give kMixedLinkID, and no links at all give 0. A mixed result from a nested
    // container ends the search.
    double kept = 0;
    for (const Ptr &sub : m_sub_frames) {
        const double id = sub->getLinkID();
        if (id == kMixedLinkID)
            return kMixedLinkID;
        if (id == 0)
            continue;
        if (kept == 0)
            kept = id;
        else if (id != kept)
            return kMixedLinkID;
    }
    return kept;
}

double BaseFrame::getLastLinkID()
{
    return s_lastLinkID;
}

void BaseFrame::setLastLinkID(double id)
{
    s_lastLinkID = id;
}

// Sub-frames come before the frame that holds them, so a matching container follows its matching
// contents in the list.
void BaseFrame::collectFrames(const std::function<bool(const BaseFrame &)> &test, QList<BaseFrame *> &out)
{
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->collectFrames(test, out);
    if (test(*this))
        out.append(this);
}

std::optional<QList<BaseFrame *>> BaseFrame::findObjName(const QString &name,
                                                         std::optional<QList<BaseFrame *>> array)
{
    // A null name gives no list at all, which differs from the empty list of a search without
    // hits. An empty but non-null name is searched for like any other.
    if (name.isNull())
        return std::nullopt;
    // Hits are added to the list passed in, so searches over several frames can be chained;
    // entries already there are not checked for duplicates.
    QList<BaseFrame *> found = array.value_or(QList<BaseFrame *>());
    collectFrames([&name](const BaseFrame &frame) { return !frame.m_objName.isNull() && frame.m_objName == name; },
                  found);
    return found;
}

std::optional<QList<BaseFrame *>> BaseFrame::findFrameAttribute(const QString &key,
                                                                std::optional<QList<BaseFrame *>> array)
{
    if (key.isNull())
        return std::nullopt;
    QList<BaseFrame *> found = array.value_or(QList<BaseFrame *>());
    collectFrames(
        [&key](const BaseFrame &frame) {
            // A key stored with a null value counts as missing.
            return frame.m_attributes && frame.m_attributes->contains(key) && !frame.m_attributes->value(key).isNull();
        },
        found);
    return found;
}

void BaseFrame::setFrameAttribute(const QString &key, const PlistValue &value)
{
    if (!m_attributes)
        m_attributes = PlistDictionary();
    // Storing null means removing the key; the dictionary itself stays, even when it becomes
    // empty.
    if (value.isNull())
        m_attributes->remove(key);
    else
        m_attributes->insert(key, value);
}

PlistValue BaseFrame::getFrameAttribute(const QString &key) const
{
    return m_attributes ? m_attributes->value(key) : PlistValue();
}

// ---- Selection, guides, layers, list position -----------------------------------

void BaseFrame::setDrawGuide(bool drawGuide)
{
    m_drawGuide = drawGuide;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setDrawGuide(drawGuide);
}

void BaseFrame::setLayerID(double layerId)
{
    // The host is told before the new layer is stored, so during the call this frame still has the
    // old one. Each sub-frame that changes reports as well, so one call can notify the host
    // several times.
    if (m_parent && m_layerID != layerId)
        m_parent->frameLayerChanged();
    m_layerID = layerId;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setLayerID(layerId);
}

void BaseFrame::setDrawLayerID(double layerId)
{
    // Only a real change discards the renderings. Sub-frames are not visited here, unlike in
    // setLayerID.
    if (layerId != m_drawLayerID) {
        setImageInvalid(true);
        setPowerTextInvalid(true);
    }
    m_drawLayerID = layerId;
}

// True for a frame that lies outside the layer being drawn. With draw layer 3, a frame on layer 5
// gives true and one on layer 3 gives false; printing, or a draw layer of 0, gives false for both.
bool BaseFrame::isDrawLayer() const
{
    if (m_isPrinting || m_drawLayerID == 0)
        return false;
    return m_layerID != m_drawLayerID;
}

qint64 BaseFrame::saveArrayIndex()
{
    // Stays -1 when the frame has no host to ask.
    m_arrayIndex = -1;
    if (m_parent)
        m_arrayIndex = m_parent->getFrameIndex(this);
    return m_arrayIndex;
}

// ---- Flags ------------------------------------------------------------------------

void BaseFrame::setFlipTransform(bool on)
{
    m_flipTransform = on;
    m_isChanged = true;
}

void BaseFrame::setRotateTransform(bool on)
{
    m_rotateTransform = on;
    m_isChanged = true;
}

void BaseFrame::resetTransform1()
{
    m_angle = 0;
    m_flipH = 0;
    m_flipV = 0;
    resetKnob();
}

bool BaseFrame::isImageInvalid() const
{
    // The flag alone is not enough: an image that was never made, or one made for an earlier path,
    // is invalid too.
    return m_isImageInvalid || !m_Image || m_isFramePathChanged;
}

void BaseFrame::setImageInvalidByID(double imageId, bool changed)
{
    // The walk covers the whole tree, since several frames may show the same image; passing false
    // clears the mark instead.
    if (m_imageID == imageId)
        m_isImageInvalid = changed;
    for (const Ptr &sub : std::as_const(m_sub_frames))
        sub->setImageInvalidByID(imageId, changed);
}

void BaseFrame::resetKnob()
{
    m_knobs.clear();
    // The selection shows its only member's knobs.
    if (m_frameType == Selection && m_sub_frames.size() == 1)
        m_sub_frames.first()->resetKnob();
}

bool BaseFrame::isEditingPath() const
{
    // A selection answers for its first sub-frame only, and an empty one is not editing.
    if (m_frameType == Selection)
        return hasSubFrames() && m_sub_frames.first()->isEditingPath();
    return m_isEditingPath;
}

void BaseFrame::setDuplicateLinkedTextMode(bool on)
{
    s_duplicateLinkedTextMode = on;
}

bool BaseFrame::getDuplicateLinkedTextMode()
{
    return s_duplicateLinkedTextMode;
}

void BaseFrame::setFramePath1(const MyBezierPath *path)
{
    // A refused path leaves the present one in place and does not mark it as changed.
    if (!takesPath(path))
        return;
    m_framePath = path ? path->copyWithZone() : nullptr;
    m_isFramePathChanged = true;
}

// The index numbers must match those in setShapeParameter1, because the copying loops read and
// write by index from 0 to 6. A new parameter needs a case in both and a higher limit in those
// loops. Unknown indices read as 0 and are ignored on writing.
float BaseFrame::getShapeParameter1(int index) const
{
    switch (index) {
    case 0: return m_shapeRoundCoef;
    case 1: return m_shapeFirstCurve;
    case 2: return m_shapeSecondCurve;
    case 3: return m_shapeInner;
    case 4: return m_shapePeaks;
    case 5: return m_shapeEvenCoef;
    case 6: return m_shapeOddCoef;
    default: return 0;
    }
}

void BaseFrame::setShapeParameter1(int index, float value)
{
    switch (index) {
    case 0: m_shapeRoundCoef = value; break;
    case 1: m_shapeFirstCurve = value; break;
    case 2: m_shapeSecondCurve = value; break;
    case 3: m_shapeInner = value; break;
    case 4: m_shapePeaks = value; break;
    case 5: m_shapeEvenCoef = value; break;
    case 6: m_shapeOddCoef = value; break;
    default: break;
    }
}

// ---- Content drawing ----------------------------------------------------------

void BaseFrame::drawContent(float zoom)
{
    // The symbol fills the frame's untransformed bounds; the frame's
    // transform is already applied.
    if (isBarcodeFrameType() && m_bi && m_framePath) {
        // Made on the first draw, so frames that never show a barcode carry no cache. copyFieldsTo
        // leaves it out, so a copied frame makes its own.
        if (!m_barcodeCache)
            m_barcodeCache = std::make_shared<BarcodeFrameCache>();
        m_barcodeCache->draw(*m_bi, m_framePath->bounds());
    }
    // Runs for barcode frames as well, so text is painted after the symbol and lies on top of it.
    drawText(zoom);
}
