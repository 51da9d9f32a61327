#pragma once

#include "BaseFrame.h"
#include "CanvasView.h"
#include "DesignElement.h"
#include "DesignElementOwner.h"
#include "FrameHost.h"
#include "FramesAbove.h"
#include "LayerItem.h"
#include "ListButtonState.h"
#include "PrintedDesignItem.h"
#include "Properties.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <limits>
#include <memory>
#include <optional>

class AttributedString;
class DesignItemOwner;
class Grid;
class Guide;
class ImageCache;
class MyImage;
class QPainterPath;
class OnlyImage;
class ZoomFactor;

// One printable piece of a document: the design drawn on one label shape.
// It owns its label shape, every frame of every layer in one z-ordered list,
// the layers (index 0 is "Background"), the selection frame whose sub-frames
// are the selected frames, the zoom state, the ruler guides and the view
// states. Frames reach it as their FrameHost; it reaches its document
// content through DesignItemOwner.
//
// Design items are held by std::shared_ptr: make them with init() or
// initWithProperties().
class DesignItem : public Properties,
                   public FrameHost,
                   public DesignElementOwner,
                   public PrintedDesignItem,
                   public std::enable_shared_from_this<DesignItem> {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("DesignItem");

    using Ptr = std::shared_ptr<DesignItem>;

    // "No remembered position" for the array indexes.
    static constexpr qint64 kNoIndex = std::numeric_limits<qint64>::max();
    // The frame type of the selection frame.
    static constexpr qint32 kSelectionFrameType = 13;
    // Control-refresh bits sent to the document content.
    static constexpr qint32 kRefreshLayerSelected = 0x10;
    static constexpr qint32 kRefreshLayerList = 0x20;
    static constexpr qint32 kRefreshHiddenFrames = 0x100000;

    // Every field at its default, a new identifier; no layers, no frames,
    // no selection frame. Use the factories.
    DesignItem();
    ~DesignItem() override;
    DesignItem(const DesignItem &) = delete;
    DesignItem &operator=(const DesignItem &) = delete;

    // ---- Construction and identity -------------------------------------------
    // A new design item: the selection frame, zoom state, guides and the
    // layers "Background" (selected, visible), "Layer1".."Layer3" (hidden).
    static Ptr init();
    void initEmpty();
    // Creates layer 0 "Background", or dresses the existing layer 0 as it.
    void initBackgroundLayer();
    void setID(double id) { m_ID = id; }
    double getID() const { return m_ID; }
    double setNewID();
    void setParent(DesignItemOwner *parent) { m_parent = parent; }
    DesignItemOwner *getParent() const { return m_parent; }
    DesignItem *curDesignItem() { return this; }
    DesignItemOwner *curDocElement() const { return m_parent; }
    qint64 getArrayIndex() const { return m_arrayIndex; }
    void setArrayIndex(qint64 index) { m_arrayIndex = index; }
    // Remembers the item's index in its parent's list (kNoIndex without one).
    void saveArrayIndex();
    // The index in the parent's list; -1 without a parent.
    qint64 getIndexFromParentArray() const;
    OnlyTextClosedButtonState *getBtn() const { return m_btn.get(); }
    void setBtn(std::unique_ptr<OnlyTextClosedButtonState> button) { m_btn = std::move(button); }
    bool isSelected() const;
    void setSelected(bool selected);
    // Asks the parent to make this the selected design item.
    void setSelectedParent(bool selected);
    void setAssignLayerIDWhenAddFrame(bool on) { m_assignLayerIDWhenAddFrame = on; }
    bool isAssignLayerIDWhenAddFrame() const { return m_assignLayerIDWhenAddFrame; }
    bool isDelete() const { return m_isDelete; }
    void setDelete(bool deleted) { m_isDelete = deleted; }

    // ---- Parts ------------------------------------------------------------------
    DesignElement *getDesignElement() const { return m_designElement.get(); }
    // Keeps a copy of the shape with zero margins, owned by this item and
    // printing it; marks the item dirty.
    void setDesignElement(const DesignElement &shape);
    const QList<BaseFrame::Ptr> &getFramesArray() const { return m_framesArray; }
    // Every frame (and sub-frame) showing that image drops the picture it
    // rendered from the old pixels.
    void setInvalidImageID(double imageId);
    qint64 getFramesArrayCount() const { return m_framesArray.size(); }
    ZoomFactor *getZoomFactor() const { return m_zoomFactor.get(); }
    Guide *getGuide() const { return m_guide.get(); }
    Grid *getGrid() const { return m_grid.get(); }
    QPointF getRulerZerro() const { return m_rulerZerro; }
    void setRulerZerro(const QPointF &origin) { m_rulerZerro = origin; }
    QPointF getScrollPosition() const { return m_scrollPosition; }
    void setScrollPosition(const QPointF &position) { m_scrollPosition = position; }
    QString getUnits() const { return m_units; }
    qint64 getPasteCount() const { return m_pasteCount; }
    qint32 getTextType() const { return m_textType; }
    void setTextType(qint32 type) { m_textType = type; }

    // ---- Dirty state, undo ---------------------------------------------------
    bool isDirty() const { return m_dirty; }
    // No effect while a dirty bracket is open.
    void setDirty(bool dirty);
    // A bracket inside which nothing counts as a change; nests.
    void saveDirty();
    void restoreDirty();
    // The parent's undo manager; null without a parent.
    UndoManager *undoManager() const override;
    // Nested undo groups: only the outermost level opens and closes a group
    // on the undo manager. force closes it at once, whatever the depth.
    void beginUndoGroup();
    void endUndoGroup(bool force = false);
    qint64 undoGroupDepth() const { return m_beginUndoGroup; }
    // An undo step that does nothing but carries the action name of key.
    void emptyUndo(const QString &key);

    // ---- Display states --------------------------------------------------------
    qint64 setLayerVisibleState(qint64 state);
    qint64 getLayerVisibleState() const { return m_layerVisibleState; }
    void applyLayerVisibleState();
    qint64 setLayerMaskState(qint64 state);
    qint64 getLayerMaskState() const { return m_layerMaskState; }
    qint64 setViewMaskState(qint64 state);
    qint64 getViewMaskState() const { return m_viewMaskState; }
    qint64 setViewOutlineMargin(qint64 margin);
    qint64 getViewOutlineMargin() const { return m_viewOutlineMargin; }
    qint64 getRotateStateDesignElement() const;
    void setRotateStateDesignElement(qint64 state);
    bool canRotateDesignElement() const;
    void autoRotateDesignElement();

    // ---- Protection flags (each gives the previous value) -----------------------
    bool setTemplateFramesNotToDelete(bool on);
    bool setHiddenFramesNotToSelect(bool on);
    bool setBackgroundLayerFramesAlwaysVisible(bool on);
    bool isTemplateFramesNotToDelete() const { return m_templateFramesNotToDeleted; }
    bool isHiddenFramesNotToSelect() const { return m_hiddenFramesNotToSelect; }
    bool isBackgroundLayerFramesAlwaysVisible() const { return m_backgroundLayerFramesAlwaysVisible; }

    // ---- Persistence -----------------------------------------------------------
    // Writing changes nothing: the document content marks the item clean
    // (setDirty(false)) once the write succeeded.
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null when properties is not a dictionary. A filter with
    // "layer_indexes" keeps only the frames of those layers and receives
    // their identifiers under "layer_ids".
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);
    // The frames reading the stored item makes (BaseFrame::framesInList),
    // counted only until past most.
    static qint64 framesInProperties(const PlistValue &properties, qint64 most);
    void setNilValueForKey(const QString &) {}

    // ---- Layers: lookups ---------------------------------------------------------
    const QList<LayerItem::Ptr> &getLayersArray() const { return m_layersArray; }
    qint64 getLayersArrayCount() const { return m_layersArray.size(); }
    LayerItem *getLayerByIndex(qint64 index) const;
    LayerItem *getLayerByID(double layerId) const;
    qint64 getLayerIndexByID(double layerId) const;
    LayerItem *getLayerByBtn(const ListButtonState *button) const;
    LayerItem *getSelectedLayer() const;
    qint64 getSelectedLayerIndex() const;
    double getSelectedLayerID() const;
    OnlyTextEditButtonState *getSelectedLayerBtn() const;
    LayerItem *getSelectedLayer2(const ListButtonState *button) const;
    LayerItem *getLastSelectedLayer() const;
    double getLastSelectedLayerID() const { return m_lastSelectedLayerID; }
    bool isLayerVisible(double layerId) const override;
    bool isSelectedBackgroundLayer() const;
    QString getLayoutName() const;
    void setLayoutName(const QString &name) { m_layoutName = name; }
    void setParent2Layers();

    // ---- Layers: selection -------------------------------------------------------
    LayerItem *setSelectedLayer(LayerItem *layer);
    LayerItem *setSelectedLayerByIndex(qint64 index);
    LayerItem *setSelectedLayerByBtn(const ListButtonState *button);
    LayerItem *selectLayerByIndex(qint64 index);
    LayerItem *selectLayerByID(double layerId);
    LayerItem *setSelectedNextLayer();
    LayerItem *setSelectedPrevLayer();

    // ---- Layers: adding and removing --------------------------------------------
    LayerItem *addLayer(const LayerItem::Ptr &layer);
    LayerItem *addLayerBtn(std::unique_ptr<OnlyTextEditButtonState> button);
    LayerItem *addLayerName(const QString &name, bool visible);
    LayerItem *addSelectedLayer(const LayerItem::Ptr &layer);
    LayerItem *addSelectedLayerName2(const QString &name, bool visible);
    LayerItem *addLayersFrom(const DesignItem &source, bool loadBackgroundLayer);
    LayerItem *addLayerFrom(const LayerItem &source);
    void removeLayer(LayerItem *layer);
    void removeSelectedLayer();
    void removeLayers();
    void removeVisibleLayers();
    // Undoable; nothing leaves an empty list.
    void setLayersArray(const std::optional<QList<LayerItem::Ptr>> &layers);
    void layerOrderChanged();

    // ---- Layers: visibility ------------------------------------------------------
    void setLayerVisibleByIndex(qint64 index, bool state);
    void setVisibleLayerByID(double layerId, bool visible);
    void layerVisibilityChanged();
    double selectBackgroundLayer(bool hideOthers);
    double unselectBackgroundLayer();
    bool setVisibleBackgroundLayer(bool visible);
    void setVisibleAllLayers(bool visible, bool background);
    void activateLayerByIndex(qint64 index);
    void setVisibleOnlySelectedLayer(bool keepBackground);
    void LayerEditNameDone(const LayerItem *layer);
    // The view and layer states, saved and put back (template previews).
    void saveDIState(bool isolate);
    void restoreDIState();
    const std::optional<PlistDictionary> &getSavedParameters() const { return m_savedParameters; }

    // ---- Frames and selection (the least the layers and loading need) --------------
    // The frames with that layer identifier, in list order.
    QList<BaseFrame::Ptr> getLayerFrames(double layerId) const;
    // In drawing order: every layer (all), or the drawn ones.
    QList<BaseFrame::Ptr> getLayersFrames(bool all) const;
    // Whether the frames of the layer at the index are drawn: the layer is
    // visible, or it is layer 0 and its frames always count as visible.
    bool isLayerDrawn(qsizetype index) const;
    void setParent2Frames();
    // Re-establishes the links between linked text frames after reading.
    void restoreLinkedTextFrames();
    bool isFrameSelected(const BaseFrame *frame) const;
    QList<BaseFrame::Ptr> getSelectedFrames() const;
    // Undoable ("Select Frames" / "Unselect Frames"); nothing for all.
    void addSelectedFrames(const QList<BaseFrame::Ptr> &frames);
    bool unselectSelectedFrames(const std::optional<QList<BaseFrame::Ptr>> &frames);
    // Preview cache flags: bleeds 0 marks both previews, any other width the
    // bleeds preview only. No effect inside a dirty bracket.
    void setPreviewImageDirty(bool dirty, float bleeds);
    bool getPreviewImageDirty(float bleeds) const;
    // Sizes the canvas around the label with its margins (at least the
    // visible area) and scrolls it to the anchor (see resize); nothing
    // without a canvas.
    void resizeWorkViewBound(bool force, qint64 center);

    // ---- Frame list, z-order and backgrounds --------------------------------------------
    // Positions and z-order moves answer kNoIndex for "none". Ways: 2 to the
    // front, 1 one step forward, -1 one step backward, -2 to the back; the
    // side offset counts frames of the layer that stay beyond the moved one.
    BaseFrame::Ptr getFrame(qint64 index) const;
    // Searches sub-frames too.
    BaseFrame *getFrameByID(double id) const;
    // Every frame of that name, sub-frames before the frame that holds them.
    QList<BaseFrame *> getFramesByName(const QString &name) const;
    QList<BaseFrame::Ptr> getSelectedLayerFrames() const;
    // Hidden frames of the selected layer (and of layer 0 withBackground);
    // empty while the selected layer is hidden.
    QList<BaseFrame::Ptr> getHiddenSelectedLayerFrames(bool withBackground) const;
    QList<BaseFrame::Ptr> getHiddenVisibleLayerFrames(bool withBackground) const;
    QStringList getHiddenSelectedLayerFramesName() const;
    // A frame of the type styled like the selection; too small a path gives
    // a 100 x 50 rectangle for text, barcode and group types and null for
    // the rest. The frame is not added.
    BaseFrame::Ptr createFrameByType(const MyBezierPath *path, qint32 frameType, qint64 barcodeType) const;
    // Frames with a saved array index go back there (lowest index first);
    // the others are appended. No undo.
    void addFrame(const BaseFrame::Ptr &frame);
    void addFrames(const QList<BaseFrame::Ptr> &frames);
    // Into the selected layer at the index (appended when out of range).
    void insertFrame(const BaseFrame::Ptr &frame, qint64 index);
    // Each frame keeps its list position as its saved array index. No undo.
    void removeFrame(const BaseFrame::Ptr &frame);
    void removeFrames(const QList<BaseFrame::Ptr> &frames);
    // The same, undoable as "Remove Frames".
    void addFramesUndo(const QList<BaseFrame::Ptr> &frames);
    void removeFramesUndo(const QList<BaseFrame::Ptr> &frames);
    qint64 getFrameLayerIndex(const BaseFrame *frame) const;
    qint64 layerIndexToFrameIndex(qint64 layerIndex, double layerId) const;
    qint64 frameIndexToLayerIndex(qint64 index) const;
    qint64 getLastFrameIndex(const BaseFrame *frame, qint64 way, qint64 sideOffset) const;
    qint64 getNextFrameIndex(const BaseFrame *frame, qint64 way, qint64 sideOffset) const;
    // The frame's new list position.
    qint64 shiftFrame(const BaseFrame::Ptr &frame, qint64 way, qint64 sideOffset);
    qint64 moveFrame(const BaseFrame::Ptr &frame, qint64 layerIndex);
    // Background frames of layer 0 by type: 0 background, 1 dark layer,
    // 2 light layer (by image category), 4 any other frame of layer 0.
    BaseFrame::Ptr getBackgroundFramesByType(qint64 type) const;
    qint64 getBackgroundFramesCount() const;
    bool isFrameBackgroundVisible(qint64 type) const;
    std::optional<QString> getFrameBackgroundImagePath(qint64 type) const;
    std::optional<QString> getFrameBackgroundImageSubCategory(qint64 type) const;
    // The highest selected type of 0..2; -1 when none.
    qint64 getSelectedFrameBackgroundType() const;
    BaseFrame::Ptr selectBackgroundFrame(qint64 type, const QString &imagePath);
    BaseFrame::Ptr setFrameBackground(const QString &imagePath, qint64 type);
    void resizeFrameBackground(BaseFrame *frame);
    BaseFrame::Ptr setFrameBackgroundVisible(bool visible, qint64 type);
    // Path unions and differences of the frames (hidden ones left out while
    // hidden frames cannot be selected).
    MyBezierPath::Ptr getDiffPathForTextFrame(const BaseFrame &frame) const;
    QList<MyBezierPath::Ptr> getFlattenedFramesPaths() const;
    MyBezierPath::Ptr getUnionFramesPath() const;
    MyBezierPath::Ptr getDiffUnionFramesPath(const MyBezierPath *labelPath) const;
    MyBezierPath::Ptr getDiffUnionFramesPath2(const MyBezierPath *labelPath) const;
    QRectF getBoundFramesAllLayers(bool selectedOnly) const;
    // Hit tests over the selected layer, topmost first.
    void selectFramesFromRect(const QRectF &rect);
    BaseFrame::Ptr frameFromPoint(const QPointF &point) const;
    BaseFrame::Ptr selectedFrameFromPoint(const QPointF &point) const;
    BaseFrame::Ptr frameNextFromSelectedFrame(const QPointF &point) const;
    BaseFrame::Ptr textframeFromPoint(const QPointF &point) const;
    bool underSelectedFrame(const QPointF &point) const;
    bool underSelectedFrame2(const QPointF &point, bool *isEditPath) const;
    bool underFrame(const QPointF &point) const;

    // ---- Selection -----------------------------------------------------------------------
    bool hasSelectedFrames() const;
    qint64 getCountSelectedFrames() const;
    BaseFrame::Ptr getFirstSelectedFrame() const;
    qint64 getSelectedFramesMinIndex() const;
    bool isSelectedFramesHasTextFrame() const;
    bool isSelectedFramesHasImageFrame() const;
    bool isSelectedFramesHasBarcodeFrame() const;
    bool isSelectedFramesHasPowerTextFrame() const;
    // Effective values: mixed visibility, lock and pin read as true.
    bool isSelectedFramesTextWrapMargin() const;
    bool isSelectedFramesOvalFlipText() const;
    bool isSelectedFramesCausesTextWrap() const;
    bool isSelectedFramesIsVisible() const;
    bool isSelectedFramesIsLocked() const;
    bool isSelectedFramesIsPinned() const;
    bool isSelectedFramesIsLinked() const;
    void addSelectedFrame(const BaseFrame::Ptr &frame);
    void selectAllSelectedLayerFrames();
    void selectAllLayersFrames();
    void selectVisibleLayersFrames();
    void unselectSelectedTemplateFrames();
    void setVisibleSelectedTemplateFrames(bool visible);
    void updateSelectedFrame();
    bool activateEditing();
    bool deactivateEditing();
    // The switches: undoing gives every frame back its own former value.
    void setSelectedFramesTextType(qint64 type);
    void setSelectedFramesImageType(qint64 type);
    void setSelectedFramesTextWrapMargin(bool on);
    void setSelectedFramesOvalFlipText(bool on);
    void setSelectedFramesCausesTextWrap(bool on);
    void setSelectedFramesToVisible(bool visible);
    void setSelectedFramesToLocked(bool locked);
    void setSelectedFramesPinned(bool pinned);
    // Gives unlinked frames a link identifier of their own (or clears them).
    void setSelectedFramesAsLinked(bool linked);
    void replicateSelectedFramesLinkAttrinutes(qint64 code);

    // ---- Editing: moving, sizing, z-order, layers, aligning, deleting ---------------------
    // Gesture steps (the tool's drag opens the group): each registers its own
    // inverse and does nothing without a selection.
    void moveSelectedFrames(float dx, float dy);
    void resizeSelectedFrames(const QPointF &current, const QPointF &previous, quint32 modifierFlags, qint64 knob,
                              qint64 curveKnob);
    void rotateSelectedFrames(float startAngle, float previousAngle, float currentAngle, quint32 modifierFlags);
    bool shiftSelectedFrames(qint64 way);
    bool changeSelectedFramesLayer(double layerId);
    void replaceSelectedFramesLayerID(double oldId, double newId);
    bool alignSelectedFrames(qint32 code);
    bool centerSelectedFrames();
    bool resizeSelectedFramesToDesignElement();
    bool resizeSelectedFramesToDesignElementAll();
    bool duplicateSelectedFrames();
    // Undoable "Delete Frames". Template frames are hidden while protected;
    // a locked or undeletable selection stays. False when nothing was
    // removed or hidden.
    bool deleteSelectedFrames();
    bool deleteFramesUndo(const QList<BaseFrame::Ptr> &frames);
    void swapColorsSelectedFrame();
    void resizeImageProportional();
    void adjustBackgrounds();
    void clearBackgrounds();

    // ---- Adding frames and images -------------------------------------------------------
    // Adds the frames (at their saved array index, else on top) to the list
    // and to the selection; undoing removes exactly these frames.
    void addSelectedNewFrames(const QList<BaseFrame::Ptr> &frames);
    // A frame of the type on the path, added and selected; null when the
    // type needs a larger path.
    BaseFrame::Ptr addSelectedNewFrame(const MyBezierPath *path, qint32 frameType, qint64 barcodeType,
                                       qint64 index = kNoIndex);
    BaseFrame::Ptr addSelectedNewImageFrame(const QString &imagePath, const QPointF &point, qint64 mode,
                                            const std::shared_ptr<MyImage> &previewImage);
    BaseFrame::Ptr addSelectedNewImageFrameTo(const QString &imagePath, const QPointF &point,
                                              const BaseFrame::Ptr &target,
                                              const std::shared_ptr<MyImage> &previewImage);

    // ---- Clipboard ---------------------------------------------------------------------------
    // The pasteboard type of the frames copy format (FramesCopyData). On the
    // clipboard it travels as "application/x-tessaly-labels-pro-frames"
    // (Pasteboard::mimeType).
    static QString framesPasteboardType();
    // The selected frames as frames copy data; empty without a selection,
    // and with onlyPlainShapes when a text frame or an image is selected.
    QByteArray getDataFromSelectedFrame(bool onlyPlainShapes, bool includeImages) const;
    // Adds the frames of the data as the new selection, in one undo step
    // "Paste Frames". Modes: -1 centred on the label, -2 centred on point,
    // 0 where the data puts them, n > 0 with their bounds at point, or at
    // (0, 0) moved by n paste offsets. False (and nothing changed) for data
    // that gives no frame.
    bool addDataToSelectedFrame(const QByteArray &data, qint64 centerMode, const QPointF &point);
    // One frame (a group for several) made from the data, not added.
    BaseFrame::Ptr addDataTo1Frame(const QByteArray &data);
    // The selected frames and the images they use onto the clipboard.
    void copySelectedFrames();
    void cutSelectedFrames();
    // Frames from the clipboard, else its pictures, else its plain text.
    void pasteSelectedFrames(const QPointF &point, bool keepStyle);

    // ---- Group, ungroup, combine and path edits ------------------------------------------------
    void groupSelectedFrames();
    void unGroupSelectedFrames();
    bool isCombinedSelectedFrames() const;
    // Whether grouping, ungrouping and combining may replace the selection:
    // no frame in it is locked or protected from deletion, and no path is
    // being edited.
    bool isSelectionReplaceable() const;
    // Codes: 0 difference, 1 intersection, 2 exclusive or, 3 union.
    void combineSelectedFrames(qint64 code);
    bool convertCurvePtToPoint(qint64 knob);
    bool deleteSelectedCurvePt(qint64 knob, qint64 curveKnob, const MyBezierPath *undoPath);
    bool insertSelectedCurvePtAt(const QPointF &point, qint64 knobType, const MyBezierPath *undoPath);

    // ---- Zoom, canvas bounds, ruler origin and snapping ----------------------------------------
    // The snapping distance in design points, whatever the zoom.
    static constexpr float kSnapDistance = 3.0f;
    // "No position" for scroll targets and snap offsets (2^63).
    static constexpr float kNoPosition = 9223372036854775808.0f;
    // Zoom commands of setZoom: 0 a free zoom, 1..3 a fit mode, 4 a zoom
    // step, 5 a free zoom anchored at the mouse, 6 fit the selection.
    static constexpr qint64 kZoomSetStep = 4;
    static constexpr qint64 kZoomAtMouse = 5;
    static constexpr qint64 kZoomFitSelection = 6;
    // The canvas showing this item (when it is the one shown); null without.
    CanvasView *canvasView() const;
    // The effective scale of the canvas (the zoom times the screen
    // coefficient in free mode, the fit zoom as it stands otherwise).
    float zoomCoeff() const;
    // Copies the values into the zoom state (a copy when there is none).
    void setZoomFactor(const ZoomFactor &zoom);
    // A zoom command with undo "Change Zoom"; undoing gives back the old
    // zoom and mode.
    void setZoom(float value, qint64 mode);
    // Fits the zoom and sizes the canvas around the anchor (anchor codes: 0
    // none, 1 the visible centre, 2 the mouse, 3 the centre moved toward the
    // mouse, 4 the selection).
    void resize(qint64 anchor);
    void recalcFitZoom();
    void scrollWorkViewBoundTo(const QPointF &point);
    void scrollWorkViewBound(const QPointF &delta);
    void resizeWorkViewBoundBySelectedFrames();
    void saveScrollPosition();
    // Leaving and entering the item on the canvas.
    void saveViewState();
    void applyViewState();
    void setUnits(const QString &units) { m_units = units; }
    void setWorkViewCursor(CanvasCursor cursor);
    void redrawRulers();

    // Ruler origin (design coordinates).
    QPointF subRulerZerroPoint(const QPointF &point) const { return point - m_rulerZerro; }
    QPointF addRulerZerroPoint(const QPointF &point) const { return point + m_rulerZerro; }
    float subRulerZerroX(float x) const { return x - float(m_rulerZerro.x()); }
    float subRulerZerroY(float y) const { return y - float(m_rulerZerro.y()); }
    float addRulerZerroX(float x) const { return x + float(m_rulerZerro.x()); }
    float addRulerZerroY(float y) const { return y + float(m_rulerZerro.y()); }
    // Sets the origin, undoable as "Change Ruller Zerro" when update is on.
    void applyRulerZerro(const QPointF &origin, bool update);
    // Moves both rulers' zero to the origin.
    void applyRulerZerro();
    void trackingRulerZerro(const QPointF &point);
    void applyTrackingRulerZerro();
    void drawRulerZerro();

    // Snapping: the offset that puts the nearest edge or centre (within
    // kSnapDistance) on another frame, the label outline, a vertical fold
    // line or a guide; the earlier candidate wins a tie. Arms the Grid line
    // of each axis that snapped to anything but a guide. False, delta
    // untouched, while snapping is off.
    bool snapRect(const QRectF &rect, QPointF &delta);
    bool snapSelectedFrames(QPointF &delta);
    bool snapSelectedKnob(QPointF &delta);
    bool snapDesignElement(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                           float &offsetXY) const;
    bool snapFoldLine(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                      float &offsetXY) const;
    bool snapGuide(bool isX, float posXY, float &delta, float &newPosXY, float &minXY, float &maxXY,
                   float &offsetXY) const;
    void drawGrid();

    // ---- Ruler guides ----------------------------------------------------------------------------
    // A new unplaced guide of the type (GuideAttr::kHorizontal from the top
    // ruler, kVertical from the side ruler), selected for the drag that
    // places it.
    void createGuide(qint32 type);
    // Hit test against the guides within the canvas bounds (Guide::underGuide).
    qint64 underGuide(const QPointF &point);
    std::optional<CanvasCursor> getGuideCursorByPoint(const QPointF &point) const;
    // A drag step of the selected guide.
    void moveGuide(const QPointF &point, bool inRulers);
    void setGuideCursor(bool inRulers);
    // Deletes the selected guide when forced or off the canvas.
    void clearGuide(bool force, bool unselect);
    // Mode 0 moves the selected guide by dy (horizontal) or dx (vertical).
    void changeGuidePos(qint8 mode, float dx, float dy);
    void drawGuide();
    // After a change of the guides: the item is marked changed, the canvas
    // and the rulers (which mark the guides) are redrawn.
    void guidesChanged();

    // ---- Changes by type ------------------------------------------------------------------------
    // Frames carry roles: a text type (text frames), an image type (image
    // frames) and a barcode type (barcode frames). A change made to the
    // selected frames goes on to every frame of the same role that is not
    // pinned: in every design item of the document while the preference says
    // so, else in this one. Frames inside groups keep their values. A colour
    // change with Shift alone held (modifierFlags; the keys held now when
    // absent) colours the fill, switching it on first, and leaves the text or
    // bars as they are.
    //
    // Text and image type 0 is no role: such a frame takes a change made to
    // it but carries it to no other frame.
    //
    // The selected image frames take the image; unpinned ones carry it to
    // their image type.
    void changeSelectedImageByType(double imageId);
    void changeImageByType(double imageId, qint64 imageType, bool onlySelected);
    // Plain text goes to every frame of the type on any layer; styled text
    // to those of the selected layer, and from the selection to the selected
    // frames only.
    void changeTextByType(const QString &text, qint64 textType, bool onlySelected);
    void changeTextByType(const AttributedString &text, qint64 textType, bool onlySelected);
    void changeSelectedTextByType(const QString &text);
    void changeSelectedTextByType(const AttributedString &text);
    // Colours reach the frames of the selected layer.
    void changeTextColorByType(const MyColor &color, qint64 textType, bool onlySelected,
                               std::optional<quint32> modifierFlags = std::nullopt);
    void changeSelectedTextColorByType(const MyColor &color, std::optional<quint32> modifierFlags = std::nullopt);
    void changeBarcodeColorByType(const MyColor &color, qint64 barcodeType, bool onlySelected,
                                  std::optional<quint32> modifierFlags = std::nullopt);
    void changeSelectedBarcodeColorByType(const MyColor &color, std::optional<quint32> modifierFlags = std::nullopt);
    // The text of the first text frame of the type on the selected layer
    // whose text is not empty.
    std::optional<QString> getTextStringByType(qint64 textType) const;
    // The current text type from its name (0 for a name of no role).
    void setTextType2(const QString &name);
    // Font panel and font chooser changes to the selection's text; the
    // frames register the undo steps.
    void changeFont(const BaseFrame::FontConversion &sender);
    void changeAttributes(const BaseFrame::AttributesConversion &sender);
    void changeFontName(const QString &name);
    // Every top-level frame's own template flag; no undo, no change mark.
    void setAllFramesAsTemplate(bool isTemplate);

    // ---- FrameHost ----------------------------------------------------------------
    BaseFrame *getSelectedFrame() const override { return m_selectedFrame.get(); }
    qint64 getFrameIndex(const BaseFrame *frame) const override;
    float zoomCoefficient() const override;
    void frameLayerChanged() override { framesChanged(); }
    QList<OverlayPath> getOverPathsForTextFrame(const BaseFrame &frame) const override;
    std::optional<QString> imagePathByID(double imageId) const override;
    std::optional<QString> imageCategory(double imageId) const override;
    std::optional<QString> imageSubCategory(double imageId) const override;
    QSizeF imageSizeByID(double imageId) const override;
    double addPathImage(const QString &path) override;
    FrameImageStore *imageStore() const override;
    // The store's own pictures and its records' rendering, in place of
    // reading the file behind an identifier again.
    std::shared_ptr<MyImage> pictureByID(double imageId) const override;
    std::shared_ptr<MyImage> getTransformImage(double imageId, bool printing, const QRectF &rect, QPointF offset,
                                               float angle, qint32 flip, qint32 fit,
                                               const std::optional<MyColor> &tint, float tileValue, float fraction,
                                               const MyBezierPath *clip,
                                               const std::shared_ptr<MyImage> &mask) const override;
    void refreshWorkView() override;
    void refreshInfo() override;
    void markChanged() override;
    // The document content's other refreshes; nothing without a parent.
    void refreshControls(qint32 flags);
    void refreshMode(bool suppress);

    // ---- DesignElementOwner ----------------------------------------------------------
    ShapeDocument *ownerDocument() override;

    // ---- Drawing and previews ----------------------------------------------------------
    // Drawing goes into the current graphics context, in design coordinates
    // (points). The canvas entry point: label shape, frames, outline, frame
    // guides, knobs and the tool's feedback. printing draws the label shape
    // for print only; a context that is not a screen gets nothing.
    void drawRect(const QRectF &rect, bool printing);
    // While a list button is pressed the canvas keeps what it shows: it skips
    // its repaints (the item itself always draws when asked).
    static bool canvasRepaintSuppressed();
    void drawPage();
    void drawClipping(bool beforeFrames);
    void drawFrames(bool printing);
    void drawFrameGuides();
    void drawFramesGuide();
    void drawKnobs();
    void drawPageOutline();
    void drawTool();
    // The frames for print, clipped to the label grown by bleeds. At scale 1
    // the clip stays in the caller's state: save and restore around the call.
    void drawFramesForPrint(bool printing, float scale, float bleeds) override;
    // The zoom the canvas draws at: the zoom factor's zoom (1 without one).
    float zoom() const;

    QPointF getCenterDesignElement() const;
    float getPrintBleeds() const;
    // Gives the previous width; a new width other than the one the bleeds
    // preview was made for marks that preview dirty.
    float setPrintBleeds(float bleeds) override;
    bool shapeIsVertical() const override;
    QSizeF shapeRotatedSize() const override;
    PrintedDesignItem *ownerDesignItem() override { return this; }

    // Renders the item (the label grown by the bleed width) into a new image
    // at scale, or at the smaller scale that keeps it within
    // kMaxPreviewPixels; noClip leaves frames reaching outside the label
    // whole. flip is accepted and has no effect. Null when rendering fails.
    std::shared_ptr<MyImage> createPreviewMyImageScale(qint32 noClip, bool flip, float scale, bool printing);
    // The frames of one layer alone, cut to the outline (the label without
    // bleeds, made once by the caller for all its layers), at scale;
    // whatever layers are shown or selected stays as it is. Null when
    // rendering fails.
    std::shared_ptr<MyImage> createLayerPreviewMyImage(double layerId, float scale, const QPainterPath &outline);
    // The preview: one pixel a point, scaled down so that neither side has
    // more than kMaxPreviewSide pixels.
    std::shared_ptr<MyImage> createPreviewMyImage(qint32 noClip, bool flip);
    static constexpr int kMaxPreviewSide = 1024;
    // The most pixels any rendering of the item holds, whatever the label's
    // size and the scale asked: a label of a whole A4 or letter page four
    // times over.
    static constexpr double kMaxPreviewPixels = 3000.0 * 3000.0;
    // Fresh renderings without bleeds, encoded; they do not use the cache.
    QByteArray createPreviewJpgImageData();
    QByteArray createPreviewJpgImageData300();
    QByteArray createPreviewJpg2000ImageData();
    QByteArray createPreviewTiffImageData();
    QByteArray createPreviewPngImageData();
    // Renders the cached preview for the current bleed width when it is
    // dirty or missing; true when it rendered.
    bool createPreview() override;
    bool createPreviewWithoutBleeds();
    // The cached preview record for the current bleed width, or for bleeds.
    std::shared_ptr<PreviewImage> getPreviewOnlyImage() const override;
    std::shared_ptr<OnlyImage> getPreviewOnlyImage(float bleeds) const;
    // Stores a rendering in the slot of bleeds (reusing the slot's record);
    // null without an image store.
    std::shared_ptr<OnlyImage> setPreviewOnlyImage(const std::shared_ptr<MyImage> &image, float bleeds);
    double getPreviewImageID(float bleeds) const;
    void setPreviewImageID(double imageId, float bleeds);
    float getPreviewImageBleeds() const { return m_previewImageBleeds; }
    // createPreview, then the cached record's data; empty without a record.
    QByteArray getPreviewJpgImageData();
    QByteArray getPreviewTiffImageData();
    QByteArray getPreviewPngImageData();
    void setPreviewDEOutline(bool outline) { m_previewDEDrawOutline = outline; }
    // The label identifier, numbered after the first item on the same label
    // ("CDDisc", "CDDisc 1", ...); null without a label shape.
    QString getPreviewImageName() const;
    // The selected frames on white; null with none selected.
    std::shared_ptr<MyImage> createShapePreviewMyImage();
    // That picture fitted into 50 × 50 as JPEG 2000; empty with none.
    QByteArray createShapePreviewJpgImageData();

