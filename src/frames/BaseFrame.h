#pragma once

#include "GradientColor.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "MyImage.h"
#include "PlistSerialization.h"
#include "Properties.h"

#include <QByteArray>
#include <QCursor>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QTransform>
#include <QUrl>

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <utility>

class AttributedString;
class BaseFrameTextView;
class DrawnPictureCopy;
class TextAttributes;
class TextContainer;
class TextFont;
class FrameHost;
class FrameImageStore;
class GlyphInfo;
class GraphicsContext;
class PowerTextPictureKey;
class TBarInfo;
class UndoManager;
class knobItem;

// One design object of a design item. Every kind (rectangle, rounded
// rectangle, oval, star or Bézier shape, line, free path, text, oval text,
// vertical text, Power Text, barcode, group, and the selection frame whose
// sub-frames are the selected frames) is this one class: the kind is the
// frame type number, and each operation looks at it where the kinds differ.
//
// Attributes come in pairs: the accessor with the suffix 1 reads or writes
// the frame's own stored value; the getter without it answers the value the
// frame shows (its own without sub-frames, else the sub-frames' common value
// or a mixed marker); the setter without it is undoable and reaches the
// sub-frames at every depth with undo registration switched off.
//
// Frames are held by std::shared_ptr: make them with the factories.
class BaseFrame : public Properties, public std::enable_shared_from_this<BaseFrame> {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("BaseFrame");

    using Ptr = std::shared_ptr<BaseFrame>;

    enum FrameType : qint32 {
        Rectangle = 1,
        RoundRectangle = 2,
        Oval = 3,
        Bezier = 4,
        Line = 5,
        FreePath = 6,
        Text = 7,
        OvalText = 8,
        VerticalText = 9,
        PowerText = 10,
        Barcode = 11,
        Group = 12,
        Selection = 13,
    };

    // How getRecurseData compares the sub-frames' answers.
    enum class RecurseCompare : qint32 {
        Int32 = 0,
        Int64 = 1,
        Float2 = 2, // 32-bit floats compared through "%.2f"
        Byte = 3,
        String = 4,
        Object = 5, // values compared by value
        Double6 = 6, // 64-bit floats narrowed and compared through "%.6f"
    };

    static constexpr qint64 kNone = std::numeric_limits<qint64>::max();
    static constexpr qint64 kMixedInteger = std::numeric_limits<qint64>::max();
    static constexpr float kMixedFloat = 9223372036854775808.0f; // 2^63
    static constexpr double kMixedLinkID = -1.0;
    static constexpr qint64 kRecurseLevel = 1000;

    struct GlyphRange {
        quint64 location = 0;
        quint64 length = 0;
        bool operator==(const GlyphRange &) const = default;
    };

    // Use the factories; the constructor gives every field its default.
    BaseFrame();
    ~BaseFrame() override;
    BaseFrame(const BaseFrame &) = delete;
    BaseFrame &operator=(const BaseFrame &) = delete;

    // ---- Making and copying -------------------------------------------------
    static Ptr init();
    // A frame of a copy of the path (the zero rectangle without one, or for
    // one the frame does not take, see takesPath), filled with the default
    // fill colour.
    static Ptr initWithPath(const MyBezierPath *path);
    static Ptr frameFromPath(const MyBezierPath *path);
    // A frame of a type with the content objects of its kind; barcodeType is
    // the symbology of a barcode frame.
    static Ptr frameFromPathByType(const MyBezierPath *path, qint32 frameType, qint64 barcodeType);
    void initValues();
    void initGradient();
    // Takes the style of source (the selection frame for new frames).
    void initFromFrame(const BaseFrame &source);
    // A deep copy of every persistent field, with the same identifiers.
    Ptr copyWithZone() const;
    Ptr dublicate() const { return copyWithZone(); }

    // ---- Parents ------------------------------------------------------------
    void setParent(FrameHost *parent);
    FrameHost *getParent() const { return m_parent; }
    FrameHost *curDesignItem() const { return m_parent; }
    UndoManager *undoManager() const;
    void setParentFrame(BaseFrame *parentFrame) { m_parentFrame = parentFrame; }
    BaseFrame *getParentFrame() const { return m_parentFrame; }
    void correctSubFramesParent();
    void correctSubFramesParentUndo();

    // ---- Sub-frames (the list itself; groups and combining build on it) -----
    const QList<Ptr> &subFrames() const { return m_sub_frames; }
    bool hasSubFrames() const { return !m_sub_frames.isEmpty(); }
    // Appends a frame (once) and makes this frame its parent frame.
    void addSubFrame(const Ptr &frame);

    // ---- Identity and links -------------------------------------------------
    void setID(double id) { m_ID = id; }
    double getID() const { return m_ID; }
    double setNewID1();
    void setNewID();
    BaseFrame *findID(double id);
    double getLinkID1() const { return m_linkID; }
    void setLinkIDValue(double id) { m_linkID = id; }
    double setLinkID1(qint64 mode);
    void setLinkID(qint64 mode);
    bool isLinkID() const;
    double getLinkID() const;
    static double getLastLinkID();
    static void setLastLinkID(double id);
    void setObjName(const QString &name) { m_objName = name; }
    const QString &getObjName() const { return m_objName; }
    // Null for a null name; otherwise array (a new one when absent) with
    // every frame of this subtree of that name appended, sub-frames first.
    std::optional<QList<BaseFrame *>> findObjName(const QString &name,
                                                  std::optional<QList<BaseFrame *>> array = std::nullopt);
    const std::optional<PlistDictionary> &getFrameAttributes() const { return m_attributes; }
    void setFrameAttributes(const std::optional<PlistDictionary> &attributes);
    void setFrameAttribute(const QString &key, const PlistValue &value);
    PlistValue getFrameAttribute(const QString &key) const;
    std::optional<QList<BaseFrame *>> findFrameAttribute(const QString &key,
                                                         std::optional<QList<BaseFrame *>> array = std::nullopt);

    // ---- Selection, guides, layers, list position -----------------------------
    void setSelected(bool selected) { m_selected = selected; }
    bool isSelected() const { return m_selected; }
    void setDrawGuide(bool drawGuide);
    bool isDrawGuide() const { return m_drawGuide; }
    void setLayerID(double layerId);
    double getLayerID() const { return m_layerID; }
    void setDrawLayerID(double layerId);
    double getDrawLayerID() const { return m_drawLayerID; }
    bool isDrawLayer() const;
    qint64 getArrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(qint64 index) { m_arrayIndex = index; }
    qint64 saveArrayIndex();

    // ---- Kinds and roles ----------------------------------------------------
    void setFrameType(qint32 type) { m_frameType = type; }
    qint32 getFrameType() const { return m_frameType; }
    QString getFrameTypeName(qint64 mode) const;
    bool isBezierFrameType() const;
    bool isImageFrameType() const { return isBezierFrameType(); }
    bool isTextFrameType() const;
    bool isBarcodeFrameType() const { return m_frameType == Barcode; }
    bool isFrameTypeIsRect() const { return m_frameType == Rectangle || m_frameType == Text; }
    qint64 isHasShape() const;
    bool isHasFrameType(qint32 type) const;
    bool isHasTextFrame() const;
    bool isHasImageFrame() const;
    bool isHasBarcodeFrame() const;
    BaseFrame *get1FrameByType(qint32 type);
    BaseFrame *get1BezierFrame();
    BaseFrame *get1TextFrame();
    BaseFrame *get1ImageFrame();
    BaseFrame *get1BarcodeFrame();
    void setTextType(qint64 role);
    qint64 getTextType() const;
    QString getTextTypeName() const { return convertTypeText(getTextType()); }
    static QString convertTypeText(qint64 role);
    static qint64 convertTextType(const QString &name);
    void setImageType(qint64 role);
    qint64 getImageType() const;
    QString getImageTypeName(bool longForm) const;

