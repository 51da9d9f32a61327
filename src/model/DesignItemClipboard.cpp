/*
 * Moves frames, pictures and text between a design item and the pasteboard. Copying writes the
 * selection as one block of data, and pasting reads it back, makes the new frames the selection
 * and then places them. Without frame data on the pasteboard, pasting turns to pictures and then
 * to plain text. The pasting paths that change the design item run inside pasteInBracket, which
 * clears the old selection and gathers the work into one undo step.
 */
#include "DesignItem.h"

#include "AttributedString.h"
#include "BaseFrameTextView.h"
#include "DocPref.h"
#include "FramesCopyData.h"
#include "ImageCache.h"
#include "Pasteboard.h"
#include "UndoGrouping.h"

namespace {
const QString kPasteFramesAction = QStringLiteral("Paste Frames");

// The paste offsets of the preferences, in points.
QPointF pasteOffset()
{
    const auto pref = DocPref::getDocPref();
    return pref ? QPointF(pref->copyPasteOffset_X(), pref->copyPasteOffset_Y()) : QPointF(5, 5);
}

// The 100 x 100 point square a pasted picture or text starts on.
MyBezierPath::Ptr pasteSquare(const QPointF &center)
{
    return MyBezierPath::bezierPathWithRect(QRectF(center - QPointF(50, 50), QSizeF(100, 100)));
}
} // namespace

// Copying and pasting must use the same name, since pasting recognises frame data by it; changing
// it makes data copied under the old name unavailable to a paste.
QString DesignItem::framesPasteboardType()
{
    return QStringLiteral("Tessaly Labels Pro Frames");
}

// Returns empty data when nothing is selected. With onlyPlainShapes a single member with text or
// an image rejects the whole selection, not just that member.
QByteArray DesignItem::getDataFromSelectedFrame(bool onlyPlainShapes, bool includeImages) const
{
    if (!m_selectedFrame || !m_selectedFrame->hasSubFrames())
        return {};
    if (onlyPlainShapes) {
        for (const BaseFrame::Ptr &frame : m_selectedFrame->subFrames()) {
            if (frame->isHasTextFrame() || frame->isExistImage())
                return {};
        }
    }
    return FramesCopyData::write(*m_selectedFrame, includeImages ? imageCache() : nullptr);
}

// A centerMode of -1 centres the frames on the label, and -2 centres them on point. A positive
// mode moves them to point or, when point is (0, 0), shifts them by the paste offset times the
// mode; mode 0 leaves them in place. Unreadable data returns false before the selection is
// touched.
bool DesignItem::addDataToSelectedFrame(const QByteArray &data, qint64 centerMode, const QPointF &point)
{
    const std::optional<FramesCopyData> copied = FramesCopyData::read(data);
    if (!copied || !m_selectedFrame)
        return false;
    pasteInBracket([&] {
        BaseFrame &selection = *m_selectedFrame;
        addSelectedFrames(copied->frames);
        selection.updateSubFramesTextLink(&selection);
        // The same data can be pasted repeatedly. Without new IDs the copies would share theirs,
        // and getFrameByID would find just the first of them.
        selection.setNewID();
        selection.updateFramePath();
        if (copied->images)
            selection.updateSubFramesImages(copied->images.get());
        addSelectedNewFrames(copied->frames);
        selection.setRotation1Undo(copied->rotation);
        if (centerMode == -1) {
            selection.moveByCenterUndo(getCenterDesignElement());
        } else if (centerMode == -2) {
            selection.moveByCenterUndo(point);
        } else if (centerMode > 0 && point != QPointF()) {
            selection.moveTo(float(point.x()), float(point.y()));
        } else if (centerMode > 0) {
            // With offsets of 5 and 5, mode 1 shifts the frames by (5, 5) and mode 2 by (10, 10),
            // so repeated pastes step away from one another.
            const QPointF offset = pasteOffset() * double(centerMode);
            selection.moveBy(float(offset.x()), float(offset.y()));
        }
        selection.updateFramePathUndo(kPasteFramesAction);
        setUndoActionName(kPasteFramesAction);
    });
    return true;
}

