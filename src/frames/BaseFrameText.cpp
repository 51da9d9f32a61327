/*
 * Gives a frame its live text: a text view whose container sits in a layout manager. Chained
 * frames share one manager, so text runs from container to container in list order, and a wrap
 * container's back pointer leads from there to its frame. The list m_textLinkedFramesID is a
 * passing form of a chain: updateSubFramesTextLink turns it into moved views and clears it.
 * Drawing and over-fill checks lay the text out and leave m_glyphRange and m_textOverFill behind,
 * which the length count reads later. Changes to content register their inverse for undo before
 * they touch the storage.
 */
#include "BaseFrame.h"

#include "BaseFrameTextView.h"
#include "FrameContentHooks.h"
#include "FrameHost.h"
#include "FrameTextBound.h"
#include "GlyphInfo.h"
#include "GraphicsContext.h"
#include "NSTextWrapContainer.h"
#include "TBarInfo.h"
#include "UndoGrouping.h"
#include "UndoManager.h"

#include <QHash>
#include <QPainter>

// ---- Text objects ---------------------------------------------------------------

void BaseFrame::makeTextFrame()
{
    // The old view goes first, so a frame whose type lies outside Text to PowerText ends up with
    // none. The other methods read a null m_textView as "no text here". The range test relies on
    // the order of the enum values.
    m_textView.reset();
    if (m_frameType < Text || m_frameType > PowerText)
        return;
    // Each thread owns the text objects it makes, so they are made in place.
    m_textView = BaseFrameTextView::initWithFrame(getFrameBounds(), std::make_shared<TextContainer>(QSizeF(0, 0)));
    m_textView->setBaseFrame(this);
    // Only a Text frame gets a wrap container, and only such a container knows its frame. Chain
    // code finds frames through that back pointer and skips containers without it. Size tracking
    // is off here because drawRectText sets the container size itself.
    if (m_frameType == Text) {
        auto wrap = NSTextWrapContainer::initWithContainerSize(getFrameBounds().size());
        wrap->setBaseFrame(this);
        m_textView->replaceTextContainer(wrap);
        m_textView->setTracksSize(false);
    } else {
        m_textView->setTracksSize(true);
    }
    m_textView->setAllowsUndo(true);
    m_textView->setDrawsBackground(false);
    // The view starts read-only; setFrameTextAlign turns editing on just for the length of its own
    // change.
    m_textView->setEditable(false);
}

// In a chain this is the text of the whole chain, not the part shown in this frame. It is null
// when the frame has no view, so callers test it first.
std::shared_ptr<AttributedString> BaseFrame::textStorage() const
{
    return m_textView ? m_textView->textStorage() : nullptr;
}

qint64 BaseFrame::getTextStorageLength() const
{
    const auto text = textStorage();
    return text ? text->length() : 0;
}

// No value means there is no view or no layout manager, which differs from an empty list. The
// order of the list is the order in which text flows.
std::optional<QList<std::shared_ptr<TextContainer>>> BaseFrame::textContainers() const
{
    if (!m_textView || !m_textView->layoutManager())
        return std::nullopt;
    return m_textView->layoutManager()->textContainers();
}

BaseFrameTextView *BaseFrame::firstTextView() const
{
    const auto containers = textContainers();
    if (!containers || containers->isEmpty())
        return nullptr;
    const std::shared_ptr<TextContainer> &first = containers->first();
    // The frame's own container is compared first, because the frame types other than Text hold a
    // plain container with no back pointer and could not be found by the cast below.
    if (first == m_textView->textContainer())
        return m_textView.get();
    if (auto *wrap = dynamic_cast<NSTextWrapContainer *>(first.get()); wrap && wrap->getBaseFrame())
        return wrap->getBaseFrame()->getTextView();
    return nullptr;
}

// Without the test of m_textView a frame with no view would compare null with null and count as
// first. A frame that stands alone is first in its own chain.
bool BaseFrame::isFirstTextView() const
{
    return m_textView && firstTextView() == m_textView.get();
}

BaseFrame *BaseFrame::firstTextViewBaseFrame() const
{
    BaseFrameTextView *view = firstTextView();
    return view ? view->getBaseFrame() : nullptr;
}

// ---- Chains ---------------------------------------------------------------------

