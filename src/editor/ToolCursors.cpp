// The canvas cursor for the tool kind, the gesture phase and what lies
// under the pointer.
#include "Tool.h"

#include "DesignItem.h"
#include "Resources.h"
#include "workView.h"

#include <QPixmap>

namespace {
// Picks the canvas cursor from the tool state, the mode and the knob or frame under the last
// pointer position. setCursor settles the cases that override the rest, then asks the design item
// what lies at m_lastPt and leaves the path point tools to pathPointCursor. Cursors travel as
// optionals, so a missing image or an undecided case ends as the arrow in one place. The result
// goes through setCanvasCursor, which also remembers it in m_cursor.
QCursor guideCursor(std::optional<CanvasCursor> cursor)
{
    switch (cursor.value_or(CanvasCursor::Arrow)) {
    case CanvasCursor::ResizeVertical: return Qt::SizeVerCursor;
    case CanvasCursor::ResizeHorizontal: return Qt::SizeHorCursor;
    case CanvasCursor::Disappearing: return Qt::ForbiddenCursor;
    case CanvasCursor::Arrow: break;
    }
    return Qt::ArrowCursor;
}

const QString kCursorFolder = QStringLiteral("Cursors");
const QString kLockerCursor = QStringLiteral("LockerCursor");
const QString kPolygonCursor = QStringLiteral("Poligon");
const QString kPolygonCloseCursor = QStringLiteral("Poligon_close");
} // namespace

// The hot spot x, y is counted in image pixels from the top left corner, so 1, 19 puts it near the
// lower left of a 20 pixel high picture. An image that is not found or does not load gives nullopt
// rather than a blank cursor.
std::optional<QCursor> Tool::imageCursor(const QString &name, int x, int y) const
{
    const QString path = Resources::pathForResource(name, QStringLiteral("png"), kCursorFolder);
    QPixmap image;
    if (path.isEmpty() || !image.load(path))
        return std::nullopt;
    return QCursor(image, x, y);
}

void Tool::setCanvasCursor(const QCursor &cursor)
{
    // Stored before the canvas is looked up, so m_cursor is current even when there is no canvas
    // to show it.
    m_cursor = cursor;
    if (workView *view = canvas())
        view->setCursor(cursor);
}

void Tool::setCursor()
{
    DesignItem *item = curDesignItem();
    if (!item)
        return;
    // Tested before the mode and the tool, so the open hand wins over a guide drag and over each
    // tool's own cursor.
    if ((isShiftPressed && isControlPressed && isCommandPressed) || m_toolState == kHand) {
        setCanvasCursor(Qt::OpenHandCursor);
        return;
    }
    // During a guide drag the cursor already set stays as it is.
    if (m_toolMode == kGuide)
        return;
    const std::optional<QCursor> knob = getKnobCursor();
    bool isEditPath = false;
    // Fills isEditPath as well as returning the hit; the path point tools further down need both.
    const bool underSelected = item->underSelectedFrame2(m_lastPt, &isEditPath);
    const bool locked = item->isSelectedFramesIsLocked();
    std::optional<QCursor> cursor;
    switch (m_toolState) {
    case kSelect:
        // Idle with no knob: empty canvas shows the guide's cursor or the arrow, an unselected
        // frame the pointing hand, and a selected frame the open hand or the locker.
        if (m_toolMode == kIdle && m_selKnob == kNoKnob) {
            if (!item->underFrame(m_lastPt) && !underSelected)
                cursor = guideCursor(item->getGuideCursorByPoint(m_lastPt));
            else if (!underSelected)
                cursor = QCursor(Qt::PointingHandCursor);
            else
                cursor = locked ? imageCursor(kLockerCursor, 9, 9) : QCursor(Qt::OpenHandCursor);
        } else if (m_toolMode == kMoving) {
            if (locked)
                cursor = imageCursor(kLockerCursor, 9, 9);
            else
                cursor = QCursor(m_copyMode ? Qt::DragCopyCursor : Qt::ClosedHandCursor);
        } else {
            // Reached over a knob, or in a mode other than idle and moving, so the knob decides.
            cursor = knob;
        }
        break;
    case kText:
    case kOvalText:
    case kVerticalText: cursor = imageCursor(QStringLiteral("linkTextCursor"), 0, 0); break;
    case kRectangle:
    case kRoundRectangle:
    case kOval:
    case kStar:
    case kLine: cursor = imageCursor(kPolygonCursor, 10, 10); break;
    case kFreehand:
    case kPolygon:
        // The closing image appears only while a path is being built and the pointer is back on
        // its first point, where the path can be closed.
        cursor = m_toolMode == kBuilding && isUnderFramePathFirstPt() ? imageCursor(kPolygonCloseCursor, 10, 10)
                                                                       : imageCursor(kPolygonCursor, 10, 10);
        break;
    case kPen:
        cursor = m_toolMode == kBuilding && isUnderFramePathFirstPt() ? imageCursor(kPolygonCloseCursor, 10, 10)
                                                                       : imageCursor(QStringLiteral("Pen"), 1, 19);
        break;
    case kPathInsert:
    case kPathDelete:
    case kPathConvert:
    case kPathMove: cursor = pathPointCursor(underSelected && isEditPath, knob); break;
    default: cursor = knob; break;
    }
    // A missing image or no cursor at all shows the arrow.
    setCanvasCursor(cursor.value_or(QCursor(Qt::ArrowCursor)));
}

std::optional<QCursor> Tool::pathPointCursor(bool overEditedPath, const std::optional<QCursor> &knob) const
{
    // Away from the edited path these tools behave like any other and show the knob's cursor.
    if (!overEditedPath)
        return knob;
    if (m_toolMode == kMoving)
        return QCursor(Qt::ClosedHandCursor);
    if (m_toolMode == kResizing)
        return QCursor(Qt::PointingHandCursor);
    if (m_toolMode != kIdle && m_toolMode != kBuilding)
        return knob;
    // The first curve knob is tested before the tool, so it gives the pointing hand whichever path
    // tool is active. Knobs that neither branch below claims go on to the switch.
    if (m_selKnob != kNoKnob && isCurveKnob()) {
        BaseFrame *selection = curDesignItem()->getSelectedFrame();
        if (selection && m_selKnob == selection->getFirstCurveKnobIndex())
            return QCursor(Qt::PointingHandCursor);
        // An m_selKnobCurve of 2 picks the corner image, any other value the curve image.
        if (m_toolState == kPathConvert)
            return imageCursor(m_selKnobCurve == 2 ? QStringLiteral("Convert Anchor Point to Coner")
                                                   : QStringLiteral("Convert Anchor Point to Curve"),
                               1, 19);
        if (m_toolState == kPathDelete)
            return imageCursor(QStringLiteral("Delete Anchor Point"), 1, 19);
    }
    switch (m_toolState) {
    case kPathConvert: return imageCursor(QStringLiteral("Convert Anchor Point"), 1, 19);
    case kPathInsert:
        if (m_selKnob == kNoKnob)
            return imageCursor(QStringLiteral("Insert Anchor Point"), 1, 19);
        return imageCursor(QStringLiteral("Start a New Path"), 1, 19);
    // Reached only when the pointer is not on a curve knob, since that case returned the delete
    // image above.
    case kPathDelete: return imageCursor(QStringLiteral("Start a New Path"), 1, 19);
    default: return knob;
    }
}
