#pragma once

#include "BaseFrame.h"
#include "DocElement.h"
#include "ToolInterface.h"

#include <QCursor>
#include <QObject>
#include <QPointF>
#include <QString>

#include <memory>
#include <optional>

class DesignItem;
class QInputEvent;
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
};