void BaseFrame::setTextLink(BaseFrameTextView *view, bool next)
{
    // It is this frame's view that moves, into the manager of the given view; the given view stays
    // where it is. The call does nothing when either side lacks what it needs or when a view would
    // be linked to itself.
    if (!view || !m_textView || !m_textView->textContainer() || view == m_textView.get())
        return;
    const std::shared_ptr<LayoutManager> manager = view->layoutManager();
    if (!manager)
        return;
    // With next the frame goes directly behind the given view: for containers A, B and view A the
    // index is 1, giving A, this, B. Without next it goes to the front, index 0. A container the
    // manager doesn't know sends the frame to the end.
    int index = 0;
    if (next) {
        const int i = manager->indexOfTextContainer(view->textContainer().get());
        index = i < 0 ? int(manager->textContainers().size()) : i + 1;
    }
    m_textView->moveToLayoutManager(manager, index);
}

std::optional<QList<double>> BaseFrame::chainFrameIDs() const
{
    // The list is created on the first frame found, so a returned value is never an empty list. A
    // Text frame that stands alone gives a list with just its own identifier.
    std::optional<QList<double>> ids;
    if (!m_textView || m_frameType != Text)
        return ids;
    for (const auto &container : textContainers().value_or(QList<std::shared_ptr<TextContainer>>())) {
        auto *wrap = dynamic_cast<NSTextWrapContainer *>(container.get());
        if (!wrap || !wrap->getBaseFrame())
            continue;
        if (!ids)
            ids = QList<double>();
        ids->append(wrap->getBaseFrame()->getID());
    }
    return ids;
}

// Stores the live chain as identifiers, replacing whatever list was held, even when there is no
// chain to report.
const std::optional<QList<double>> &BaseFrame::createLinkedFramesID()
{
    m_textLinkedFramesID = chainFrameIDs();
    return m_textLinkedFramesID;
}

double BaseFrame::getLinkedFrameID(qint64 offset) const
{
    // Reads the stored list and not the live chain, so the list has to be made or loaded first.
    // With identifiers 7, 9, 12 and own identifier 9, offset -1 gives 7, offset 1 gives 12 and
    // offset 2 gives 0. Zero stands for "no such frame".
    if (!m_textLinkedFramesID)
        return 0;
    const QList<double> &ids = *m_textLinkedFramesID;
    const qsizetype start = ids.indexOf(m_ID);
    if (start < 0)
        return 0;
    const qsizetype target = start + offset;
    return target >= 0 && target < ids.size() ? ids[target] : 0;
}

qint64 BaseFrame::calckLinkedFramesTextLenght() const
{
    // Adds up the ranges the frames recorded at their last layout; nothing is laid out here. The
    // sum is therefore only as fresh as the last drawing or over-fill check of each frame in the
    // chain.
    if (m_frameType != Text || !m_textView)
        return qint64(m_glyphRange.length);
    qint64 total = 0;
    for (const auto &container : textContainers().value_or(QList<std::shared_ptr<TextContainer>>())) {
        auto *wrap = dynamic_cast<NSTextWrapContainer *>(container.get());
        if (wrap && wrap->getBaseFrame())
            total += qint64(wrap->getBaseFrame()->m_glyphRange.length);
    }
    return total;
}

std::shared_ptr<AttributedString> BaseFrame::chainText(bool cut, GlyphRange *range) const
{
    const auto text = textStorage();
    if (!text)
        return nullptr;
    // Works on a copy, so the cut never touches the text the chain shares.
    auto copy = std::make_shared<AttributedString>(*text);
    const LayoutManager::Range laid =
        m_textView->layoutManager()->glyphRangeForTextContainer(m_textView->textContainer().get());
    // The range is reported in positions of the whole text, whether or not the copy is cut
    // afterwards.
    if (range)
        *range = GlyphRange{quint64(laid.location), quint64(laid.length)};
    // A follower whose range starts at 120 loses the first 120 characters and keeps its own part
    // and everything behind it. The head keeps the whole text.
    if (cut && !isFirstTextView())
        copy->deleteCharacters(0, laid.location);
    return copy;
}

// Beyond returning the copy, this refreshes m_glyphRange, which chainText leaves alone when it is
// given no range.
std::shared_ptr<AttributedString> BaseFrame::textStorageLinked(bool cut)
{
    return chainText(cut, &m_glyphRange);
}

