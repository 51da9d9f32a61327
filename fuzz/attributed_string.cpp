// Feeds arbitrary bytes to the attributed-string decoder.
#include "FuzzInput.h"
#include "PlistWriter.h"
#include "TextArchiving.h"

#include <QHash>

#include <optional>

namespace {
// A value as written: each unpaired surrogate in its strings and keys
// becomes U+FFFD. Null when two keys of one dictionary become the same (the
// archive does not say which value is kept). Shared parts are visited once.
PlistValue asWritten(const PlistValue &value, QHash<const void *, PlistValue> &done)
{
    if (value.isString())
        return PlistWriter::withoutLoneSurrogates(value.toString());
    const void *shared = value.sharedContainer();
    if (!shared)
        return value;
    const auto found = done.constFind(shared);
    if (found != done.cend())
        return *found;
    PlistValue result;
    if (value.isArray()) {
        PlistArray array;
        for (const PlistValue &item : value.toArray()) {
            array.append(asWritten(item, done));
            if (array.last().isNull())
                return PlistValue();
        }
        result = array;
    } else {
        PlistDictionary dictionary;
        const PlistDictionary &source = value.toDictionary();
        for (auto it = source.cbegin(); it != source.cend(); ++it) {
            const PlistValue item = asWritten(it.value(), done);
            if (item.isNull())
                return PlistValue();
            dictionary.insert(PlistWriter::withoutLoneSurrogates(it.key()), item);
        }
        if (dictionary.size() != source.size())
            return PlistValue();
        result = dictionary;
    }
    done.insert(shared, result);
    return result;
}

// The text as its archive holds it: unpaired surrogates in the characters,
// the font names and the attributes kept as plain values (names included)
// written as U+FFFD, which takes one UTF-16 unit as they did. None when the
// archive leaves open what reads back.
std::optional<AttributedString> asWritten(const AttributedString &text)
{
    AttributedString result(PlistWriter::withoutLoneSurrogates(text.string()));
    QHash<const void *, PlistValue> done;
    for (const AttributedString::Run &run : text.runs()) {
        TextAttributes attributes = run.attributes;
        if (attributes.font) {
            TextFont font = TextFont::fromName(PlistWriter::withoutLoneSurrogates(attributes.font->name()),
                                               attributes.font->pointSize());
            font.setStoredFlags(attributes.font->storedFlags());
            attributes.font = font;
        }
        const PlistValue other = asWritten(PlistValue(attributes.other), done);
        if (other.isNull())
            return std::nullopt;
        attributes.other = other.toDictionary();
        result.setAttributes(attributes, run.location, run.length);
    }
    return result;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const auto text = TextArchiving::attributedStringWithData(fuzzInput(data, size));
    if (!text)
        return 0;
    // Whatever decodes and can be written again reads back the same, but for
    // unpaired surrogates, which are written as U+FFFD wherever they are.
    const QByteArray archive = TextArchiving::archivedData(*text);
    if (archive.isEmpty())
        return 0;
    const auto again = TextArchiving::attributedStringWithData(archive);
    if (!again)
        __builtin_trap();
    const std::optional<AttributedString> expected = asWritten(*text);
    if (expected && !(*again == *expected))
        __builtin_trap();
    return 0;
}
