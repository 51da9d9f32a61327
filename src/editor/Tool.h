#pragma once

#include "BaseFrame.h"
#include "DocElement.h"
#include "ToolInterface.h"

#include <QCursor>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>

class DesignItem;
class QAction;
class QInputEvent;
class QMenu;
class TemplatesManagerInterface;
struct Notification;
class workView;

// The state machine behind the Step 2 canvas. It keeps the tool kind (what a
// press does: select, draw a kind of frame, edit path points, pan) and the
// gesture phase (what the current press-drag-release does), and changes the
// design only through the current design item and its own task frame, which
// draws the frame being created and the rubber band.
//
// The document owns its Tool; the Tool follows its content weakly and the
// content knows the Tool through a plain back pointer (DocElement::setTool),
// cleared when the Tool goes.
class Tool : public QObject, public ToolInterface {
public:
    // Kind changes posted by a tool palette: the object is the kind number
    // (qint64 or int), the sender the document content (DocElement *) the
    // change is for. Notifications for another content are ignored.
    static inline const QString kFrameToolChanged = QStringLiteral("frameToolChanged");
    static inline const QString kFrameToolChanged2Click = QStringLiteral("frameToolChanged2Click");
    // "No knob".
    static constexpr qint64 kNoKnob = BaseFrame::kNone;
    // The dead zone of a move, in points.
    static constexpr qint64 kMoveDeadZone = 5;

    // Tool kinds.
    enum Kind : qint32 {
        kSelect = 1,
        kText = 2,
        kOvalText = 3,
        kVerticalText = 4,
        kPowerText = 5,
        kRectangle = 6,
        kRoundRectangle = 7,
        kOval = 8,
        kStar = 9,
        kLine = 10,
        kFreehand = 11,
        kPolygon = 12,
        kPen = 13,
        kPathInsert = 14,
        kPathDelete = 15,
        kPathConvert = 16,
        kPathMove = 17,
        kCode128 = 18,
        kBookNumber = 19,
        kQRCode = 20,
        kHand = 21,
    };
    // Gesture phases.
    enum Mode : qint32 {
        kIdle = 0,
        kBuilding = 1,
        kRubberBand = 2,
        kMoving = 3,
        kResizing = 4,
        kRotating = 5,
        kDoubleClick = 7,
        kGuide = 8,
    };
    // Path operations of the task frame (BaseFrame::framePathPtOperation).
    enum PathOperation : qint64 {
        kOpStart = 1,
        kOpLineTo = 2,
        kOpClose = 3,
        kOpMoveLinePt = 4,
        kOpCurveTo = 5,
        kOpMoveCurvePt = 6,
        kOpMoveCurveControls = 7,
        kOpMakeCurve = 8,
        kOpDeleteLast = 9,
        kOpDeleteLastSegment = 10,
        kOpLastOntoFirst = 11,
    };

    Tool();
    ~Tool() override;
    Tool(const Tool &) = delete;
    Tool &operator=(const Tool &) = delete;

    // A new Tool bound to the content (the content learns its Tool).
    static std::unique_ptr<Tool> makeTool(const DocElement::Ptr &content);
    void initDocElement(const DocElement::Ptr &content);
    void initTaskFrame();
    DocElement *curDocElement() const;
    DesignItem *curDesignItem() const;
    BaseFrame *taskFrame() const { return m_baseFrame.get(); }

    // ---- Kinds and phases
    void changeCurrentTool(const Notification &notification);
    void changeCurrentTool2(const Notification &notification);
    // True when the kind changed.
    bool setState(qint32 kind);
    void setMode(qint32 mode) { m_toolMode = mode; }
    qint32 getMode() const { return m_toolMode; }
    qint32 getState() const { return m_toolState; }
    QPointF getLastPoint() const { return m_lastPt; }
    bool isLockTool() const { return m_lockTool; }
    qint32 tool2FrameType() const;
    qint64 tool2BarcodeType() const;
    bool wasMouseDown() const { return m_wasMouseDown; }
    bool wasMouseDragged() const { return m_wasMouseDragged; }
    bool test1Selected() const { return m_test1Selected; }
    void setTest1Selected(bool value) { m_test1Selected = value; }
    // A guide dragged out of a ruler (kHorizontal from the top ruler,
    // kVertical from the side one): the ruler starts the gesture here and
    // hands the drag and release on to mouseDragged and mouseUp.
    void beginGuideDrag(qint32 guideType) override;

