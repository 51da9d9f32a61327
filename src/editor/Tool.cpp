// The tool's construction, its task frame, kinds and phases, and the
// helpers every gesture uses.
#include "Tool.h"

#include "DesignItem.h"
#include "DocPref.h"
#include "ModifierFlags.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "Notification.h"
#include "NotificationCenter.h"
#include "workView.h"

#include <QInputEvent>
#include <QMouseEvent>

namespace {
// The kind number a palette posted: an integer of any width.
std::optional<qint64> kindOf(const Notification &notification)
{
    // Both widths are tried in turn; an object of another type gives no kind, and the callers then
    // leave the state alone.
    if (const qint64 *kind = notification.objectAs<qint64>())
        return *kind;
    if (const int *kind = notification.objectAs<int>())
        return *kind;
    return std::nullopt;
}
} // namespace

Tool::Tool()
{
    initTaskFrame();
}

Tool::~Tool()
{
    // The observers capture this, so they must be gone before the Tool is.
    NotificationCenter::defaultCenter().removeObserver(this);
    // The content may already have been given another Tool, whose pointer must stay.
    if (DocElement *content = curDocElement(); content && content->getTool() == this)
        content->setTool(nullptr);
}

std::unique_ptr<Tool> Tool::makeTool(const DocElement::Ptr &content)
{
    auto tool = std::make_unique<Tool>();
    tool->initDocElement(content);
    return tool;
}

void Tool::initDocElement(const DocElement::Ptr &content)
{
    NotificationCenter &center = NotificationCenter::defaultCenter();
    // Binding again must not leave observers for the earlier content or register them twice.
    center.removeObserver(this);
    m_docElement = content;
    if (!content)
        return;
    content->setTool(this);
    // Kind changes are addressed to one document: its content is the sender.
    center.addObserver(this, kFrameToolChanged, [this](const Notification &n) { changeCurrentTool(n); },
                       content.get());
    center.addObserver(this, kFrameToolChanged2Click, [this](const Notification &n) { changeCurrentTool2(n); },
                       content.get());
}

void Tool::initTaskFrame()
{
    // Starts with an empty rectangle; setState() later gives the frame the type of the chosen
    // kind.
    m_baseFrame = BaseFrame::initWithPath(MyBezierPath::bezierPathWithRect(QRectF()).get());
    BaseFrame &task = *m_baseFrame;
    task.setFrameType(BaseFrame::Rectangle);
    task.setFill(1);
    task.setLine(1);
    task.setLineWidth1(1.0f);
    task.setLineColor1(MyColor::colorWithDeviceWhite(1.0f, 1.0f));
    task.setFillColor1(MyColor::colorWithDeviceWhite(1.0f, 0.2f));
    task.setTaskFrame(true);
    task.setEditingPath(true);
    task.setShapeRoundCoef(0.3f);
    task.setShapeFirstCurve(1.0f);
    task.setShapeSecondCurve(1.0f);
    task.setShapeInner(0.5f);
    task.setShapePeaks(5);
    task.setShapeOddCoef(0);
    task.setShapeEvenCoef(0);
}

DocElement *Tool::curDocElement() const
{
    // The lock ends with this statement, so the pointer is only borrowed: someone else must own
    // the content while it is used. Null once the content has gone.
    return m_docElement.lock().get();
}

DesignItem *Tool::curDesignItem() const
{
    DocElement *content = curDocElement();
    return content ? content->curDesignItem() : nullptr;
}

// ---- kinds and phases

void Tool::changeCurrentTool(const Notification &notification)
{
    if (const std::optional<qint64> kind = kindOf(notification))
        setState(qint32(*kind));
    // Set even when setState() refuses, so choosing the current kind again still turns the lock
    // off.
    m_lockTool = false;
}

void Tool::changeCurrentTool2(const Notification &notification)
{
    if (const std::optional<qint64> kind = kindOf(notification))
        setState(qint32(*kind));
    m_lockTool = true;
}