    // ---- Flags --------------------------------------------------------------
    bool isFramePinned1() const { return m_framePinned; }
    bool isFramePinned() const;
    void setFramePinned(bool pinned);
    bool isLocked1() const { return m_isLocked; }
    bool isLocked() const;
    void setLocked(bool locked);
    bool isVisible1() const { return m_isVisible; }
    void setVisible1(bool visible) { m_isVisible = visible; }
    bool isVisible() const;
    void setVisible(bool visible);
    bool isTemplate1() const { return m_isTemplate; }
    void setTemplate1(bool isTemplate) { m_isTemplate = isTemplate; }
    bool isTemplate() const { return m_isTemplate; }
    void setTemplate(bool isTemplate);
    bool isEditingPath() const;
    void setEditingPath(bool editing);
    bool isPrinting() const { return m_isPrinting; }
    void setPrinting(bool printing) { m_isPrinting = printing; }
    bool isFlipTransform() const { return m_flipTransform; }
    void setFlipTransform(bool on);
    bool isRotateTransform() const { return m_rotateTransform; }
    void setRotateTransform(bool on);
    void resetTransform1();
    bool isFramePathChanged() const { return m_isFramePathChanged; }
    void setFramePathChanged(bool changed) { m_isFramePathChanged = changed; }
    bool isPowerTextInvalid() const { return m_isPowerTextInvalid; }
    void setPowerTextInvalid(bool invalid) { m_isPowerTextInvalid = invalid; }
    void setImageInvalid(bool invalid) { m_isImageInvalid = invalid; }
    bool isImageInvalid() const;
    void setImageInvalidByID(double imageId, bool changed);
    void setFrameChanged(bool changed) { m_isChanged = changed; }
    bool isChanged() const { return m_isChanged; }
    void setIsChanged(bool changed) { m_isChanged = changed; }
    void setFrameContentChanged(bool changed) { m_isContentChanged = changed; }
    bool isContentChanged() const { return m_isContentChanged; }
    void setIsContentChanged(bool changed) { m_isContentChanged = changed; }
    // The knob list is rebuilt from the path when next needed.
    void resetKnob();

    // ---- Barcode colour and plain accessors -----------------------------------
    MyColor getBarcodeColor1() const;
    MyColor getBarcodeColor() const;
    void setBarcodeColor(const MyColor &color);
    const std::shared_ptr<TBarInfo> &barInfo() const { return m_bi; }
    // Stores a copy (through the barcode library's copy).
    void setBarInfo(const TBarInfo *info);
    const std::shared_ptr<GlyphInfo> &glyphInfo() const { return m_gi; }
    bool textUpdate() const { return m_textUpdate; }
    void setTextUpdate(bool update) { m_textUpdate = update; }
    qint64 textPosition() const { return m_textPosition; }
    void setTextPosition(qint64 position) { m_textPosition = position; }
    float textAngle() const { return m_textAngle; }
    void setTextAngle(float angle) { m_textAngle = angle; }
    qint64 textFlip() const { return m_textFlip; }
    void setTextFlip(qint64 flip) { m_textFlip = flip; }
    qint64 count() const { return 0; }
    static void setDuplicateLinkedTextMode(bool on);
    static bool getDuplicateLinkedTextMode();

    // ---- Own values of the style, geometry and content fields ---------------
    // (the undoable setters and effective getters of these are built with
    // the fill, line, shadow, geometry, image and text operations)
    const MyBezierPath::Ptr &framePath() const { return m_framePath; }
    void setFramePath1(const MyBezierPath *path);
    qint64 getFill1() const { return m_frameType == Line ? 0 : m_fill; }
    void setFill1(qint64 fill) { m_fill = fill; }
    qint64 getFillType1() const { return m_fillType; }
    void setFillType1(qint64 type) { m_fillType = type; }
    const std::optional<MyColor> &getFillColor1() const { return m_fillColor; }
    void setFillColor1(const std::optional<MyColor> &color) { m_fillColor = color; }
    const QList<GradientColor> &getFillGradient1() const { return m_fillGradient; }
    void setFillGradient1(const QList<GradientColor> &stops) { m_fillGradient = stops; }
    float getFillAngle1() const { return m_fillAngle; }
    void setFillAngle1(float angle) { m_fillAngle = angle; }
    QPointF getFillCenter1() const { return QPointF(m_fillCenterX, m_fillCenterY); }
    void setFillCenter1(float x, float y)
    {
        m_fillCenterX = x;
        m_fillCenterY = y;
    }
    qint64 getLine1() const { return m_line; }
    void setLine1(qint64 line) { m_line = line; }
    float getLineWidth1() const { return m_lineWidth; }
    void setLineWidth1(float width) { m_lineWidth = width; }
    float getLineWidth() const;
    void setLineWidth(float width);
    qint64 getLinePattern1() const { return m_linePattern; }
    void setLinePattern1(qint64 pattern) { m_linePattern = pattern; }
    const std::optional<MyColor> &getLineColor1() const { return m_lineColor; }
    void setLineColor1(const std::optional<MyColor> &color) { m_lineColor = color; }
    std::optional<MyColor> getLineColor() const;
    void setLineColor(const std::optional<MyColor> &color);
    qint64 getShadow1() const { return m_shadow; }
    void setShadow1(qint64 shadow) { m_shadow = shadow; }
    float getShadowDistance1() const { return m_shadowDistance; }
    void setShadowDistance1(float distance) { m_shadowDistance = distance; }
    float getShadowAngle1() const { return m_shadowAngle; }
    void setShadowAngle1(float angle) { m_shadowAngle = angle; }
    float getShadowBlur1() const { return m_shadowBlur; }
    void setShadowBlur1(float blur) { m_shadowBlur = blur; }
    const std::optional<MyColor> &getShadowColor1() const { return m_shadowColor; }
    void setShadowColor1(const std::optional<MyColor> &color) { m_shadowColor = color; }
    float getRotation1() const { return m_angle; }
    void setRotation1(float angle);
    float getFlipH1() const { return m_flipH; }
    void setFlipH1(float flip) { m_flipH = flip; }
    float getFlipV1() const { return m_flipV; }
    void setFlipV1(float flip) { m_flipV = flip; }
    float getRotationDiscrete1() const { return m_angleDiscrete; }
    void setRotationDiscrete1(float step);
    bool isRotationDiscrete1() const { return m_isAngleDiscrete; }
    void setIsRotationDiscrete1(bool on) { m_isAngleDiscrete = on; }
    bool isFixAspectRatio1() const { return m_fixAspectRatio; }
    void setFixAspectRatio1(bool on) { m_fixAspectRatio = on; }
    bool isResizable1() const { return m_isResizable; }
    void setResizable1(bool on) { m_isResizable = on; }
    bool isDeleted1() const { return m_isDeleted; }
    void setDeleted1(bool on) { m_isDeleted = on; }
    // The seven shape parameters, in stored order: round coefficient, first
    // and second curve, inner ratio, peaks, even and odd coefficients.
    float getShapeParameter1(int index) const;
    void setShapeParameter1(int index, float value);
    qint64 getImageScaleMode1() const { return m_imageScaleMode; }
    void setImageScaleMode1(qint64 mode) { m_imageScaleMode = mode; }
    double getImageID1() const { return m_imageID; }
    void setImageID1(double id) { m_imageID = id; }
    double getImageID() const { return m_imageID; }
    double getImageMaskID1() const { return m_imageMaskID; }
    void setImageMaskID1(double id) { m_imageMaskID = id; }
    double getImageMaskID() const; // across the sub-frames
    float getImageOpacity1() const { return m_imageOpacity; }
    void setImageOpacity1(float opacity) { m_imageOpacity = opacity; }
    float getImageTile1() const { return m_imageTile; }
    void setImageTile1(float tile) { m_imageTile = tile; }
    qint64 getTextWrapMargin1() const { return m_textWrapMargin; }
    void setTextWrapMargin1(qint64 margin) { m_textWrapMargin = margin; }
    qint64 getTextWrap1() const { return m_textWrap; }
    void setTextWrap1(qint64 wrap) { m_textWrap = wrap; }
    qint64 getTextRunaroundMode1() const { return m_textRunaroundMode; }
    void setTextRunaroundMode1(qint64 mode) { m_textRunaroundMode = mode; }
    float wrapExtraSpace1() const { return m_textWrapExtraSpace; }
    void setWrapExtraSpace1(float space) { m_textWrapExtraSpace = space; }
    bool isTextOverFill1() const { return m_textOverFill; }
    void setTextOverFill1(bool on) { m_textOverFill = on; }
    const std::optional<QList<double>> &linkedFramesID() const { return m_textLinkedFramesID; }
    void setLinkedFramesID(const std::optional<QList<double>> &ids) { m_textLinkedFramesID = ids; }
    GlyphRange glyphRange() const { return m_glyphRange; }
    void setGlyphRange(GlyphRange range) { m_glyphRange = range; }
    QPointF powerTextScale() const { return m_powerTextScale; }
    void setPowerTextScale(const QPointF &scale) { m_powerTextScale = scale; }
    // The stored keyed archive of the frame's text, kept as read so that a
    // load and save lose nothing until the text objects hold it.
    const QByteArray &textArchive() const { return m_textArchive; }
    void setTextArchive(const QByteArray &archive) { m_textArchive = archive; }