void BaseFrame::updateSubFramesTextLink(BaseFrame *root)
{
    if (!root)
        return;
    // What root->findID answers, for every identifier at once: the first
    // frame of the tree (in the order findID walks it) that has it.
    QHash<double, BaseFrame *> byID;
    const std::function<void(BaseFrame &)> index = [&](BaseFrame &frame) {
        if (!byID.contains(frame.m_ID))
            byID.insert(frame.m_ID, &frame);
        for (const Ptr &sub : std::as_const(frame.m_sub_frames))
            index(*sub);
    };
    index(*root);
    const auto findID = [&byID](double id) { return byID.value(id, nullptr); };
    // Sub-frames are visited before their parent, and only frames without sub-frames link
    // anything. The index is complete by now, so a head can reach a follower anywhere in the tree,
    // visited or not.
    const std::function<void(BaseFrame &)> visit = [&](BaseFrame &frame) {
        for (const Ptr &sub : frame.m_sub_frames)
            visit(*sub);
        if (!frame.m_sub_frames.isEmpty() || !frame.m_textLinkedFramesID)
            return;
        // With 7, 9, 12 all present, 9 and 12 find a predecessor and step back, while 7 becomes
        // the head. If 7 isn't in the tree, 9 takes its place and links 12.
        const double previous = frame.getLinkedFrameID(-1);
        if (previous != 0 && findID(previous)) {
            frame.clearLinkedFramesID(); // a follower: its head links it
            return;
        }
        const QList<double> ids = *frame.m_textLinkedFramesID;
        BaseFrame *last = &frame;
        // When the frame's own identifier isn't in the list, indexOf gives -1, i starts at 0 and
        // the loop ends at once. The walk also stops at the first identifier that can't be found:
        // without 9, frame 7 stays alone and 12 is a head of its own.
        for (qsizetype i = ids.indexOf(frame.m_ID) + 1; i > 0 && i < ids.size(); ++i) {
            BaseFrame *found = findID(ids[i]);
            if (!found || found == &frame)
                break;
            // Each frame goes behind the one linked before it. Linking all of them behind the head
            // would reverse the followers.
            found->setTextLink(last->getTextView(), true);
            found->clearLinkedFramesID();
            last = found;
        }
        last->clearLinkedFramesID();
        frame.clearLinkedFramesID();
    };
    visit(*root);
}

// ---- Text content -----------------------------------------------------------------

std::optional<QString> BaseFrame::getTextString() const
{
    // A missing value means the frame has no source of text, while an empty string means the
    // source is there but empty. Power Text and barcodes keep their string in m_gi and m_bi,
    // outside the text storage.
    if (m_frameType >= Text && m_frameType <= VerticalText) {
        const auto text = textStorage();
        return text ? std::optional<QString>(text->string()) : std::nullopt;
    }
    if (m_frameType == PowerText && m_gi)
        return m_gi->powerText();
    if (m_frameType == Barcode && m_bi)
        return m_bi->barStr();
    return std::nullopt;
}

void BaseFrame::setTextString(const QString &text)
{
    if (m_frameType >= Text && m_frameType <= VerticalText) {
        setTextStorage(text);
    } else if (m_frameType == PowerText) {
        setGlyphInfoText(text);
    } else if (m_frameType == Barcode && m_bi) {
        m_bi->setData(text);
        updateBarcodeFrameBound();
        m_isImageInvalid = true;
        m_isPowerTextInvalid = true;
    }
}

void BaseFrame::setTextStorage(const AttributedString *text)
{
    if (!text)
        return;
    // Nothing longer than a frame holds is taken, so nothing longer is saved.
    AttributedString kept;
    // The shortened copy lives at function scope because text points at it until the end of the
    // call.
    if (FrameTextBound::isTooLong(text->string())) {
        kept = FrameTextBound::cut(*text);
        text = &kept;
    }
    UndoManager *undo = undoManager();
    const bool selection = m_frameType == Selection;
    const auto storage = textStorage();
    {
        const UndoGrouping group(undo, selection);
        // A Selection frame records no text of its own. For other frames the former text is
        // captured by value, since the storage is about to be overwritten; the inverse runs this
        // same method, which can register the step back in turn.
        if (undo && !selection && undo->isUndoRegistrationEnabled()) {
            const AttributedString former = storage ? *storage : AttributedString();
            undo->registerUndoWithTarget(this, inverseCall([former](BaseFrame &f) { f.setTextStorage(&former); }));
            undo->setActionName(undoName(QStringLiteral("Text Type")));
        }
        // Text that already is the storage needs no assignment, and a frame without storage only
        // gets its change flags set.
        if (storage && text != storage.get())
            storage->setAttributedString(*text);
    }
    m_isChanged = true;
    m_isContentChanged = true;
}