private:
    ImageCache *imageCache() const;
    // The list's own reference to a layer of this item; null when absent.
    LayerItem::Ptr sharedLayer(const LayerItem *layer) const;
    // Registers an inverse under this item, keeping the item alive; view
    // undo is for what the document does not store (the frame selection).
    void registerUndo(UndoManager *undo, std::function<void(DesignItem &)> inverse, bool view = false);
    static QString undoName(const QString &key);
    void setUndoActionName(const QString &key);
    // The inverse of an addition: exactly these frames leave the selection
    // and the list (each remembering its position).
    void removeAddedFrames(const QList<BaseFrame::Ptr> &frames);
    // Puts removed frames back on the layers they were on.
    void addSelectedNewFramesKeepingLayers(const QList<BaseFrame::Ptr> &frames);
    void releaseFrameSelection();
    void deleteFramesOfLayers(const QList<BaseFrame::Ptr> &frames);

    // Frame list and selection helpers.
    struct FrameFlags;
    // Hit tests and unions leave hidden frames out while they cannot be selected.
    bool isFramePickable(const BaseFrame &frame) const;
    // The frames of visible layers lying above the frame, topmost first.
    FramesAbove::Range visibleFramesAbove(const BaseFrame &frame) const;
    // Those of them that text wraps around and that can be picked.
    QList<const BaseFrame *> wrappingFramesAbove(const BaseFrame &frame) const;
    // The frame list changed: the drawing order is taken again when next asked.
    void framesChanged();
    // Held while the item draws all of its frames, which none of the drawing
    // changes: the frames text wraps around are then picked out once for all
    // of its text frames, not once for each.
    class DrawPass {
    public:
        explicit DrawPass(const DesignItem &item)
            : m_item(item)
        {
            ++m_item.m_drawPasses;
        }
        ~DrawPass()
        {
            if (--m_item.m_drawPasses == 0)
                m_item.m_passWrapping.reset();
        }
        DrawPass(const DrawPass &) = delete;
        DrawPass &operator=(const DrawPass &) = delete;

    private:
        const DesignItem &m_item;
    };
    BaseFrame::Ptr topFrameAt(const QPointF &point, const std::function<bool(const BaseFrame &)> &accept) const;
    // Puts each frame's recorded switches back and registers the inverse.
    void restoreFrameFlags(const QList<FrameFlags> &flags, const QString &actionKey);
    // Records the switches of the selected frames (and of the frames inside
    // them) as one undo step, then writes through the selection frame.
    void switchSelectedFrames(const QString &actionKey, const std::function<void(BaseFrame &)> &write);
    // The same inside the edit bracket: refreshes held, one undo group,
    // the item marked changed and redrawn.
    void switchWithBracket(const QString &actionKey, const std::function<void(BaseFrame &)> &write);

    // ---- Private: editing commands ------------------------------------------------------
    // The edit bracket: refreshes held and one undo group around steps, then
    // the item marked changed, the canvas redrawn and the panels refreshed.
    void editBracket(const std::function<void()> &steps);
    // The z-order of every frame, the layer each lies on and the selected
    // layer, as one undo step can put them back.
    struct FrameArrangement;
    FrameArrangement frameArrangement() const;
    // Registers putting the present arrangement back as an undo step.
    void registerFrameArrangementUndo(const QString &actionKey);
    // Puts an arrangement back and registers the present one as its inverse.
    void restoreFrameArrangement(const FrameArrangement &arrangement, const QString &actionKey);
    // Moves exactly these frames from one layer identifier to the other, undoably.
    void setFramesLayerID(const QList<BaseFrame::Ptr> &frames, double fromId, double toId);
    // Registers putting the paths of the frames (and of the frames inside
    // them) back as they are now: sizes changed through the selection frame
    // register no steps of the frames themselves.
    void registerGeometryUndo(const QList<BaseFrame::Ptr> &frames, const QString &actionKey);
    void restoreGeometry(const QList<BaseFrame::Ptr> &frames, const QList<std::function<void()>> &restores,
                         const QString &actionKey);
    // The own angles of the selection frame and of the frames it holds: all
    // that a step of the rotate tool changes.
    using FrameAngles = QList<std::pair<BaseFrame::Ptr, float>>;
    FrameAngles selectionAngles() const;
    // Puts the angles back and registers the present ones as the inverse.
    void restoreAngles(const FrameAngles &angles, const QString &actionKey);

    // ---- Private: adding frames and images ------------------------------------------------
    // Where a placed image or shape goes: bounds, path, own rotation,
    // opacity, template and pin flags, z-order index.
    struct ImagePlacement;
    // A rectangle frame with its fill off, added and selected at the index.
    BaseFrame::Ptr newImageFrame(const MyBezierPath *path, qint64 index);
    // The frame made from shape data, fitted to the placement and added.
    BaseFrame::Ptr placeShapeFrame(const QByteArray &data, const ImagePlacement &place);

    // ---- Private: clipboard -----------------------------------------------------------------
    // The clipboard's pictures, each on a new frame one paste offset further
    // from point; the clipboard's plain text on a new text frame at point.
    void pastePictures(QPointF point);
    void pasteText(const QString &text, const QPointF &point, bool keepStyle);
    // Refreshes held and one undo group around work, the frame selection
    // released first; afterwards the item is marked changed and redrawn.
    void pasteInBracket(const std::function<void()> &work);

    // ---- Private: group, combine and path edits --------------------------------------------
    // Whether the selection can leave the frame list as a whole
    // (isSelectionReplaceable). Otherwise a command that replaces the
    // selection is refused: with the alert titled title for a locked or
    // protected frame, silently while a path is edited.
    bool canReplaceSelection(const QString &title, const QString &message) const;
    // Deletes the selection (template frames included), as the first half
    // of replacing it.
    void deleteSelectionToReplace();
    // The one selected frame when a path of it is being edited; else null.
    BaseFrame *pathEditingFrame() const;

    // ---- Private: zoom, ruler origin, snapping and guides ----------------------------------
    // The canvas when it sits in its scroll view; null otherwise.
    CanvasView *scrolledCanvas() const;
    // Puts the clip view at the point clamped to the document rectangle.
    void scrollClipViewClamped(CanvasView &canvas, QPointF target);

    // ---- Private: changes by type -------------------------------------------------------------
    using FrameTest = std::function<bool(const BaseFrame &)>;
    using FrameChange = std::function<void(BaseFrame &)>;
    // The design items a change by type reaches, this one among them.
    QList<DesignItem *> changesByTypeScope() const;
    // Applies change to those of frames that pass hasType, are not pinned
    // and (onlySelected) are selected; one undo group; marks the item changed.
    void changeFramesByType(const QList<BaseFrame::Ptr> &frames, bool onlySelected, const FrameTest &hasType,
                            const FrameChange &change);
    // Applies change to the selected frames that pass hasRole and, for each
    // one not pinned, runs carry on every item of the scope; one undo group
    // over all of them.
    void changeSelectedByType(const FrameTest &hasRole, const FrameChange &change,
                              const std::function<void(DesignItem &, const BaseFrame &)> &carry);
    // The font panel bracket: refreshes held around the selection's change,
    // then the item marked changed and redrawn.
    void changeSelectionFont(const FrameChange &change);

    double m_ID = 0;
    QList<BaseFrame::Ptr> m_framesArray;
    // The drawing order over all layers, taken from the list and the layers
    // when first asked for after they changed; see visibleFramesAbove.
    mutable std::shared_ptr<const FramesAbove> m_framesAbove;
    // During a draw pass: the places in that order of the frames text wraps around.
    struct PassWrapping {
        std::shared_ptr<const FramesAbove> order;
        QList<qsizetype> places;
    };
    mutable int m_drawPasses = 0;
    mutable std::optional<PassWrapping> m_passWrapping;
    BaseFrame::Ptr m_selectedFrame;
    DesignElement::Ptr m_designElement;
    std::unique_ptr<OnlyTextClosedButtonState> m_btn;
    QList<LayerItem::Ptr> m_layersArray;
    std::shared_ptr<ZoomFactor> m_zoomFactor;
    std::shared_ptr<Guide> m_guide;
    std::shared_ptr<Grid> m_grid;
    QPointF m_rulerZerro;
    QPointF m_scrollPosition;
    QString m_units;
    bool m_rulerZerroDraw = false;
    QPointF m_rulerZerroTracking;
    qint64 m_layerMaskState = 0;
    qint64 m_layerVisibleState = 0;
    qint64 m_viewMaskState = 0;
    qint64 m_viewOutlineMargin = 1;
    double m_previewImageID = 0;
    bool m_previewImageDirty = true;
    double m_previewImageBleedsID = 0;
    bool m_previewImageBleedsDirty = true;
    float m_previewImageBleeds = 0;
    bool m_dirty = false;
    qint64 m_pasteCount = 0;
    bool m_assignLayerIDWhenAddFrame = true;
    bool m_previewDEDrawOutline = false;
    qint64 m_beginUndoGroup = 0;
    DesignItemOwner *m_parent = nullptr; // back reference
    qint64 m_arrayIndex = kNoIndex;
    bool m_backgroundLayerFramesAlwaysVisible = false;
    bool m_hiddenFramesNotToSelect = false;
    bool m_templateFramesNotToDeleted = false;
    double m_lastSelectedLayerID = 0;
    std::optional<PlistDictionary> m_savedParameters;
    QString m_layoutName;
    bool m_DirtySave = false;
    bool m_previewImageDirtySave = false;
    bool m_previewImageBleedsDirtySave = false;
    qint64 m_countSaveDirty = 0;
    bool m_isDelete = false;
    qint32 m_textType = 0;
};