    // ---- Transform and hit tests --------------------------------------------
    // The frame's flips and rotation about the centre of its path bounds,
    // with its parent frames' when withParent; nothing when none applies.
    std::optional<QTransform> getTransform(bool withParent) const;
    // A copy of the frame path mapped by getTransform; a wrapper without a
    // path when the frame has none.
    MyBezierPath::Ptr getFramePathTransformed(bool withParent) const;
    QPointF getFrameBoundsCenter() const;
    bool isOpenPath() const;
    bool isPtInFramePath(const QPointF &point) const;
    bool isPtInFramePath1(const QPointF &point) const;
    bool isPtInBorderFramePath(const QPointF &point) const;
    bool isRectInFramePath(const QRectF &rect) const;
    MyBezierPath::Ptr getBezierPath(MyBezierPath::Ptr path = nullptr) const;
    MyBezierPath::Ptr getBezierPathWithLineWidth(MyBezierPath::Ptr path = nullptr) const;
    QPointF getFrameCenter() const;
    // A group whose attributes name an image behaves as an image frame.
    bool isGroupFrameLikeImage() const;

    // ---- Content drawing --------------------------------------------------
    // Draws the frame's content (image, text, Power Text or barcode) through
    // the installed content hooks; nothing for content whose hook is absent.
    void drawContent(float zoom);

    // ---- Passing calls to sub-frames ------------------------------------------
    void setRecurseLevel(qint64 level) const { m_recurseLevel = level; }
    qint64 recurseLevel() const { return m_recurseLevel; }
    // 1 when the sub-frames' answers of getter differ, else 0; data ends
    // holding the last sub-frame's answer.
    template <class T>
    int getRecurseData(T (BaseFrame::*getter)() const, T &data, RecurseCompare type) const;
    // Calls setter on every sub-frame with undo registration switched off
    // (switched on again only when this pass switched it off): −1 when the
    // recursion level is spent, else the number of sub-frames.
    qint64 setRecurseData(const std::function<void(BaseFrame &)> &setter);

    // ---- Property dictionary ------------------------------------------------
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null unless given a dictionary. The filter is not looked at: frames are
    // filtered by the array reader before they are read.
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);
    // Sub-frame dictionaries nested deeper than this are dropped on reading.
    // Each level takes a dictionary and an array of the property list, whose
    // own depth limit stops the writer first (the save fails and says why):
    // whatever is saved is read back whole.
    static constexpr int kMaxNestingDepth = PlistSerialization::maximumDepth / 2;
    // How many frames reading a stored list of frames makes: each stored
    // frame once (Properties::distinctEntries), with its sub-frames as deep
    // as they are read. Counted without making any, and only until the count
    // is past most.
    static qint64 framesInList(const PlistValue &frames, qint64 most);

    // ---- Text frames: text objects, linked text, attributes, drawing ---------
    // New text objects for the frame's type (types 7 to 10); the old ones
    // are dropped.
    void makeTextFrame();
    BaseFrameTextView *getTextView() const { return m_textView.get(); }
    bool isTextView() const { return bool(m_textView); }
    std::shared_ptr<AttributedString> textStorage() const;
    qint64 getTextStorageLength() const;
    // The containers of the chain, in order; null without a text view.
    std::optional<QList<std::shared_ptr<TextContainer>>> textContainers() const;
    BaseFrameTextView *firstTextView() const;
    bool isFirstTextView() const;
    BaseFrame *firstTextViewBaseFrame() const;
    // Puts this frame's container into the chain of view: after view's
    // container when next, else in front of the whole chain.
    void setTextLink(BaseFrameTextView *view, bool next);
    const std::optional<QList<double>> &getLinkedFramesID() const { return m_textLinkedFramesID; }
    void clearLinkedFramesID() { m_textLinkedFramesID.reset(); }
    const std::optional<QList<double>> &createLinkedFramesID();
    double getLinkedFrameID(qint64 offset) const;
    qint64 calckLinkedFramesTextLenght() const;
    // A copy of the chain's text, from this frame's first character on when cut.
    std::shared_ptr<AttributedString> textStorageLinked(bool cut);
    void copyLinkTextParam(const BaseFrame &other) { m_textType = other.getTextType(); }
    // Links the chains saved in the lists of the frames under root (each
    // frame's sub-frames are searched through findID).
    void updateSubFramesTextLink(BaseFrame *root);

    std::optional<QString> getTextString() const;
    void setTextString(const QString &text);
    // Replaces the whole text with undo; null changes nothing.
    void setTextStorage(const AttributedString *text);
    void setTextStorage(const QString &text);

    qint64 getTextWrap() const;
    void setTextWrap(qint64 wrap);
    qint64 getTextRunaroundMode() const;
    void setTextRunaroundMode(qint64 mode);
    qint64 getTextWrapMargin() const;
    void setTextWrapMargin(qint64 margin);
    qint64 getOvalFlipText() const;
    void setOvalFlipText(qint64 flip);

    bool calckOverFillText();
    void drawText(float zoom);
    void drawRectText(float zoom);
    void drawOvalText(float zoom);

    // Font panel entry points: a font conversion (what the font panel
    // applies to each run's font) and an attribute conversion. The dialog
    // itself belongs to the panels.
    using FontConversion = std::function<TextFont(const TextFont &)>;
    using AttributesConversion = std::function<TextAttributes(const TextAttributes &)>;
    void changeFont(const FontConversion &sender);
    void changeAttributes(const AttributesConversion &sender);
    void changeFontName(const QString &name);

    // Readers of the text's attributes at its first character.
    TextFont textSize() const;
    std::optional<MyColor> textColor() const;
    TextAttributes textAttributes() const;
    qint64 frameTextAlign() const;
    float characterAttribute(qint64 which) const;
    float paragraphAttribute(qint64 index) const;
    float insertMargin() const;
    float wrapExtraSpace() const { return m_textWrapExtraSpace; }
    bool isEditable() const;

    // Changers of the whole text; each is one undo step that brings back
    // the text exactly as it was.
    void setTextSize(const TextFont &font);
    void setTextFontName(const QString &name);
    void setChangeFont(const FontConversion &sender);
    void setTextAttributes(const TextAttributes &attributes);
    // Font trait bits: 1 italic, 2 bold.
    void setTextStyle(qint64 traits, bool on);
    // 1 upper case, any other number lower case.
    void setTextCase(qint64 textCase);
    void setTextColor(const std::optional<MyColor> &color);
    void setFrameTextAlign(qint64 alignment);
    // 1 the baseline offset, any other number the kerning.
    void setCharacterAttribute(qint64 which, float value);
    // 0 line spacing, 1 first-line head indent, 2 head indent, 3 tail
    // indent, 4 spacing before, 5 spacing after, 6 line height multiple.
    void setParagraphAttribute(qint64 index, float value);
    void setInsertMargin(float margin);
    void setWrapExtraSpace(float space);
    void setEditable(bool editable);