    // ---- Events (ToolInterface)
    void mouseDown(const QMouseEvent &event, const QPointF &point) override;
    void mouseDragged(const QMouseEvent &event, const QPointF &point) override;
    void mouseUp(const QMouseEvent &event, const QPointF &point) override;
    void mouseMoved(const QMouseEvent &event, const QPointF &point) override;
    void rightMouseDown(const QMouseEvent &event, const QPointF &point) override;
    void otherMouseDown(const QMouseEvent &event, const QPointF &point) override;
    void scrollWheel(const QWheelEvent &event) override;
    void magnifyWithEvent(const QNativeGestureEvent &event) override;
    void rotateWithEvent(const QNativeGestureEvent &event) override;
    void changeFont(const BaseFrame::FontConversion &sender) override;
    void changeAttributes(const BaseFrame::AttributesConversion &sender) override;
    void keyDown(const QKeyEvent &event) override;
    void flagsChanged(const QKeyEvent &event) override;
    void deleteForward() override;
    void deleteBackward() override;
    void moveUp() override;
    void moveDown() override;
    void moveLeft() override;
    void moveRight() override;
    void moveUpAndModifySelection() override;
    void moveDownAndModifySelection() override;
    void moveLeftAndModifySelection() override;
    void moveRightAndModifySelection() override;

    // ---- Drawing (ToolFeedback)
    void drawTool() override;

    // ---- Gesture helpers
    // Takes the event's modifiers (and, for a mouse event, its click count
    // and point in design coordinates); returns the current point.
    QPointF applyEventFlags(const QInputEvent &event, bool isMouse, bool isMouseDown, const QPointF &point = {});
    bool isKnobFromPoint(bool save);
    bool isRotateKnob() const { return m_isRotateKnob; }
    bool isLinkKnob() const;
    bool isCurveKnob() const;
    std::optional<QCursor> getKnobCursor() const;
    void framePathPtOperation(qint64 operation);
    BaseFrame::Ptr addFrame();
    bool isUnderFramePathFirstPt() const;
    // The hit test of a press; returns the new phase.
    qint32 frameFromPoint(bool selectClick);
    void setCursor();
    // The cursor the canvas shows now (the arrow without a canvas).
    QCursor currentCursor() const { return m_cursor; }

private:
    // ---- mouse gestures, by topic
    bool isPan() const;
    bool isContextMenuPress() const;
    void pan(const QMouseEvent &event);
    void mouseDownByKind(const QMouseEvent &event);
    void mouseDownSelect();
    void mouseDownPathPoints();
    void mouseDownOvalText();
    void mouseDownPowerText();
    void mouseDownBarcode();
    void mouseDownBuilding();
    void dragSelect(DesignItem &item);
    void dragMove(DesignItem &item, bool withDeadZone);
    void dragResize(DesignItem &item, quint32 modifierFlags);
    void dragRotate(DesignItem &item);
    void dragPath();
    void mouseUpByKind(DesignItem &item);
    void mouseUpAddFrame();
    void mouseUpPath();
    void endPath(bool close);
    void returnToSelection();
    // Snaps m_lastPt for a created point, unless Command is held.
    void snapCreatedPoint(qint64 operation);
    // ---- canvas
    workView *canvas() const;
    void refreshWorkView() const;
    void refreshMode(bool suspend) const;
    void setCanvasCursor(const QCursor &cursor);
    std::optional<QCursor> imageCursor(const QString &name, int x, int y) const;
    std::optional<QCursor> pathPointCursor(bool overEditedPath, const std::optional<QCursor> &knob) const;

    // Fields carrying design (see the class comment).
    BaseFrame::Ptr m_baseFrame;
    BaseFrame::Ptr m_baseFramePrev;
    qint32 m_toolState = kSelect;
    qint32 m_toolMode = kIdle;
    bool isCommandPressed = false;
    bool isShiftPressed = false;
    bool isControlPressed = false;
    bool isOptionPressed = false;
    QPointF m_firstPt;
    QPointF m_prevPt;
    QPointF m_lastPt;
    QPointF m_centerPt;
    bool m_isRotateKnob = false;
    qint64 m_selKnob = kNoKnob;
    qint64 m_selKnobCurve = 0;
    quint64 m_modifierFlags = 0;
    bool m_ptInView = false;
    BaseFrame::Ptr m_newFrame;
    bool m_copyMode = false;
    quint64 m_clickCount = 0;
    bool m_dragCurvePt = false;
    bool m_lockTool = false;
    bool m_spacePressed = false;
    qint64 m_movingXYRestriction = 0;
    bool m_wasMouseDown = false;
    bool m_wasMouseDragged = false;
    qint64 m_moveDeltaRestriction = kMoveDeadZone;
    bool testBgLayer = false;
    double m_angle1 = 0;
    double m_angle2 = 0;
    double m_angle3 = 0;
    bool m_initAngle = false;
    std::weak_ptr<DocElement> m_docElement;
    bool m_test1Selected = false;