void BaseFrame::setTextStorage(const QString &text)
{
    const auto storage = textStorage();
    AttributedString replacement(text);
    // Plain characters take the attributes of the first character replaced.
    if (storage && storage->length() > 0)
        replacement = AttributedString(text, storage->attributesAtIndex(0));
    setTextStorage(&replacement);
}

// ---- Wrap and flip attributes ---------------------------------------------------

qint64 BaseFrame::getTextWrap() const
{
    return effectiveValue(&BaseFrame::getTextWrap, m_textWrap, RecurseCompare::Int64, qint64(1));
}

void BaseFrame::setTextWrap(qint64 wrap)
{
    const QString key = QStringLiteral("text Wrap");
    // The closure holds the new value by copy, so it stays valid if it is kept after this call. It
    // goes both to the undo record and to changeAttribute, and repeats this setter on the frame it
    // is given. The three setters below follow the same pattern with their own field.
    const auto apply = [wrap](BaseFrame &f) { f.setTextWrap(wrap); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_textWrap, apply, markChanged), [this, wrap] { m_textWrap = wrap; },
                    apply, true);
}

qint64 BaseFrame::getTextRunaroundMode() const
{
    return effectiveValue(&BaseFrame::getTextRunaroundMode, m_textRunaroundMode, RecurseCompare::Int64, qint64(0));
}

void BaseFrame::setTextRunaroundMode(qint64 mode)
{
    const QString key = QStringLiteral("text Wrap mode");
    const auto apply = [mode](BaseFrame &f) { f.setTextRunaroundMode(mode); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_textRunaroundMode, apply, markChanged), [this, mode] { m_textRunaroundMode = mode; },
                    apply, true);
}

qint64 BaseFrame::getTextWrapMargin() const
{
    return effectiveValue(&BaseFrame::getTextWrapMargin, m_textWrapMargin, RecurseCompare::Int64, qint64(1));
}

void BaseFrame::setTextWrapMargin(qint64 margin)
{
    const QString key = QStringLiteral("Text Wrap Margin");
    const auto apply = [margin](BaseFrame &f) { f.setTextWrapMargin(margin); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_textWrapMargin, apply, markChanged), [this, margin] { m_textWrapMargin = margin; },
                    apply, true);
}

qint64 BaseFrame::getOvalFlipText() const
{
    return effectiveValue(&BaseFrame::getOvalFlipText, m_textFlip, RecurseCompare::Int64, qint64(1));
}

void BaseFrame::setOvalFlipText(qint64 flip)
{
    const QString key = QStringLiteral("text oval flip");
    const auto apply = [flip](BaseFrame &f) { f.setOvalFlipText(flip); };
    changeAttribute(key, fieldUndo(key, &BaseFrame::m_textFlip, apply, markChanged), [this, flip] { m_textFlip = flip; },
                    apply, true);
}

// ---- Over-fill and drawing --------------------------------------------------------

bool BaseFrame::calckOverFillText()
{
    // Cleared before the checks, so each early return leaves the flag false rather than at its
    // former value.
    m_textOverFill = false;
    if (!m_textView)
        return false;
    const auto text = textStorage();
    const std::shared_ptr<LayoutManager> &manager = m_textView->layoutManager();
    if (!text || text->length() == 0 || !manager || manager->textContainers().isEmpty())
        return false;
    // Only the last container of a chain can over-fill, because an earlier one hands its surplus
    // to the next.
    if (manager->textContainers().last() != m_textView->textContainer())
        return false;
    const LayoutManager::Range range = manager->glyphRangeForTextContainer(m_textView->textContainer().get());
    m_glyphRange = GlyphRange{quint64(range.location), quint64(range.length)};
    // A text of 500 characters whose last range ends at 420 is over-filled; one whose range ends
    // at 500 fits exactly.
    m_textOverFill = range.end() < text->length();
    return m_textOverFill;
}