private:
    // Text helpers.
    std::optional<QList<double>> chainFrameIDs() const;
    // A copy of the chain's text (from this frame's first character when
    // cut) and the glyphs this frame's container holds.
    std::shared_ptr<AttributedString> chainText(bool cut, GlyphRange *range) const;
    void writeLiveText(PlistDictionary &dict) const;
    // The archive of a text this frame writes: the one made last while the
    // text is still the same.
    QByteArray textArchiveOf(const AttributedString &text) const;
    void readLiveText(const PlistDictionary &dict, qint64 version);
    void copyTextTo(BaseFrame &copy) const;
    // Puts text in place of the whole text and registers the text it
    // replaced under the action name (table "UndoStrings").
    void restoreText(const AttributedString &text, const QString &actionKey);
    // Runs change on the text storage and registers the text as it was
    // before under the action name, so that undo gives it back exactly.
    void changeTextWithSnapshot(const QString &actionKey, const std::function<void(AttributedString &)> &change);
    void raiseTextChanged();
    void applyTypingAttributes(const TextAttributes &attributes);

public:
    // ---- Path editing, sub-frames, combining, image content and drawing ----
    // Sub-frame list.
    qint64 getSubFramesCount() const { return m_sub_frames.size(); }
    BaseFrame *getSubFrame(qint64 index) const;
    qint64 getSubFrameIndex(const BaseFrame *frame) const;
    void addSubFrames(const QList<Ptr> &frames);
    // Null frames: the whole list. The design item drops the frames from its
    // own list when fromParent is set.
    void delSubFrames(const std::optional<QList<Ptr>> &frames, bool fromParent);
    MyBezierPath::Ptr getSubFramePath(bool transformed, bool withParent) const;
    MyBezierPath::Ptr getSubFramePathBounds(bool transformed, bool withParent) const;
    QRectF getSubFrameBoundsTransformed() const;
    MyBezierPath::Ptr getUnionSubFramesPath() const;
    // Mode 0 difference, 1 intersection, 2 exclusive-or, 3 union. Null when
    // nothing is left to make a frame of; the sub-frames are never changed.
    Ptr getCombinedSubFrames(qint64 mode);
    QList<double> getSubFrameImageIDArray(QList<double> ids = {}) const;
    // Exchanges fill and line colours of every leaf frame below, with undo.
    void swapFillStrokeColors();
    void setTaskFrame(bool task) { m_taskFrame = task; }
    bool isTaskFrame() const { return m_taskFrame; }
    // Mode 13 centres every sub-frame vertically on the point's y, mode 14
    // horizontally on its x; one undo group.
    void alignSubFrames(qint32 mode, const QPointF &center);
    // The centre of the only sub-frame, of all sub-frames' transformed
    // bounds, or of the frame's own bounds.
    QPointF getSubFrameBoundsCenter() const;
    // Copies the images the frame tree uses from another store into the
    // store of this frame's document.
    void updateSubFramesImages(const FrameImageStore *store);
    // Snapping of a moved edge or centre at posXY on one axis (isX: the x
    // axis) to this frame's edges and centre (snapFrame) or its centre only
    // (snapCenterFrame), or to those of the frames below. delta is the best
    // distance so far; a nearer candidate writes all the references.
    bool snapFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                   float &offsetXY) const;
    bool snapCenterFrame(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                         float &offsetXY) const;

    // Path editing.
    MyBezierPath *getFramePath() const { return m_framePath.get(); }
    MyBezierPath::Ptr getFramePathCopy() const;
    qint64 getFramePathElementsCount() const;
    // Whether a frame takes the path: not one of more elements than a
    // document reads back (MyBezierPath::kMaxElements), so that whatever is
    // saved opens again. A path refused is logged; the setters keep the
    // frame's path.
    static bool takesPath(const MyBezierPath *path);
    void setFramePath(const MyBezierPath *path);
    void setFramePathTransformed(const MyBezierPath *path);
    void resetFramePath();
    void updateFramePath();
    void updateFramePathUndo(const QString &actionName);
    bool isEditingActive() const;
    bool isCanEditing() const { return false; }
    bool deactivateEditing();
    qint64 getSelKnobCurve() const { return m_selKnobCurve; }
    bool convertCurvePtToPoint();
    bool insertCurvePtAt(qint64 type, const QPointF &point);
    bool deleteCurvePt();
    bool moveCurvePt(const QPointF &point, quint32 modifierFlags, bool withControls);
    bool moveLinePt(const QPointF &point, quint32 modifierFlags);
    void movePt(const QPointF &point, const QPointF &prev, quint32 modifierFlags);
    void moveRectPt(const QPointF &point, const QPointF &prev, quint32 modifierFlags);
    bool isUnderFirstPt(const QPointF &point) const;
    void framePathPtOperation(qint64 operation, const QPointF &point, quint32 modifierFlags);

    // Image content.
    qint64 getImageScaleMode() const;
    void setImageScaleMode(qint64 mode);
    double getImageIDEffective() const;
    void setImageID(double id);
    void setImageMaskID(double id);
    float getImageOpacity() const;
    void setImageOpacity(float opacity);
    float getImageTile() const;
    void setImageTile(float tile);
    qint64 getImageFlip() const;
    bool isAcceptImage1() const;
    bool isAcceptImage() const;
    bool isExistImage() const;
    bool isPresentImageID(double imageId) const;
    std::optional<QString> getImagePath() const;
    std::optional<QString> getImageCategory() const;
    std::optional<QString> getImageSubCategory() const;
    void setAttributesFromImage();
    // A https address goes the web way, any other string the file way;
    // other web schemes and paths that climb out of their folder are refused.
    void setImage(const QString &pathOrUrl, qint32 resetFlags);
    void setImagePath(const std::optional<QString> &path, qint32 resetFlags);
    void setImageUrl(const QString &url, qint32 resetFlags);
    void resetFrameByImage1(qint32 resetFlags);
    void resizeImageProportional();
    void loadImage_Finished();
    static inline const QString kLoadImageFinishedNotification = QStringLiteral("loadImageFinishedNotification");
    static constexpr qint64 kMaxDownloadBytes = 64LL * 1024 * 1024;

    // Drawing into the current graphics context.
    void draw(float zoom);
    void checkZoom(float zoom);
    bool setShadowOn(float zoom);
    void setShadowOff();
    void drawImage(float zoom);
    void drawFill(float zoom);
    void drawLine(float zoom);
    void drawDragBorder(float zoom);
    void drawGuide(bool transform, float zoom);
    // The outline of the frame (with subframes on the selection frame: of
    // each selected frame) in the knob colour, in design-item coordinates.
    void drawAroundGuide(bool subframes, float zoom);
    // The frame a drawing tool is making, in design-item coordinates.
    void drawTask(float zoom, quint32 modifierFlags);
    // Vertical text frames paint no text.
    void drawVerticalText(float zoom);
    // How many times the picture was rendered for the image cache.
    qint64 imageRenderCount() const { return m_imageRenderCount; }

