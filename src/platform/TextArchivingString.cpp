/*
 * Stores an attributed string as its plain text plus attribute dictionaries. A text with one run
 * has a single dictionary; one with several has an array of distinct dictionaries and a byte
 * string of varint pairs, the length of each run and the index of its dictionary. Decoding
 * rebuilds the runs from these pairs and refuses the string unless they cover the text exactly.
 * Fonts, colours and paragraph styles are nested coded objects, and attributes under other keys
 * are kept as plain property list values where they can be.
 */
#include "TextArchivingString.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"
#include "TextArchivingColor.h"
#include "TextArchivingFont.h"
#include "TextArchivingParagraphStyle.h"

#include <QHash>

#include <cmath>
#include <optional>

namespace {
const QString kString = QStringLiteral("NSString");
const QString kAttributes = QStringLiteral("NSAttributes");
const QString kAttributeInfo = QStringLiteral("NSAttributeInfo");
const QString kFont = QStringLiteral("NSFont");
const QString kColor = QStringLiteral("NSColor");
const QString kParagraphStyle = QStringLiteral("NSParagraphStyle");
const QString kKern = QStringLiteral("NSKern");
const QString kBaselineOffset = QStringLiteral("NSBaselineOffset");
const QString kUnderline = QStringLiteral("NSUnderline");

// Seven bits to a byte, lowest first, with the high bit set while more follow: 300 becomes AC 02.
// The loop tests at the end so that 0 still gives one byte.
void appendVarint(QByteArray &bytes, quint32 value)
{
    do {
        quint8 byte = value & 0x7f;
        value >>= 7;
        if (value)
            byte |= 0x80;
        bytes.append(char(byte));
    } while (value);
}

// A varint of at most 31 bits; nullopt when it runs past the end or is larger.
std::optional<int> readVarint(const QByteArray &bytes, qsizetype &at)
{
    quint64 value = 0;
    // Five bytes at most, with shifts 0 to 28. They can hold 35 bits, hence the 64-bit value and
    // the check against the int maximum. The position moves past each byte read, so calls can
    // follow one another.
    for (int shift = 0; shift < 35; shift += 7) {
        if (at >= bytes.size())
            return std::nullopt;
        const quint8 byte = quint8(bytes.at(at++));
        value |= quint64(byte & 0x7f) << shift;
        if (!(byte & 0x80))
            return value <= quint64(std::numeric_limits<int>::max()) ? std::optional<int>(int(value)) : std::nullopt;
    }
    return std::nullopt;
}

ArchiveObject dictionaryOf(const TextAttributes &attributes)
{
    ArchiveObject::Dictionary dictionary;
    // Attributes that decoding did not know by key go back under the keys they came with.
    for (auto it = attributes.other.cbegin(); it != attributes.other.cend(); ++it)
        dictionary.insert(it.key(), ArchiveObject(it.value()));
    if (attributes.font)
        dictionary.insert(kFont, ArchiveObject(std::make_shared<TextArchivingFont>(*attributes.font)));
    if (attributes.foregroundColor)
        dictionary.insert(kColor, ArchiveObject(std::make_shared<TextArchivingColor>(*attributes.foregroundColor)));
    if (attributes.paragraphStyle)
        dictionary.insert(kParagraphStyle,
                          ArchiveObject(std::make_shared<TextArchivingParagraphStyle>(*attributes.paragraphStyle)));
    if (attributes.kern)
        dictionary.insert(kKern, ArchiveObject(PlistValue::real(*attributes.kern)));
    if (attributes.baselineOffset)
        dictionary.insert(kBaselineOffset, ArchiveObject(PlistValue::real(*attributes.baselineOffset)));
    if (attributes.underline)
        dictionary.insert(kUnderline, ArchiveObject(PlistValue::integer(*attributes.underline)));
    return ArchiveObject(dictionary);
}

std::optional<double> numberOf(const ArchiveObject &object)
{
    const PlistValue value = object.value();
    // Refusing infinity and NaN here keeps them out of kern and baseline offset, and out of the
    // integer cast made for the underline.
    if (!value.isNumber() || !std::isfinite(value.toReal()))
        return std::nullopt;
    return value.toReal();
}

std::optional<TextAttributes> attributesOf(const ArchiveObject &object)
{
    if (object.kind() != ArchiveObject::Kind::Dictionary)
        return std::nullopt;
    TextAttributes attributes;
    const ArchiveObject::Dictionary &dictionary = object.dictionary();
    // A known key with a value of the wrong type refuses the whole set. An unknown key is lenient:
    // a value with no property list form is logged and dropped, and the rest is kept.
    for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
        const QString &key = it.key();
        const ArchiveObject &value = it.value();
        if (key == kFont) {
            const auto font = value.as<TextArchivingFont>();
            if (!font)
                return std::nullopt;
            attributes.font = font->font();
        } else if (key == kColor) {
            const auto color = value.as<TextArchivingColor>();
            if (!color)
                return std::nullopt;
            attributes.foregroundColor = color->color();
        } else if (key == kParagraphStyle) {
            const auto style = value.as<TextArchivingParagraphStyle>();
            if (!style)
                return std::nullopt;
            attributes.paragraphStyle = style->style();
        } else if (key == kKern || key == kBaselineOffset || key == kUnderline) {
            // The three numeric attributes share one check. Kern and baseline offset stay real,
            // while the underline is an integer, with the number cut to a whole one passed as the
            // default.
            const std::optional<double> number = numberOf(value);
            if (!number)
                return std::nullopt;
            if (key == kKern)
                attributes.kern = *number;
            else if (key == kBaselineOffset)
                attributes.baselineOffset = *number;
            else
                attributes.underline = value.value().toInteger(qint64(*number));
        } else {
            const PlistValue plain = value.toPlist();
            if (plain.isNull())
                Log::write(QStringLiteral("Attributed string: the attribute \"%1\" is not kept").arg(key));
            else
                attributes.other.insert(key, plain);
        }
    }
    return attributes;
}
} // namespace