    // The linked-text gesture started from the source's over-fill knob: the
    // new frame follows the source in the text chain.
    bool m_linkFollowsSource = false;
    // The pointer in global screen coordinates (pan deltas).
    QPointF m_prevGlobalPt;
    QPointF m_lastGlobalPt;
    QCursor m_cursor;

    // ---- keys, menus and commands
public:
    // The canvas's native gesture brackets (Begin, End) around a pinch or a
    // rotation: the whole gesture is one undo step.
    void nativeGestureBoundary(const QNativeGestureEvent &event) override;
    // Shift, Control, Option and Command of the last event.
    quint64 modifierFlags() const { return m_modifierFlags; }

    // A command reaches the tool by name (the Tool's own member names, e.g.
    // "setZoom"), with the menu item that sent it: its tag is the item's
    // data (an integer), its state whether it is checked, its title its
    // text. Items the tool builds carry their command in kCommandProperty.
    static inline const char *const kCommandProperty = "toolCommand";
    // Enables (and checks, and titles) the item for the command by the
    // selection; false for a command the tool does not carry out.
    bool validateCommand(const QString &command, QAction *item) const;
    bool validateMenuItem(QAction *item) const;
    void validateMenu(QMenu *menu) const;
    bool respondsToCommand(const QString &command) const;
    // Runs the command with the item as its sender; false when the tool
    // has no such command.
    bool performCommand(const QString &command, QAction *item);
    // A triggered item of a tool menu: Qt has already toggled a checkable
    // item, the command reads the state it showed.
    void itemTriggered(QAction *item);

    // The canvas context menu at the event: the guide menu over a guide,
    // the frame menu elsewhere. It pops up and the chosen command runs
    // before this returns.
    void mouseContentMenu(const QMouseEvent &event);
    // The menu mouseContentMenu would show at the point (design
    // coordinates), built and validated; the caller owns it.
    QMenu *buildContentMenu(const QPointF &point);
    // How a built menu pops up: by default exec() at the global point; the
    // chosen item (or null). Tests replace it.
    using MenuRunner = std::function<QAction *(QMenu &menu, const QPoint &globalPos)>;
    static void setMenuRunner(MenuRunner runner);

    // The items of the tool's fixed submenus, by command ("setFrameTextType",
    // "setZoom", "setRotate", "setFlip", "setFrameImageType",
    // "combineFrames"): the title and the tag; a null title is a separator.
    // Empty for another command.
    struct MenuEntry {
        const char *title;
        qint64 tag;
    };
    static const QList<MenuEntry> &submenuEntries(const QString &command);
    // The tags of Zoom In and Zoom Out for "setZoom": one step either way.
    // (The fit tags are the negated fit modes.)
    static constexpr qint64 kZoomInTag = -4;
    static constexpr qint64 kZoomOutTag = -5;
    // The titles of the design item's layers, in layer order (the layer
    // submenu, tag = index).
    static QStringList layerTitles(const DesignItem &item);

    // Submenu builders: each switches its menu's own enabling off and
    // appends its items, each enabled, with the command and tags listed.
    void fillTextTypeMenu(QMenu *menu);
    void fillZoomMenu(QMenu *menu);
    void fillRotateMenu(QMenu *menu);
    void flipMenu(QMenu *menu);
    void imageOpacityMenu(QMenu *menu);
    void fillImageTypeMenu(QMenu *menu);
    void fillCombineMenu(QMenu *menu);
    void fillLayerMenu(QMenu *menu);