private:
    qint64 selCurveElement() { return getSelCurveKnobIndex(); }
    void selectLastKnob();
    void swapOwnColors();
    void assignImageID(double id, const QString &actionKey);
    void assignImage(double id, qint32 resetFlags, const QString &actionKey);
    void restoreImage(double id, const PlistDictionary &attributes, const QString &actionKey);
    void registerImageUndo(double id, const PlistDictionary &attributes, const QString &actionKey);
    PlistDictionary imageAttributes() const;
    void renderImage();
    void requestImage(const QUrl &url, qint32 resetFlags);
    qint64 m_imageRenderCount = 0;
    bool m_imageRenderedForPrint = false; // the image cache was rendered for printing
    quint64 m_imageRequest = 0; // the latest image assignment; older downloads are dropped

public:

    // ---- Fill, line and shadow; position, size, rotation and flips; knobs ---
    // Style: opacities are percentages (the colour's alpha × 100). Setters
    // are undoable and reach the sub-frames; switching a fill, line or shadow
    // on takes the style last applied through the design item's selection.
    qint64 getFill() const;
    void setFill(qint64 fill);
    qint64 getFillType() const;
    void setFillType(qint64 type);
    const std::optional<MyColor> &getFrameFillColor1() const { return m_fillColor; }
    std::optional<MyColor> getFrameFillColor() const;
    void setFrameFillColor(const std::optional<MyColor> &color);
    QList<GradientColor> getFillGradient() const;
    void setFillGradient(const QList<GradientColor> &stops);
    float getFillOpacity1() const;
    float getFillOpacity() const;
    void setFillOpacity(float opacity);
    float getFillOpacityGradient1() const;
    float getFillOpacityGradient() const;
    void setFillOpacityGradient(float opacity);
    float getFillAngle() const;
    void setFillAngle(float angle);
    float getFillCenterX1() const { return m_fillCenterX; }
    float getFillCenterX() const;
    void setFillCenterX(float x);
    float getFillCenterY1() const { return m_fillCenterY; }
    float getFillCenterY() const;
    void setFillCenterY(float y);
    qint64 getLine() const;
    void setLine(qint64 line);
    qint64 getLinePattern() const;
    void setLinePattern(qint64 pattern);
    float getLineOpacity1() const;
    float getLineOpacity() const;
    void setLineOpacity(float opacity);
    qint64 getFrameShadow() const;
    void setFrameShadow(qint64 shadow);
    float getFrameShadowDistance1() const { return m_shadowDistance; }
    float getFrameShadowDistance() const;
    void setFrameShadowDistance(float distance);
    const std::optional<MyColor> &getFrameShadowColor1() const { return m_shadowColor; }
    std::optional<MyColor> getFrameShadowColor() const;
    void setFrameShadowColor(const std::optional<MyColor> &color);
    float getFrameShadowAngle1() const { return m_shadowAngle; }
    float getFrameShadowAngle() const;
    void setFrameShadowAngle(float angle);
    float getFrameShadowBlur1() const { return m_shadowBlur; }
    float getFrameShadowBlur() const;
    void setFrameShadowBlur(float blur);
    float getFrameShadowOpacity1() const;
    float getFrameShadowOpacity() const;
    void setFrameShadowOpacity(float opacity);
    // The undo step of a style change: puts back the whole style of the
    // frame and of its sub-frames exactly as it is now, and registers redo;
    // null where nothing would be registered.
    std::function<void()> styleUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &redo);
    // changeAttribute for a style value: store sets the own value, apply
    // redoes the change and passes it to the sub-frames; undone by
    // styleUndo where undoable.
    void changeStyle(const QString &actionKey, const std::function<void()> &store,
                     const std::function<void(BaseFrame &)> &apply, bool undoable = true);
    bool getDragMode() const { return m_isDragMode; }
    void setDragMode(bool on) { m_isDragMode = on; }

    // Geometry: the bounds of the untransformed path; the transforms are
    // rebuilt from them on every request (t acts first, then what is added).
    QRectF getFrameBounds() const;
    QPointF getPosition1() const { return getFrameBounds().topLeft(); }
    float getPositionX1() const { return float(getFrameBounds().x()); }
    float getPositionY1() const { return float(getFrameBounds().y()); }
    float getFrameWidth1() const { return float(getFrameBounds().width()); }
    float getFrameHeight1() const { return float(getFrameBounds().height()); }
    float getFrameWidth() const;
    float getFrameHeight() const;
    std::optional<QTransform> getTransformFlipH(std::optional<QTransform> t, bool withParent) const;
    std::optional<QTransform> getTransformFlipV(std::optional<QTransform> t, bool withParent) const;
    std::optional<QTransform> getTransformAngel(std::optional<QTransform> t, bool withParent) const;
    // The exact inverse of getTransformAngel (with the parents' rotations
    // when withParent), appended to t.
    std::optional<QTransform> getTransformAngelReverse(std::optional<QTransform> t, bool withParent) const;
    // The exact inverse of getTransform: maps drawn points back into the
    // untransformed path space.
    std::optional<QTransform> getTransformReverse(bool withParent) const;
    MyBezierPath::Ptr getFramePathTranformed1() const { return getFramePathTransformed(false); }
    QRectF getFrameBoundsTranformed(bool withParent) const;
    QRectF getFrameBoundsTranformed1() const { return getFrameBoundsTranformed(false); }
    // The point mapped by the rotations only (their inverse with reverse).
    QPointF getPointTransformed(const QPointF &point, bool withParent, bool reverse) const;
    float getRotation() const;
    float getSumRotation() const;
    void addRotation1(float delta);
    void setRotation1Undo(float angle);
    void setRotation(float angle);
    void addRotation(float delta);
    // The rotate tool's step: a0 the pointer's direction at mouse-down, ap
    // at the previous drag event, ac now (degrees); flags are ModifierFlags.
    void addToolRotation(float a0, float ap, float ac, quint32 modifierFlags);
    static void resetToolRotationBase();
    // The rotate tool's press: a stepped turn snaps from the angle the frame
    // (the only sub-frame of a selection of one) has now.
    void beginToolRotation() const;
    void setRotationCenter(const std::optional<QPointF> &center);
    float getRotationDiscrete() const;
    void setRotationDiscrete(float step);
    bool isRotationDiscrete() const;
    void setIsRotationDiscrete(bool on);
    bool isFixAspectRatio() const;
    void setFixAspectRatio(bool on);
    bool isResizable() const;
    void setResizable(bool on);
    bool isDeleted() const;
    void setDeleted(bool on);
    float getFlipH() const;
    float getFlipV() const;
    void setFlipH(float flip);
    void setFlipV(float flip);
    void move(float dx, float dy);
    void moveBy(float dx, float dy);
    void moveTo(float x, float y);
    void moveByCenter(const QPointF &center);
    void moveByCenterUndo(const QPointF &center);
    void movePositionX(float dx);
    void movePositionY(float dy);
    void setPositionX(float x);
    void setPositionY(float y);
    // Scales the path about the coordinate origin, then puts its bounds
    // origin on target; invalidates what depends on the path.
    void scalePathTo(float sx, float sy, const QPointF &target);
    // The undo step of a scale or shape change: puts back the paths and
    // shape parameters of the frame and of its sub-frames exactly as they are
    // now, and registers redo; null where nothing would be registered.
    std::function<void()> geometryUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &redo);
    void resize(const QRectF &oldRect, const QRectF &newRect);
    void scale(float originX, float originY, float sx, float sy, bool sub);
    void scaleFrame(float originX, float originY, float sx, float sy);
    void resizeFrame(float width, float height);
    void scaleFrameWidth(float s, float originX);
    void scaleFrameHeight(float s, float originY);
    void setFrameWidth(float width);
    void setFrameHeight(float height);
    // Registers nothing but its own name: gives an undo group its name.
    void emptyUndo(const QString &actionKey);
    // Registers call as this frame's undo step under the action name (the
    // current one for an empty key); nothing without an undo manager or
    // while registration is off.
    void registerFrameUndo(const QString &actionKey, const std::function<void(BaseFrame &)> &call);
    void applyTransformToSubFrameUndo();
    // Both own flip values at once, undoably (the current action name).
    void setFlipsUndo(float flipH, float flipV);
    void applyTransformToSubFrame();
    void applyParentTransform();
    void addParentRotation();
    // Shape parameters of rounded rectangles and stars; out-of-range values
    // are clamped when the path is rebuilt.
    float getShapeRoundCoef() const;
    void setShapeRoundCoef(float value);
    float getShapeFirstCurve() const;
    void setShapeFirstCurve(float value);
    float getShapeSecondCurve() const;
    void setShapeSecondCurve(float value);
    float getShapeInner() const;
    void setShapeInner(float value);
    float getShapePeaks() const;
    void setShapePeaks(float value);
    float getShapeEvenCoef() const;
    void setShapeEvenCoef(float value);
    float getShapeOddCoef() const;
    void setShapeOddCoef(float value);
    void setShapeFramePath();
    float shapeParameter(int index) const;
    void setShapeParameter(int index, float value, const QString &actionKey);
    // A barcode frame of the QR Code symbology.
    bool isQRCodeFrame() const;

    // Knobs: positions in the untransformed path space; kinds as knobItem.
    const QList<std::shared_ptr<knobItem>> &getKnobs();
    QList<std::shared_ptr<knobItem>> makeKnobs() const;
    static QList<std::shared_ptr<knobItem>> makeRectKnob(const QRectF &rect);
    QList<std::shared_ptr<knobItem>> makeFrameRectKnob() const { return makeRectKnob(getFrameBounds()); }
    QList<std::shared_ptr<knobItem>> makeBarcodeKnob() const { return makeFrameRectKnob(); }
    QList<std::shared_ptr<knobItem>> makeLineKnob() const;
    QList<std::shared_ptr<knobItem>> makeBezierKnob() const;
    // The link knobs of a text frame: the previous link (kind 8) and the
    // over-fill knob (kind 9), after the box handles.
    QList<std::shared_ptr<knobItem>> makeTextLinkKnob() const;
    void setDrawBoundKnobs(bool on) { m_isDrawBoundKnobs = on; }
    bool isDrawBoundKnobs() const { return m_isDrawBoundKnobs; }
    void setSelKnob(qint64 index, qint64 curveKnob, bool isRotate);
    qint64 getSelKnob(qint64 *curveKnob = nullptr, bool *isRotate = nullptr);
    void setSelKobToLast();
    bool isCurveKnob(qint64 index);
    bool isLinkKnob(qint64 index);
    qint64 getSelKnobOfType(qint64 index);
    qint64 getFirstCurveKnobIndex();
    qint64 getSelCurveKnobIndex();
    QPointF getKnobPointTransformed(qint64 index, bool withParent);
    bool isDrawKnobControlLine(qint64 index);
    void drawKnobs(float zoom) { drawKnobsSel(zoom, true); }
    void drawKnobsSel(float zoom, bool selKnob);
    void drawTextOverFillKnobs(float zoom);
    void applyFrameTransformToGraph() const;
    void restoreFrameTransformToGraph() const;
    qint64 knobFromPoint(const QPointF &point, qint64 *curveIndex, bool *isRotate, bool saveKnob, float zoom);
    // Null where no cursor applies.
    std::optional<QCursor> getKnobCursor(qint64 index, qint64 curveIndex, bool isRotate);
    // The cursor image's name (in the resource folder "Cursors") and hot
    // spot for a knob; an empty name for the pointing hand; null for none.
    std::optional<QString> getKnobCursorImage(qint64 index, bool isRotate, int *hotSpot);
    // The frame whose knobs answer: the selection's only member, the frame
    // itself, or null for a selection of nothing.
    BaseFrame *knobFrame();
    knobItem *knobAt(qint64 index);

    // ---- Barcode frames -----------------------------------------------------
    // New parameters (the barcode defaults) of a symbology; a QR Code frame
    // becomes a resizable square, any other symbology fixes the frame at
    // the symbol's size. Symbology 0 only gives the parameters.
    void makeBarcodeFrame(qint64 symbology);
    // A barcode frame takes a copy of the parameters (none for null) and
    // refits itself; every frame is marked changed, and the parameters go on
    // to the sub-frames at every depth. One undo step brings back what every
    // barcode frame reached had before.
    void applyBarInfo(const TBarInfo *info);
    // Refits the frame path to the parameters, keeping its origin: a square
    // of the current width for a QR Code, the symbol's rectangle otherwise.
    void updateBarcodeFrameBound();
    // The parameters' symbology; 0 without parameters.
    qint64 getBarcodeType() const;

