// Power Text frames: the text's outline, the stretch factors that tie the
// frame's size to its text, and the undoable style, text and effect setters.

#include "BaseFrame.h"

#include "AttributedString.h"
#include "FrameContentHooks.h"
#include "GlyphInfo.h"
#include "PowerTextOutline.h"

#include <QTransform>

#include <algorithm>

namespace {
const QString kSingleSpace = QStringLiteral(" ");

// Installed with the frames library: a Power Text frame draws its own content.
const bool drawHookInstalled = [] {
    // The lambda runs once, for its side effect, when the library's static objects are set up. A
    // hook that is already in place is kept.
    auto &hook = FrameContentHooks::shared().drawPowerText;
    if (!hook)
        hook = [](BaseFrame &frame, float zoom) { frame.drawPowerText(zoom); };
    return true;
}();
} // namespace

// ---- Text and outline -------------------------------------------------------------

std::shared_ptr<AttributedString> BaseFrame::powerTextStorage()
{
    // The text view's storage, which the text attribute changers work on;
    // a frame without text objects keeps a storage of its own.
    if (const auto storage = textStorage())
        return storage;
    // Made on first use and then kept, so later calls return the same object.
    if (!m_powerTextStorage)
        m_powerTextStorage = std::make_shared<AttributedString>();
    return m_powerTextStorage;
}

void BaseFrame::setPowerTextStorage(const AttributedString &text)
{
    // The storage object stays and only its content is set, so code that holds the shared pointer
    // sees the new text.
    powerTextStorage()->setAttributedString(text);
}

MyBezierPath::Ptr BaseFrame::powerTextOutline(const QPointF &start, double *ascender)
{
    return PowerTextOutline::outline(*powerTextStorage(), start, ascender);
}

QSizeF BaseFrame::powerTextSize()
{
    // Measured at the origin and without the frame's stretch. QRectF::isNull needs both width and
    // height to be 0, so an outline that is flat in one direction keeps its other measure;
    // recalkPowerTextScale therefore tests both.
    const QRectF bounds = powerTextOutline(QPointF(0, 0))->bounds();
    return bounds.isNull() ? QSizeF(0, 0) : bounds.size();
}

MyBezierPath::Ptr BaseFrame::powerTextFrameOutline()
{
    // The test looks at the style's text, not at the storage, because the storage holds a single
    // space when the text is empty.
    if (!hasPowerText() || m_gi->powerText().isEmpty() || !m_framePath)
        return nullptr;
    return PowerTextOutline::inFrame(*powerTextStorage(), m_gi->powerTextEffect(), m_framePath->bounds());
}

// ---- Size ---------------------------------------------------------------------------

void BaseFrame::recalkPowerTextScale(bool force)
{
    if (m_frameType != PowerText)
        return;
    // A factor is the frame's size divided by the text's natural size: a frame of 200 x 50 around
    // text of 100 x 40 gives 2 and 1.25. An x of 0 means not yet worked out. Without usable text
    // or path the factors stay as they were, and the check at the end turns a 0 in either one into
    // 1 for both.
    if (force || m_powerTextScale.x() == 0) {
        if (!powerTextStorage()->string().isEmpty() && m_framePath) {
            const QSizeF natural = powerTextSize();
            if (natural.width() > 0 && natural.height() > 0) {
                const QRectF frame = m_framePath->bounds();
                m_powerTextScale = QPointF(frame.width() / natural.width(), frame.height() / natural.height());
            }
        }
    }
    if (m_powerTextScale.x() == 0 || m_powerTextScale.y() == 0)
        m_powerTextScale = QPointF(1, 1);
}

void BaseFrame::resizePowerTextFrameBound()
{
    if (m_frameType != PowerText)
        return;
    // Missing factors must be filled in first, since a factor of 0 would shrink the frame to
    // kMinPowerTextSize. This also happens for a locked frame, which returns before its path is
    // touched. The sizes are recalkPowerTextScale turned round: text of 100 x 40 with factors 2
    // and 1.25 gives 200 x 50.
    recalkPowerTextScale(false);
    const QSizeF natural = powerTextSize();
    const double width = std::max(kMinPowerTextSize, natural.width() * m_powerTextScale.x());
    const double height = std::max(kMinPowerTextSize, natural.height() * m_powerTextScale.y());
    // A locked frame keeps its size; its text is stretched to it.
    if (isLocked())
        return;
    const QPointF origin = m_framePath ? m_framePath->bounds().topLeft() : QPointF();
    setPowerTextFrameRect(QRectF(origin, QSizeF(width, height)));
}