// Switches kind and settles what the old one left behind. Refused without a design item, for the
// kind already set and for numbers outside kSelect to kHand (1 to 21). The range checks below
// depend on the order of the Kind values, so a new kind must be placed with care.
bool Tool::setState(qint32 kind)
{
    DesignItem *item = curDesignItem();
    if (!item || kind == m_toolState || kind < kSelect || kind > kHand)
        return false;
    const qint32 old = m_toolState;
    // Must come before tool2FrameType(), which reads m_toolState.
    m_toolState = kind;
    m_toolMode = kIdle;
    m_baseFrame->setParent(item);
    m_baseFrame->setFrameType(tool2FrameType());
    m_baseFrame->resetFramePath();
    setCanvasCursor(Qt::ArrowCursor);
    // Text kinds (2 to 5) and path point kinds (14 to 17) may leave an edit open; it is closed
    // before the selection changes below.
    const bool oldEdits = (old >= kText && old <= kPowerText) || (old >= kPathInsert && old <= kPathMove);
    if (oldEdits && item->deactivateEditing())
        refreshWorkView();
    // Kinds that create a frame start with nothing selected. Select and hand match neither branch
    // and keep the selection.
    if ((kind >= kText && kind <= kPen) || (kind >= kCode128 && kind <= kQRCode)) {
        item->unselectSelectedFrames(std::nullopt);
        refreshWorkView();
    } else if (kind >= kPathInsert && kind <= kPathMove) {
        // Points can be edited on just one free path. With two frames selected, or a single oval,
        // the selection is dropped instead.
        const QList<BaseFrame::Ptr> selected = item->getSelectedFrames();
        if (selected.size() == 1 && selected.first()->getFrameType() == BaseFrame::FreePath)
            item->activateEditing();
        else
            item->unselectSelectedFrames(std::nullopt);
        refreshWorkView();
    }
    // Comes last, when the kind, phase and selection are settled.
    setCursor();
    return true;
}

// Several kinds share a type: freehand, polygon and pen all give a free path. Kinds that create
// nothing, such as select and hand, fall back to a rectangle.
qint32 Tool::tool2FrameType() const
{
    switch (m_toolState) {
    case kText: return BaseFrame::Text;
    case kOvalText: return BaseFrame::OvalText;
    case kVerticalText: return BaseFrame::VerticalText;
    case kPowerText: return BaseFrame::PowerText;
    case kRectangle: return BaseFrame::Rectangle;
    case kRoundRectangle: return BaseFrame::RoundRectangle;
    case kOval: return BaseFrame::Oval;
    case kStar: return BaseFrame::Bezier;
    case kLine: return BaseFrame::Line;
    case kFreehand:
    case kPolygon:
    case kPen: return BaseFrame::FreePath;
    case kCode128:
    case kBookNumber:
    case kQRCode: return BaseFrame::Barcode;
    default: return BaseFrame::Rectangle;
    }
}

// addFrame() passes this for every kind, so kinds that are no barcode also get the default 8.
qint64 Tool::tool2BarcodeType() const
{
    switch (m_toolState) {
    case kBookNumber: return 28;
    case kQRCode: return 25;
    default: return 8;
    }
}

void Tool::beginGuideDrag(qint32 guideType)
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    item->createGuide(guideType);
    // The press went to the ruler, not the canvas, so the state a press leaves is set by hand for
    // the drag and release that follow.
    m_wasMouseDown = true;
    m_wasMouseDragged = false;
    m_toolMode = kGuide;
}

// ---- gesture helpers

QPointF Tool::applyEventFlags(const QInputEvent &event, bool isMouse, bool isMouseDown, const QPointF &point)
{
    m_modifierFlags = ModifierFlags::fromQt(event.modifiers());
    isCommandPressed = m_modifierFlags & ModifierFlags::Command;
    isShiftPressed = m_modifierFlags & ModifierFlags::Shift;
    isControlPressed = m_modifierFlags & ModifierFlags::Control;
    isOptionPressed = m_modifierFlags & ModifierFlags::Option;
    // For other events the point argument is ignored and the last mouse point stands.
    if (!isMouse)
        return m_lastPt;
    // Rests on isMouse alone, so callers may pass true only for a QMouseEvent.
    const auto &mouse = static_cast<const QMouseEvent &>(event);
    // A release keeps the count of its press, as the double click's release
    // must still read as the second click.
    if (isMouseDown)
        m_clickCount = event.type() == QEvent::MouseButtonDblClick ? 2 : 1;
    else if (event.type() == QEvent::MouseMove)
        m_clickCount = 0;
    // The old point must be kept before it is overwritten.
    m_prevPt = m_lastPt;
    m_lastPt = point;
    // On a press both global points are the same, so the first drag measures from the press and
    // not from where the pointer was last seen.
    m_prevGlobalPt = isMouseDown ? mouse.globalPosition() : m_lastGlobalPt;
    m_lastGlobalPt = mouse.globalPosition();
    const workView *view = canvas();
    m_ptInView = view && view->bounds().contains(m_lastPt);
    // The context-menu press (Control alone in the select kind) opens the
    // canvas menu before anything else happens.
    if (isMouseDown && m_toolState == kSelect && isContextMenuPress() && curDesignItem())
        mouseContentMenu(mouse);
    return m_lastPt;
}