private:
    template <class T>
    T effectiveValue(T (BaseFrame::*getter)() const, T own, RecurseCompare type, T mixed) const;
    // The undo pattern around a change of one attribute: registers inverse
    // (or opens a group on the selection frame), then store() sets the own
    // value, pass reaches the sub-frames, and the group closes.
    void changeAttribute(const QString &actionKey, const std::function<void()> &inverse,
                         const std::function<void()> &store, const std::function<void(BaseFrame &)> &pass,
                         bool raiseChanged);
    std::function<void()> inverseCall(const std::function<void(BaseFrame &)> &call);
    // Runs call with undo registration switched off: what it changes is
    // undone by a step registered around it.
    void withoutUndoRegistration(const std::function<void()> &call);
    // What puts one frame's value back as it was when it was made; null
    // where the frame holds no such value.
    using Restore = std::function<void(BaseFrame &)>;
    // The undo step of a change that reaches the sub-frames: remember is
    // asked, on this frame and on its sub-frames at every depth, for what puts
    // that frame's present value back; undoing runs every answer, so each
    // member gets its own value back, then registers redo. Null on the
    // selection frame and where nothing would be registered.
    std::function<void()> subtreeUndo(const QString &actionKey,
                                      const std::function<Restore(const BaseFrame &)> &remember,
                                      const std::function<void(BaseFrame &)> &redo);
    // subtreeUndo for one stored field; touch (when given) marks each frame
    // whose field it puts back.
    template <class T>
    std::function<void()> fieldUndo(const QString &actionKey, T BaseFrame::*field,
                                    const std::function<void(BaseFrame &)> &redo, void (*touch)(BaseFrame &) = nullptr)
    {
        return subtreeUndo(
            actionKey,
            [field, touch](const BaseFrame &frame) -> Restore {
                return [field, touch, value = frame.*field](BaseFrame &f) {
                    f.*field = value;
                    if (touch)
                        touch(f);
                };
            },
            redo);
    }
    // Marks for what fieldUndo puts back: the frame changed; its picture
    // changed too (to be drawn again).
    static void markChanged(BaseFrame &frame);
    static void markImageChanged(BaseFrame &frame);
    static QString undoName(const QString &key);
    BaseFrame *firstFrameWhere(const std::function<bool(const BaseFrame &)> &test);
    bool anyFrameWhere(const std::function<bool(const BaseFrame &)> &test) const;
    void collectFrames(const std::function<bool(const BaseFrame &)> &test, QList<BaseFrame *> &out);
    void copyFieldsTo(BaseFrame &copy) const;
    void writeProperties(PlistDictionary &dict) const;
    void writeTextProperties(PlistDictionary &dict) const;
    static Ptr readProperties(const PlistDictionary &dict, int depth);
    void readTextProperties(const PlistDictionary &dict, qint64 version);

    // ---- Identity -----------------------------------------------------------
    double m_ID = 0;
    double m_linkID = 0;
    QString m_objName;
    std::optional<PlistDictionary> m_attributes;

    // ---- Parents and sub-frames -----------------------------------------------
    BaseFrame *m_parentFrame = nullptr; // back reference
    QList<Ptr> m_sub_frames;            // owned

    // ---- Kind, roles, layers, flags -------------------------------------------
    qint32 m_frameType = 0;
    bool m_framePinned = false;
    qint64 m_textType = 0;
    qint64 m_imageType = 0;
    double m_layerID = 0;
    double m_drawLayerID = 0;
    mutable qint64 m_recurseLevel = 0;
    bool m_isEditingPath = false;
    bool m_isLocked = false;
    bool m_isResizable = true;
    bool m_isTemplate = false;
    bool m_isVisible = true;
    bool m_isDeleted = true; // deletable
    bool m_isChanged = false;
    bool m_isContentChanged = false;
    bool m_flipTransform = true;
    bool m_rotateTransform = true;

    // ---- Geometry -----------------------------------------------------------
    MyBezierPath::Ptr m_framePath; // owned
    bool m_fixAspectRatio = false;
    float m_angle = 0;
    float m_flipH = 100;
    float m_flipV = 100;
    float m_angleDiscrete = 5;
    bool m_isAngleDiscrete = true;
    float m_shapeRoundCoef = 0.3f;
    float m_shapeFirstCurve = 1.0f;
    float m_shapeSecondCurve = 1.0f;
    float m_shapeInner = 0.5f;
    float m_shapePeaks = 5.0f;
    float m_shapeEvenCoef = 0;
    float m_shapeOddCoef = 0;
    std::optional<QPointF> m_rotationCenter; // set by the caller while it turns the frame

    // ---- Fill ---------------------------------------------------------------
    qint64 m_fill = 1;
    qint64 m_fillType = 0;
    std::optional<MyColor> m_fillColor;
    QList<GradientColor> m_fillGradient;
    float m_fillAngle = 0;
    float m_fillCenterX = 0;
    float m_fillCenterY = 0;

    // ---- Line ---------------------------------------------------------------
    qint64 m_line = 0;
    float m_lineWidth = 1.0f;
    qint64 m_linePattern = 0;
    std::optional<MyColor> m_lineColor;

    // ---- Shadow -------------------------------------------------------------
    qint64 m_shadow = 0;
    float m_shadowDistance = 10.0f;
    float m_shadowAngle = 125.0f;
    float m_shadowBlur = 10.0f;
    std::optional<MyColor> m_shadowColor;

    // ---- Image --------------------------------------------------------------
    qint64 m_imageScaleMode = 2;
    double m_imageID = 0;
    double m_imageMaskID = 0;
    float m_imageOpacity = 100.0f; // percent
    float m_imageTile = 0.5f;

    // ---- Text ---------------------------------------------------------------
    std::shared_ptr<BaseFrameTextView> m_textView; // owned
    qint64 m_textWrapMargin = 1;
    qint64 m_textWrap = 0;
    qint64 m_textRunaroundMode = 0;
    float m_textWrapExtraSpace = 0;
    bool m_textOverFill = false;
    std::optional<QList<double>> m_textLinkedFramesID; // pending chain, identifiers in chain order
    GlyphRange m_glyphRange;
    float m_textAngle = 0;
    qint64 m_textFlip = 0;
    QByteArray m_textArchive; // the stored text until the text objects hold it
    // The text last written and its archive; archiving costs more than
    // comparing.
    mutable std::shared_ptr<const std::pair<AttributedString, QByteArray>> m_writtenText;

    // ---- Barcode and Power Text -----------------------------------------------
    std::shared_ptr<TBarInfo> m_bi;            // owned
    std::optional<PlistDictionary> m_biStored; // "BR" as read while no barcode library reads it
    std::shared_ptr<GlyphInfo> m_gi;           // owned
    std::optional<PlistDictionary> m_giStored; // "GY" as read until the glyph style reads it

    // ---- Knobs and editing state ----------------------------------------------
    QList<std::shared_ptr<knobItem>> m_knobs; // owned
    qint64 m_selKnob = kNone;
    qint64 m_selKnobCurve = kNone;
    bool m_selKnobRotate = false;
    bool m_isDrawBoundKnobs = true;
    bool m_selected = false;
    bool m_drawGuide = false;
    QPointF m_firstPt;
    bool m_taskFrame = false;
    bool m_isDragMode = false;
    bool m_shadowActive = false;

    // ---- Drawing caches -------------------------------------------------------
    bool m_isFramePathChanged = false;
    bool m_isImageInvalid = false;
    bool m_isPowerTextInvalid = true;
    QPointF m_powerTextScale;
    std::shared_ptr<MyImage> m_Image; // owned
    std::shared_ptr<const PowerTextPictureKey> m_powerTextKey; // what m_Image was drawn from
    std::shared_ptr<PowerTextPictureKey> m_powerTextShown; // the picture for a screen, at its resolution
    std::unique_ptr<DrawnPictureCopy> m_powerTextCopy; // the picture as last drawn into an image that shows it smaller
    qint64 m_powerTextRenderCount = 0;
    bool m_isPrinting = false;
    float m_lastZoom = 0;

    // ---- Design item ----------------------------------------------------------
    FrameHost *m_parent = nullptr; // back reference
    qint64 m_arrayIndex = kNone;
    bool m_textUpdate = true;
    qint64 m_textPosition = kNone;

    // Power Text
    // A Power Text frame (type 10) shows one line of its text as glyph
    // outlines stretched to the frame, optionally warped, stroked and filled
    // with its glyph style (glyphInfo()). Its size follows the text: the
    // stretch factors (powerTextScale()) are frame size / natural size.