void BaseFrame::resetPowerTextFrameBound(bool setFont)
{
    if (m_frameType != PowerText)
        return;
    // The font changes at once, on whichever thread resets, so that the size
    // below is measured with the font the frame now holds.
    const std::shared_ptr<AttributedString> text = powerTextStorage();
    if (setFont && text->length() > 0) {
        // Finds the leading text that shares the first character's font. Runs can also split where
        // the font stays the same: with runs of 5 and 3 characters in one font and 4 in another,
        // end becomes 5, then 8, and the loop stops there.
        const TextFont font = PowerTextOutline::fontAt(*text, 0);
        int end = 0;
        for (const AttributedString::Run &run : text->runs()) {
            if (!(PowerTextOutline::fontAt(*text, run.location) == font))
                break;
            end = run.location + run.length;
        }
        AttributedString sized = *text;
        TextAttributes only;
        only.font = font.withPointSize(kPowerTextResetFontSize);
        sized.setAttributes(only, 0, end);
        setPowerTextStorage(sized);
    }
    // With factors of 1 the frame takes the text's natural size. As x is not 0, the resize does
    // not derive factors from the old frame again.
    m_powerTextScale = QPointF(1, 1);
    resizePowerTextFrameBound();
}

void BaseFrame::setPowerTextFrameRect(const QRectF &rect)
{
    const QRectF old = m_framePath && m_framePath->path() ? m_framePath->bounds() : QRectF();
    MyBezierPath::Ptr path;
    if (old.width() > 0 && old.height() > 0) {
        // The path is mapped on a copy, so a holder of the old pointer keeps the former shape.
        path = m_framePath->copyWithZone();
        // QTransform applies the last call first: the old corner moves to the origin, the size is
        // scaled, and the result moves to the new corner. From (10, 20) 100 x 40 to (10, 20) 200 x
        // 50, the point (60, 40) becomes (50, 20), then (100, 25), then (110, 45).
        QTransform map = QTransform::fromTranslate(rect.x(), rect.y());
        map.scale(rect.width() / old.width(), rect.height() / old.height());
        map.translate(-old.x(), -old.y());
        path->path()->transformUsingAffineTransform(map);
    } else {
        path = MyBezierPath::bezierPathWithRect(rect);
    }
    m_framePath = path;
    m_isFramePathChanged = true;
    m_isPowerTextInvalid = true;
    resetKnob();
}

// The frame type must already be PowerText, or the reset at the end returns at once and the frame
// gets no size.
void BaseFrame::makePowerTextFrame()
{
    m_gi = std::make_shared<GlyphInfo>();
    if (m_gi->powerText().isEmpty())
        m_gi->setPowerText(GlyphInfo().powerText());
    setPowerTextStorage(AttributedString(m_gi->powerText()));
    resetPowerTextFrameBound(true);
}

// ---- Style, text and effect -----------------------------------------------------------

void BaseFrame::passPowerTextChange(const QString &actionKey, bool registers, const std::function<void()> &inverse,
                                    const std::function<void()> &store,
                                    const std::function<void(BaseFrame &)> &pass)
{
    // A frame without a style of its own registers no undo step, as nothing in it changes, but the
    // value still has to be passed on.
    if (registers || m_frameType == Selection) {
        changeAttribute(actionKey, inverse, store, pass, true);
        return;
    }
    store();
    m_recurseLevel = kRecurseLevel;
    setRecurseData(pass);
    m_isChanged = true;
}