// Builds a frame from copied data without adding it to the frame list or the selection, and
// returns null if the data can't be read. Several copied frames are wrapped in a new group, which
// takes the copied rotation; a single frame is returned itself.
BaseFrame::Ptr DesignItem::addDataTo1Frame(const QByteArray &data)
{
    const std::optional<FramesCopyData> copied = FramesCopyData::read(data);
    if (!copied)
        return nullptr;
    BaseFrame::Ptr frame = copied->frames.first();
    if (copied->frames.size() > 1) {
        frame = BaseFrame::frameFromPath(nullptr);
        frame->setFrameType(BaseFrame::Group);
        for (const BaseFrame::Ptr &member : copied->frames)
            frame->addSubFrame(member);
        frame->setRotation1(copied->rotation);
    }
    frame->setParent(this);
    frame->updateSubFramesTextLink(frame.get());
    frame->setNewID();
    frame->updateFramePath();
    if (copied->images)
        frame->updateSubFramesImages(copied->images.get());
    return frame;
}

void DesignItem::copySelectedFrames()
{
    if (!hasSelectedFrames())
        return;
    QByteArray data = getDataFromSelectedFrame(false, true);
    // Pictures too large to travel stay behind: the frames keep their image
    // IDs, which this document still resolves.
    if (data.size() > FramesCopyData::kMaxDataSize)
        data = getDataFromSelectedFrame(false, false);
    Pasteboard::declareTypes({framesPasteboardType()});
    if (!data.isEmpty())
        Pasteboard::setData(data, framesPasteboardType());
    // The next paste then uses mode 1 and lands one offset away from the original instead of
    // exactly on it.
    m_pasteCount = 1;
}

void DesignItem::cutSelectedFrames()
{
    // Copying must come first, since it reads the selection that the deletion empties.
    copySelectedFrames();
    deleteSelectedFrames();
}

void DesignItem::pasteSelectedFrames(const QPointF &point, bool keepStyle)
{
    if (Pasteboard::availableType(framesPasteboardType())) {
        const auto data = Pasteboard::dataForType(framesPasteboardType(), FramesCopyData::kMaxDataSize);
        const qint64 mode = m_pasteCount++;
        if (data && addDataToSelectedFrame(*data, mode, point))
            markChanged();
        // Frame data takes precedence: even if it can't be read, the paste ends here and does not
        // fall back to pictures or text.
        return;
    }
    // A point of (0, 0) stands for no point given, so the paste goes to the middle of the label.
    const QPointF at = point == QPointF() ? getCenterDesignElement() : point;
    if (Pasteboard::hasImages())
        pastePictures(at);
    else if (const auto text = Pasteboard::readString())
        pasteText(*text, at, keepStyle);
}

void DesignItem::pastePictures(QPointF point)
{
    ImageCache *store = imageCache();
    const auto added = store ? store->addFromClipboard() : std::nullopt;
    // Nothing to add ends the paste before pasteInBracket, so the current selection survives.
    if (!added || added->isEmpty())
        return;
    const QPointF offset = pasteOffset();
    pasteInBracket([&] {
        for (const double imageId : *added) {
            // The point is a copy that moves on with each picture. From (100, 100) with offsets of
            // 5, the first square is centred on (105, 105) and the second on (110, 110).
            point += offset;
            const MyBezierPath::Ptr square = pasteSquare(point);
            if (const BaseFrame::Ptr frame = addSelectedNewFrame(square.get(), BaseFrame::Rectangle, 0)) {
                frame->setImageID(imageId);
                // Fill off, the picture's proportions.
                frame->resetFrameByImage1(3);
            }
        }
    });
}

void DesignItem::pasteText(const QString &text, const QPointF &point, bool keepStyle)
{
    pasteInBracket([&] {
        const MyBezierPath::Ptr square = pasteSquare(point);
        const BaseFrame::Ptr frame = addSelectedNewFrame(square.get(), BaseFrame::Text, 0);
        if (!frame || !frame->getTextView())
            return;
        // Plain text has no style of its own to keep: both ways it takes the
        // new frame's typing attributes.
        (void)keepStyle;
        const AttributedString pasted(text, frame->getTextView()->typingAttributes());
        frame->setTextStorage(&pasted);
    });
}

// Runs work at once, between the two refreshMode calls. Clearing the selection is part of the same
// undo group as the work, and the group closes before the views are refreshed. An early return
// inside work leaves just the work, so the closing steps still run.
void DesignItem::pasteInBracket(const std::function<void()> &work)
{
    refreshMode(true);
    {
        const UndoGrouping group(undoManager());
        unselectSelectedFrames(std::nullopt);
        work();
    }
    refreshMode(false);
    markChanged();
    refreshWorkView();
    refreshInfo();
}