public:
    // Gives a new Power Text frame the default style, its text at 50 points
    // and the natural size of that text.
    void makePowerTextFrame();
    // The style, text and effect setters are undoable and reach the
    // sub-frames; the getters answer the first sub-frame's value, else a
    // copy of the frame's own (null, a null text or kNone without one).
    void setGlyphInfo(const GlyphInfo *info);
    std::shared_ptr<GlyphInfo> getGlyphInfo() const;
    void setGlyphInfoText(const QString &text);
    QString getGlyphInfoText() const;
    void setGlyphInfoTextEffect(qint64 effect);
    qint64 getGlyphInfoTextEffect() const;

    // The size of the text's outline at its fonts' own size; (0, 0) when it has none.
    QSizeF powerTextSize();
    // Computes the stretch factors when forced or not yet known (1, 1 when
    // they cannot be computed).
    void recalkPowerTextScale(bool force);
    // Natural size × stretch factors, at least kMinPowerTextSize each way.
    void resizePowerTextFrameBound();
    // Stretch factors back to 1 (and with setFont the first font at 50
    // points), then the frame fitted to its text.
    void resetPowerTextFrameBound(bool setFont);
    static constexpr double kMinPowerTextSize = 10.0;
    // A Power Text is a headline of a few words: only its first this many
    // characters are drawn and measured (the text itself is kept whole).
    static constexpr int kMaxPowerTextCharacters = 300;
    static constexpr double kPowerTextResetFontSize = 50.0;

    // The frame's text with its fonts: its text storage, the same one the
    // text attribute changers work on.
    std::shared_ptr<AttributedString> powerTextStorage();
    void setPowerTextStorage(const AttributedString &text);
    // The text's outline with the first glyph's baseline at start, y up
    // within each glyph; ascender is the last glyph's font ascender.
    MyBezierPath::Ptr powerTextOutline(const QPointF &start, double *ascender = nullptr);
    // The outline stretched to the frame bounds and warped by the effect, in
    // frame coordinates; null when there is nothing to draw.
    MyBezierPath::Ptr powerTextFrameOutline();

    // Drawing into the current graphics context. drawPowerText draws the
    // offscreen image into the frame (for printing and offscreen images four
    // times the outline's size, for a screen at its resolution; an offscreen
    // image the screen's picture has the pixels for takes that), rebuilding
    // it first when it was invalidated or its style, text, bounds, veil or
    // scale changed; a view that may fill in later has a screen's picture
    // made on a worker thread and shows it once it has arrived. The other
    // two stroke and fill an outline with the glyph style.
    void drawPowerText(float zoom);
    void renderPowerText();
    void drawPowerFill(const MyBezierPath &path) const;
    void drawPowerLine(const MyBezierPath &path, float zoom) const;
    const std::shared_ptr<MyImage> &powerTextImage() const { return m_Image; }
    // How many times the Power Text picture was rendered.
    qint64 powerTextRenderCount() const { return m_powerTextRenderCount; }