void BaseFrame::setGlyphInfoTextEffect(qint64 effect)
{
    const bool styled = hasPowerText();
    // Read before the change. The inverse is this same setter with the former value, so it
    // captures its own inverse in turn.
    const qint64 former = styled ? m_gi->powerTextEffect() : 0;
    passPowerTextChange(
        QStringLiteral("Set Power Text Effect"), styled,
        inverseCall([former](BaseFrame &frame) { frame.setGlyphInfoTextEffect(former); }),
        [this, effect] {
            // Tested again because the store also runs on frames without Power Text.
            if (hasPowerText()) {
                m_gi->setPowerTextEffect(effect);
                m_isPowerTextInvalid = true;
            }
        },
        [effect](BaseFrame &frame) { frame.setGlyphInfoTextEffect(effect); });
}

qint64 BaseFrame::getGlyphInfoTextEffect() const
{
    // Depth first: the first sub-frame with an effect other than kNone wins over the frame's own.
    for (const Ptr &sub : m_sub_frames) {
        const qint64 effect = sub->getGlyphInfoTextEffect();
        if (effect != kNone)
            return effect;
    }
    return hasPowerText() ? m_gi->powerTextEffect() : kNone;
}

void BaseFrame::setGlyphInfoText(const QString &text)
{
    const bool styled = hasPowerText();
    const QString former = styled ? m_gi->powerText() : QString();
    passPowerTextChange(
        QStringLiteral("Change Power Text"), styled,
        inverseCall([former](BaseFrame &frame) { frame.setGlyphInfoText(former); }),
        [this, text] {
            if (!hasPowerText())
                return;
            // Must run while the old text is still stored, so that the new text keeps the same
            // stretch: old text 100 wide in a frame 200 wide gives 2, and new text 150 wide then
            // makes the frame 300 wide.
            recalkPowerTextScale(false);
            m_isPowerTextInvalid = true;
            m_gi->setPowerText(text);
            AttributedString storage = *powerTextStorage();
            storage.replaceCharacters(0, storage.length(), text.isEmpty() ? kSingleSpace : text);
            setPowerTextStorage(storage);
            if (text.isEmpty())
                resetPowerTextFrameBound(false);
            resizePowerTextFrameBound();
        },
        [text](BaseFrame &frame) { frame.setGlyphInfoText(text); });
    m_isContentChanged = true;
}

QString BaseFrame::getGlyphInfoText() const
{
    for (const Ptr &sub : m_sub_frames) {
        const QString text = sub->getGlyphInfoText();
        // Tests for null and not for empty, so a Power Text sub-frame whose text was cleared can
        // still answer.
        if (!text.isNull())
            return text;
    }
    return hasPowerText() ? m_gi->powerText() : QString();
}

void BaseFrame::setGlyphInfo(const GlyphInfo *info)
{
    const GlyphInfo::Ptr former = m_gi ? m_gi->copyWithZone() : nullptr;
    // Copied because the lambdas may outlive the caller's pointer.
    const GlyphInfo::Ptr style = info ? info->copyWithZone() : nullptr;
    changeAttribute(
        QStringLiteral("Set GlyphInfo"), inverseCall([former](BaseFrame &frame) { frame.setGlyphInfo(former.get()); }),
        [this, style] {
            // Only the type is tested, so a style can be set on a frame whose m_gi is null.
            if (m_frameType != PowerText)
                return;
            recalkPowerTextScale(false);
            m_isPowerTextInvalid = true;
            // Copied again, so that later changes to this frame's style do not reach the captured
            // one, which is also passed on to other frames.
            m_gi = style ? style->copyWithZone() : nullptr;
            AttributedString storage = *powerTextStorage();
            const bool hasText = m_gi && !m_gi->powerText().isEmpty();
            storage.replaceCharacters(0, storage.length(), hasText ? m_gi->powerText() : kSingleSpace);
            setPowerTextStorage(storage);
            if (!hasText)
                resetPowerTextFrameBound(false);
            resizePowerTextFrameBound();
        },
        [style](BaseFrame &frame) { frame.setGlyphInfo(style.get()); }, true);
    m_isContentChanged = true;
}

std::shared_ptr<GlyphInfo> BaseFrame::getGlyphInfo() const
{
    for (const Ptr &sub : m_sub_frames) {
        if (auto style = sub->getGlyphInfo())
            return style;
    }
    return hasPowerText() ? m_gi->copyWithZone() : nullptr;
}
