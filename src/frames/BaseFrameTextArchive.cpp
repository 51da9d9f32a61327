/*
 * Moves a frame's text between the live text objects and a property list, and from one frame to a
 * copy. The head of a chain writes the text for all its frames, and followers write theirs only in
 * duplicate mode. Reading builds a new view first, then unpacks the archive into it, adjusting
 * placeholders in template frames.
 */
#include "BaseFrame.h"

#include "AppVersion.h"
#include "BaseFrameTextView.h"
#include "GlobalFun.h"
#include "Log.h"
#include "TextArchiving.h"

namespace {
// These keys are part of the stored format; with other names, text already saved would no longer
// be found.
const QString kLinkedFramesKey = QStringLiteral("TL");
const QString kTextKey = QStringLiteral("TT");
const QString kGlyphLengthKey = QStringLiteral("T1");

// The last version whose template frames stored a glyph count 900
// characters short for each linked frame.
constexpr qint64 kLastShortTemplateCountVersion = 20600;
constexpr quint64 kTemplateCountPerLink = 900;

void writeIDs(PlistDictionary &dict, const std::optional<QList<double>> &ids)
{
    if (!ids || ids->isEmpty())
        return;
    PlistArray array;
    for (double id : *ids)
        array.append(PlistValue::real(id));
    dict.insert(kLinkedFramesKey, array);
}
} // namespace

void BaseFrame::writeLiveText(PlistDictionary &dict) const
{
    if (isFirstTextView() || m_frameType != Text) {
        writeIDs(dict, chainFrameIDs());
        const auto text = textStorage();
        if (!text)
            return;
        // The macro token goes into a copy, so writing a template leaves the live text as it is.
        AttributedString stored = *text;
        if (m_isTemplate) {
            if (const qint64 count = calckLinkedFramesTextLenght(); count != 0)
                dict.insert(kGlyphLengthKey, PlistValue::integer(count));
            if (const auto token = GlobalFun::fishTextToMacroReplacement(stored.string()))
                stored.replaceCharacters(token->location, token->length, token->text);
        }
        dict.insert(kTextKey, textArchiveOf(stored));
        return;
    }
    // A follower: its text is its head's, written there; a copy made for the
    // pasteboard carries its part of the text and all that follows.
    if (!getDuplicateLinkedTextMode())
        return;
    writeIDs(dict, chainFrameIDs());
    if (const auto text = chainText(true, nullptr))
        dict.insert(kTextKey, TextArchiving::archivedData(*text));
}

QByteArray BaseFrame::textArchiveOf(const AttributedString &text) const
{
    // The last archive is kept together with its text and reused while the text compares equal,
    // which spares archiving unchanged text again on each save.
    if (!m_writtenText || !(m_writtenText->first == text))
        m_writtenText = std::make_shared<const std::pair<AttributedString, QByteArray>>(text, TextArchiving::archivedData(text));
    return m_writtenText->second;
}

void BaseFrame::readLiveText(const PlistDictionary &dict, qint64 version)
{
    // The frame type, bounds, linked identifiers and glyph range must be set before this call,
    // since the view and the template count are built from them.
    makeTextFrame();
    QByteArray archive;
    if (!m_textView || !PlistRead::data(dict, kTextKey, archive) || version < AppVersion::kKeyedArchiveVersion)
        return;
    std::shared_ptr<AttributedString> text = TextArchiving::attributedStringWithData(archive);
    if (!text) {
        // Kept as read and written back unchanged, so nothing is lost.
        Log::write(QStringLiteral("BaseFrame: the stored text could not be read; it is kept as stored"));
        m_textArchive = archive;
        return;
    }
    if (m_isTemplate) {
        // Three linked frames add 2700 to the count. This comes before maxlen is taken, as the
        // placeholder is sized from the corrected count.
        if (version <= kLastShortTemplateCountVersion && m_textLinkedFramesID)
            m_glyphRange.length += kTemplateCountPerLink * quint64(m_textLinkedFramesID->size());
        const qint64 maxlen = qint64(m_glyphRange.location + m_glyphRange.length);
        if (const auto placeholder = GlobalFun::macroToFishTextReplacement(text->string(), maxlen))
            text->replaceCharacters(placeholder->location, placeholder->length, placeholder->text);
    }
    setTextStorage(text.get());
}

void BaseFrame::copyTextTo(BaseFrame &copy) const
{
    // A live chain is preferred to the stored list, which updateSubFramesTextLink clears once the
    // frames are linked.
    copy.m_textLinkedFramesID = m_textView ? chainFrameIDs() : m_textLinkedFramesID;
    copy.m_textArchive = m_textArchive;
    copy.makeTextFrame();
    // A copied follower gets its own part of the text and all that follows; a copied head gets
    // everything.
    const auto text = chainText(true, nullptr);
    if (const auto storage = copy.textStorage(); text && storage)
        storage->setAttributedString(*text); // a new frame: nothing to undo
}