void BaseFrame::drawText(float zoom)
{
    if (!m_textView)
        return;
    if (m_frameType == Text)
        drawRectText(zoom);
    if (m_frameType == OvalText)
        drawOvalText(zoom);
    if (m_frameType == VerticalText)
        drawVerticalText(zoom);
    if (m_frameType == PowerText) {
        // Power Text is drawn by a hook; while none is set, the frame draws no text.
        if (const auto &draw = FrameContentHooks::shared().drawPowerText)
            draw(*this, zoom);
    }
}

void BaseFrame::drawRectText(float)
{
    if (m_frameType != Text || !m_textView)
        return;
    const auto text = textStorage();
    const std::shared_ptr<LayoutManager> manager = m_textView->layoutManager();
    if (!text || text->length() == 0 || !manager)
        return;
    const int n = int(manager->textContainers().size());
    const int i = manager->indexOfTextContainer(m_textView->textContainer().get());
    if (i < 0 || i >= n)
        return;
    const std::shared_ptr<TextContainer> &container = manager->textContainers()[i];
    const float margin = insertMargin();
    const QRectF bounds = getFrameBounds();
    // The region around which text wraps has to be in place before the glyph range is asked for
    // below. A frame without a parent passes an empty list, so it has no obstacles.
    if (auto *wrap = dynamic_cast<NSTextWrapContainer *>(container.get())) {
        wrap->setBaseFrame(this);
        const QList<OverlayPath> obstacles = m_parent ? m_parent->getOverPathsForTextFrame(*this) : QList<OverlayPath>();
        wrap->setAroundBezierPaths(obstacles, bounds, margin);
    }
    // The margin comes off all four sides: bounds of 200 by 100 with a margin of 5 leave 190 by
    // 90, and the glyphs start 5 in from the top left.
    const QRectF area = bounds.adjusted(margin, margin, -margin, -margin);
    // The container tells the layout when its size or region changes; the
    // layout stays as long as they and the text stay.
    container->setContainerSize(area.size());
    const LayoutManager::Range range = manager->glyphRangeForTextContainer(container.get());
    // Recorded before the painter is checked, so the range and the over-fill flag are brought up
    // to date even when nothing can be drawn.
    m_glyphRange = GlyphRange{quint64(range.location), quint64(range.length)};
    // In a chain of three, the first two frames leave this false however much text follows.
    m_textOverFill = text->length() > range.end() && i + 1 == n;
    GraphicsContext *context = GraphicsContext::currentContext();
    if (range.length != 0 && context && context->painter())
        manager->drawGlyphsForGlyphRange(context->painter(), range, area.topLeft());
}

// ---- Font panel -------------------------------------------------------------------

void BaseFrame::changeFont(const FontConversion &sender)
{
    if (m_textView)
        setChangeFont(sender);
    // The conversion is copied into the closure for the sub-frames, as the reference ends with
    // this call. The change flags are set here because setChangeFont doesn't set them.
    m_recurseLevel = kRecurseLevel;
    setRecurseData([sender](BaseFrame &f) { f.changeFont(sender); });
    m_isChanged = true;
    m_isContentChanged = true;
}

namespace {
// The font panel's changes: inside one undo group on the selection frame,
// the frame's own change, then the same call on every sub-frame.
void passFontPanelChange(BaseFrame &frame, const std::function<void()> &own,
                         const std::function<void(BaseFrame &)> &pass)
{
    {
        // The inner block closes the group only after the sub-frames have been handed the change,
        // so their undo steps fall inside it.
        const UndoGrouping group(frame.undoManager(), frame.getFrameType() == BaseFrame::Selection);
        if (frame.isTextView())
            own();
        frame.setRecurseLevel(BaseFrame::kRecurseLevel);
        frame.setRecurseData(pass);
    }
    frame.setFrameChanged(true);
    frame.setFrameContentChanged(true);
}
} // namespace

void BaseFrame::changeAttributes(const AttributesConversion &sender)
{
    passFontPanelChange(
        *this,
        [this, &sender] {
            // The conversion sees only the attributes of the first character, and its result is
            // written over the whole text, so mixed runs become uniform.
            if (sender && getTextStorageLength() > 0)
                setTextAttributes(sender(textAttributes()));
        },
        [sender](BaseFrame &f) { f.changeAttributes(sender); });
}

void BaseFrame::changeFontName(const QString &name)
{
    passFontPanelChange(
        *this, [this, &name] { setTextFontName(name); }, [name](BaseFrame &f) { f.changeFontName(name); });
}