// Looks for a knob of the selection under the last point. The results are cleared first, so a miss
// leaves no knob from an earlier press for isLinkKnob(), isCurveKnob() and getKnobCursor() to
// read.
bool Tool::isKnobFromPoint(bool save)
{
    m_selKnob = kNoKnob;
    m_selKnobCurve = 0;
    m_isRotateKnob = false;
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    if (!selection)
        return false;
    qint64 curve = 0;
    bool rotate = false;
    // Takes the zoom as well as the point, and fills curve and rotate, which are stored only on a
    // hit.
    const qint64 knob = selection->knobFromPoint(m_lastPt, &curve, &rotate, save, item->zoom());
    if (knob == kNoKnob || knob < 0)
        return false;
    m_selKnob = knob;
    m_selKnobCurve = curve;
    m_isRotateKnob = rotate;
    return true;
}

bool Tool::isLinkKnob() const
{
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    return selection && m_selKnob != kNoKnob && selection->isLinkKnob(m_selKnob);
}

bool Tool::isCurveKnob() const
{
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    return selection && m_selKnob != kNoKnob && selection->isCurveKnob(m_selKnob);
}

std::optional<QCursor> Tool::getKnobCursor() const
{
    DesignItem *item = curDesignItem();
    BaseFrame *selection = item ? item->getSelectedFrame() : nullptr;
    if (!selection || m_selKnob == kNoKnob)
        return std::nullopt;
    return selection->getKnobCursor(m_selKnob, m_selKnobCurve, m_isRotateKnob);
}

void Tool::snapCreatedPoint(qint64 operation)
{
    DesignItem *item = curDesignItem();
    if (!item || isCommandPressed)
        return;
    const std::shared_ptr<DocPref> pref = DocPref::getDocPref();
    if (!pref)
        return;
    // Each preference covers its own operations: adding a line or curve point obeys
    // isSnapCreate(), moving a point or curve controls isSnapCurve(). Others, such as closing the
    // path, do not snap.
    const bool create = (operation == kOpLineTo || operation == kOpCurveTo) && pref->isSnapCreate();
    const bool curve = (operation == kOpMoveLinePt || operation == kOpMoveCurvePt ||
                        operation == kOpMoveCurveControls) &&
                       pref->isSnapCurve();
    if (!create && !curve)
        return;
    QPointF delta;
    // The point is passed as a rectangle of no size. The shift goes into m_lastPt itself, so later
    // steps of the gesture also see the snapped point.
    if (item->snapRect(QRectF(m_lastPt, QSizeF()), delta))
        m_lastPt += delta;
}

void Tool::framePathPtOperation(qint64 operation)
{
    // Must come first, as the operation below takes m_lastPt.
    snapCreatedPoint(operation);
    m_baseFrame->framePathPtOperation(operation, m_lastPt, quint32(m_modifierFlags));
}

BaseFrame::Ptr Tool::addFrame()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return nullptr;
    // A copy, so the new frame is not built on the path the task frame goes on using.
    const MyBezierPath::Ptr path = m_baseFrame->getFramePathCopy();
    return item->addSelectedNewFrame(path.get(), tool2FrameType(), tool2BarcodeType(), DesignItem::kNoIndex);
}

bool Tool::isUnderFramePathFirstPt() const
{
    // With fewer than two elements there is no segment yet, so being over the start point does not
    // count.
    return m_baseFrame->getFramePathElementsCount() >= 2 && m_baseFrame->isUnderFirstPt(m_lastPt);
}

// ---- the canvas

workView *Tool::canvas() const
{
    // Each link may be absent, so callers must expect null, as applyEventFlags() does.
    DocElement *content = curDocElement();
    DocElementProtocol *document = content ? content->getProtocol() : nullptr;
    return document ? document->deGetView() : nullptr;
}

void Tool::refreshWorkView() const
{
    // Does nothing once the content has gone.
    if (DocElement *content = curDocElement())
        content->refreshWorkView();
}

void Tool::refreshMode(bool suspend) const
{
    if (DocElement *content = curDocElement())
        content->refreshMode(suspend);
}