QStringList TextArchivingString::archiveClassHierarchy() const
{
    // Ordered from the object's own class up to the root.
    return {archiveClassName(), QStringLiteral("NSAttributedString"), QStringLiteral("NSObject")};
}

void TextArchivingString::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeObject(kString, PlistValue(m_text.string()));
    const QList<AttributedString::Run> runs = m_text.runs();
    // A text without runs is stored as the string alone, which decode accepts.
    if (runs.isEmpty())
        return;
    // A single run needs no lengths or indexes: the dictionary stands by itself, and the missing
    // kAttributeInfo tells decode that it covers the whole text.
    if (runs.size() == 1) {
        coder.encodeObject(kAttributes, dictionaryOf(runs.first().attributes));
        return;
    }
    // Equal attribute sets are written once and referred to by index. A text
    // of many sets finds them by a summary, then compares them whole.
    constexpr qsizetype kFewSets = 16;
    QList<TextAttributes> distinct;
    QHash<QString, QList<qsizetype>> bySummary;
    ArchiveObject::Array dictionaries;
    QByteArray info;
    // Runs of 5, 3 and 5 units with sets A, B and A give two dictionaries and the bytes 05 00 03
    // 01 05 00.
    for (const AttributedString::Run &run : runs) {
        qsizetype index = -1;
        QString summary;
        // Fewer than 16 sets are simply compared one by one, which spares building a summary for
        // each run.
        if (distinct.size() < kFewSets) {
            index = distinct.indexOf(run.attributes);
        } else {
            summary = run.attributes.debugString();
            // Different sets may share a summary, so each summary leads to a list of candidates.
            // Equal sets must give equal summaries, or the same set would be written twice.
            for (const qsizetype candidate : bySummary.value(summary)) {
                if (distinct.at(candidate) == run.attributes) {
                    index = candidate;
                    break;
                }
            }
        }
        if (index < 0) {
            // The index is the size before the append. Both lists grow together, so an index into
            // distinct is also the place in the stored array.
            index = distinct.size();
            distinct.append(run.attributes);
            dictionaries.append(dictionaryOf(run.attributes));
            // Once there are many sets, every set is found by its summary.
            if (distinct.size() == kFewSets) {
                // Runs once, when the set with index 15 is added. That run was found missing by
                // the short search and its summary is still empty, so the summaries of all 16 sets
                // are made here, its own included.
                for (qsizetype i = 0; i < distinct.size(); ++i)
                    bySummary[distinct.at(i).debugString()].append(i);
            } else if (distinct.size() > kFewSets) {
                bySummary[summary].append(index);
            }
        }
        // The length comes first, then the index; decode reads them in this order.
        appendVarint(info, quint32(run.length));
        appendVarint(info, quint32(index));
    }
    coder.encodeObject(kAttributes, ArchiveObject(dictionaries));
    coder.encodeBytes(kAttributeInfo, info);
}

std::shared_ptr<const KeyedCoding> TextArchivingString::decode(const KeyedUnarchiver &coder)
{
    const PlistValue string = coder.decodeObject(kString).value();
    if (!string.isString())
        return nullptr;
    const QString text = string.toString();
    const ArchiveObject attributes = coder.decodeObject(kAttributes);
    QList<TextAttributes> dictionaries;
    // Both stored shapes end up in one list, a lone dictionary as its only entry, so that the
    // steps below need not tell them apart.
    if (attributes.kind() == ArchiveObject::Kind::Array) {
        for (const ArchiveObject &item : attributes.array()) {
            const std::optional<TextAttributes> read = attributesOf(item);
            if (!read)
                return nullptr;
            dictionaries.append(*read);
        }
    } else if (!attributes.isNull()) {
        const std::optional<TextAttributes> read = attributesOf(attributes);
        if (!read)
            return nullptr;
        dictionaries.append(*read);
    }

    // Without run data an array must hold exactly one dictionary: several would leave it open
    // which part each belongs to, and an empty array is refused too.
    if (!coder.containsValueForKey(kAttributeInfo)) {
        // One dictionary for the whole text (none for a text without attributes).
        if (dictionaries.size() > 1 || (dictionaries.isEmpty() && attributes.kind() == ArchiveObject::Kind::Array))
            return nullptr;
        return std::make_shared<TextArchivingString>(
            AttributedString(text, dictionaries.isEmpty() ? TextAttributes() : dictionaries.first()));
    }
    // The runs in order, each added at the end.
    AttributedString result;
    const QByteArray info = coder.decodeData(kAttributeInfo);
    qsizetype at = 0;
    qint64 covered = 0;
    while (at < info.size()) {
        const std::optional<int> length = readVarint(info, at);
        const std::optional<int> index = readVarint(info, at);
        // Checked before anything is cut from the text. A zero length is refused, and the index
        // must name a dictionary that was read. The sum is 64-bit, so adding a large length cannot
        // overflow.
        if (!length || !index || *length == 0 || *index >= dictionaries.size() || covered + *length > text.size())
            return nullptr;
        result.appendRun(text.mid(covered, *length), dictionaries.at(*index));
        covered += *length;
    }
    // Runs that stop short are refused as well: lengths 5 and 3 do not do for a text of 10 units.
    // An empty text with empty run data passes.
    if (covered != text.size())
        return nullptr;
    return std::make_shared<TextArchivingString>(result);
}