    // Commands of the context menu.
    void setFrameTextType(QAction *item);
    void setFrameTextWrapMargin(QAction *item);
    void setFrameCausesWrap(QAction *item);
    void setFrameOvalFlipText(QAction *item);
    void centerObject(QAction *item);
    void resizeObjectToLabel(QAction *item);
    void resizeImageProportional(QAction *item);
    void setZoom(QAction *item);
    void cut(QAction *item);
    void copy(QAction *item);
    void paste(QAction *item);
    void selectAll(QAction *item);
    void bringToFront(QAction *item);
    void bringForward(QAction *item);
    void sendBackward(QAction *item);
    void sendToBack(QAction *item);
    void setRotate(QAction *item);
    void setFlip(QAction *item);
    void setImageOpacity(QAction *item);
    void setFrameImageType(QAction *item);
    void lock(QAction *item);
    void fvisible(QAction *item);
    void pinObject(QAction *item);
    void lockGuide(QAction *item);
    void deleteGuide(QAction *item);
    void moveGuideTo(QAction *item);
    void moveGuideBy(QAction *item);
    // Further commands.
    void deleteFrames(QAction *item); // "delete"
    void duplicate(QAction *item);
    void pasteAndMatchStyle(QAction *item);
    void centerObjects(QAction *item);
    void resizeObjectsToLabel(QAction *item);
    void groupUnFrames(QAction *item);
    void combineFrames(QAction *item);
    void moveToLayer(QAction *item);
    void addMidpoint(QAction *item);
    void showPowerTextInfo(QAction *item);
    void togglePreviewMode(QAction *item);
    void setViewMaskStateMixed(QAction *item);
    void setFramesAsLinked(QAction *item);
    void setFramesAsLinkedLast(QAction *item);
    void setLinkedFrameAsLast(QAction *item);
    void replicateLinkedFrames(QAction *item);
    void replicateLinkedFramesColor(QAction *item);
    void replicateTextTypedFrames(QAction *item);
    void replicateFramesToAllDI(QAction *item);
    void replicateFramesToAllDIResize(QAction *item);
    void replicateSelectedBackgroundsToAllDI(QAction *item);
    void replicateSelectedBackgroundsToAllDIResize(QAction *item);
    // Maintenance of the asset libraries and the catalogue copies.
    void GenerateTemplatesPreview(QAction *item);
    void endGenerateTemplatesPreview();
    void DeleteTemplatesPreview(QAction *item);
    void DeleteTemplatesDePreview(QAction *item);
    void endDeleteTemplatesPreview();
    void RefreshTemplatesPreview(QAction *item);
    void GenerateImagesPreview(QAction *item);
    void DeleteImagesPreview(QAction *item);
    void endGenerateImagesPreview();
    void GenerateShapesPreview(QAction *item);
    void DeleteShapesPreview(QAction *item);
    void endGenerateShapesPreview();
    void optimizeExtractClipparts(QAction *item);
    void optimizeInsertClipparts(QAction *item);
    // Asks for a folder, then writes the enciphered catalogue copies there.
    void EncriptXML(QAction *item);
    // Enciphers each catalogue resource found with the catalogue passphrase
    // and writes it into the folder, each file replaced whole or not at all;
    // the names of the files written. A missing resource is skipped.
    static QStringList encryptCatalogues(const QString &folder);
    // Where EncriptXML asks for its folder (a folder chooser by default; an
    // empty answer cancels). Tests replace it.
    using FolderChooser = std::function<QString()>;
    static void setFolderChooser(FolderChooser chooser);

    // The nudges: by dx, dy points, the selection (or, without one, the
    // selected guide).
    void moveSelectedFrames(float dx, float dy);

private:
    void arrowKey(int direction, bool modifySelection);
    void moveWithoutSelection(int direction);
    void zoomByWheel(const QWheelEvent &event);
    void forwardWheelToScrollView(const QWheelEvent &event);
    void deleteBackgroundFrame(DesignItem &item);
    void refreshControls(qint32 flags) const;
    void refreshInfo() const;
    void addGuideItems(QMenu *menu);
    void addFrameItems(QMenu *menu);
    QAction *addCommand(QMenu *menu, const QString &title, const QString &command, qint64 tag = 0);
    void fillSubmenu(QMenu *menu, const QString &command);
    QMenu *addSubmenu(QMenu *menu, const QString &title, const QString &command, void (Tool::*fill)(QMenu *));
    bool validateSelectionCommand(const QString &command, QAction *item, const DesignItem &design) const;
    void runPreviewPass(TemplatesManagerInterface *library, void (Tool::*finish)());
    void deleteLibraryPreviews(TemplatesManagerInterface *library, bool designElements, void (Tool::*finish)());
    void rereadLibrary(TemplatesManagerInterface *library, qint32 refreshBit) const;
    void moveGuideByDialog(bool absolute);

    // The design item whose undo group the running native gesture holds.
    std::weak_ptr<DesignItem> m_gestureItem;
};