private:
    // One flip axis: the stored field, its public setter (for undo and the
    // sub-frames) and the action name.
    void setFlip(float BaseFrame::*field, void (BaseFrame::*setter)(float), const QString &actionName, float flip);
    bool hasPowerText() const { return m_frameType == PowerText && m_gi; }
    // The picture a screen shows now: null while it is being made and nothing
    // stands in for it.
    std::shared_ptr<MyImage> shownPowerTextPicture(const GraphicsContext &context, const QRectF &frame,
                                                   const AttributedString &text, bool veiled);
    // The screen's picture when it was made from what the frame shows now
    // and has at least the pixels the offscreen image of the context needs;
    // else null.
    std::shared_ptr<MyImage> screenPictureServing(const GraphicsContext *context, const QRectF &frame,
                                                  const AttributedString &text, bool veiled) const;
    void setPowerTextFrameRect(const QRectF &rect);
    void passPowerTextChange(const QString &actionKey, bool registers, const std::function<void()> &inverse,
                             const std::function<void()> &store, const std::function<void(BaseFrame &)> &pass);

    std::shared_ptr<AttributedString> m_powerTextStorage; // only for a frame without text objects

    // ---- cached barcode symbol
    std::shared_ptr<class BarcodeFrameCache> m_barcodeCache; // made on the first draw
};

// ---- Template members ---------------------------------------------------------

namespace FrameCompare {
bool equal(qint32 a, qint32 b, BaseFrame::RecurseCompare type);
bool equal(qint64 a, qint64 b, BaseFrame::RecurseCompare type);
bool equal(float a, float b, BaseFrame::RecurseCompare type);
bool equal(double a, double b, BaseFrame::RecurseCompare type);
bool equal(bool a, bool b, BaseFrame::RecurseCompare type);
bool equal(const QString &a, const QString &b, BaseFrame::RecurseCompare type);
bool equal(const std::optional<MyColor> &a, const std::optional<MyColor> &b, BaseFrame::RecurseCompare type);
bool equal(const MyColor &a, const MyColor &b, BaseFrame::RecurseCompare type);
} // namespace FrameCompare

template <class T>
int BaseFrame::getRecurseData(T (BaseFrame::*getter)() const, T &data, RecurseCompare type) const
{
    if (m_recurseLevel < 1 || m_sub_frames.isEmpty())
        return 0;
    bool differ = false;
    std::optional<T> first;
    for (const Ptr &sub : m_sub_frames) {
        sub->m_recurseLevel = m_recurseLevel - 1;
        data = ((*sub).*getter)();
        if (!first)
            first = data;
        else if (!FrameCompare::equal(*first, data, type))
            differ = true;
    }
    m_recurseLevel = 0;
    return differ ? 1 : 0;
}

template <class T>
T BaseFrame::effectiveValue(T (BaseFrame::*getter)() const, T own, RecurseCompare type, T mixed) const
{
    T data = own;
    m_recurseLevel = kRecurseLevel;
    return getRecurseData(getter, data, type) == 1 ? mixed : data;
}
