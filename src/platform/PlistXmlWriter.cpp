/*
 * Turns a PlistValue tree into an XML property list in one depth-first pass. write() puts out the
 * head, the root value and the tail; writeValue() picks the form for each kind and calls
 * writeContainer() for arrays and dictionaries, which calls it back for their entries. The helpers
 * share m_output: they ask it for enough room, write through the raw pointer and pass the new end
 * to advance(), so the room asked for must cover the padding too. A failure records its reason in
 * m_error and travels up as false, and write() then drops the partial output.
 */
#include "PlistXmlWriter.h"

#include "PlistSerialization.h"
#include "PlistWriter.h"

#include <QDateTime>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string_view>

// An element's tags, each padded to a fixed size so that it is copied in one
// move of that size; the room asked of the output allows for the padding.
struct PlistXmlTags {
    // The closing form adds three characters to the name, so a name may have at most 13. The tag
    // constants below are constexpr, so a longer name fails to compile instead of overrunning the
    // arrays.
    static constexpr int kPadded = 16;
    char start[kPadded]{};
    char end[kPadded]{};
    char empty[kPadded]{};
    int startSize = 0;
    int endSize = 0;
    int emptySize = 0;

    explicit constexpr PlistXmlTags(std::string_view name)
    {
        // Returns the length without the padding, which stays zero from the member initializers.
        // For "key" the start tag takes 5 bytes, the end tag 6 and the empty tag 6.
        const auto fill = [name](char *out, std::string_view before, std::string_view after) {
            int at = 0;
            for (std::string_view part : {before, name, after}) {
                for (char c : part)
                    out[at++] = c;
            }
            return at;
        };
        startSize = fill(start, "<", ">");
        endSize = fill(end, "</", ">");
        emptySize = fill(empty, "<", "/>");
    }
};

namespace {
using namespace Qt::StringLiterals;

constexpr PlistXmlTags kKeyTags("key");
constexpr PlistXmlTags kStringTags("string");
constexpr PlistXmlTags kIntegerTags("integer");
constexpr PlistXmlTags kRealTags("real");
constexpr PlistXmlTags kDateTags("date");
constexpr PlistXmlTags kDataTags("data");
constexpr PlistXmlTags kArrayTags("array");
constexpr PlistXmlTags kDictTags("dict");
constexpr PlistXmlTags kTrueTags("true");
constexpr PlistXmlTags kFalseTags("false");

// Ends without a line break because every element begins its own line through startLine().
constexpr std::string_view kXmlHead =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
    "<plist version=\"1.0\">";
constexpr std::string_view kXmlTail = "\n</plist>\n";
constexpr std::string_view kUidKeyText = "CF$UID";

// Room for a line break, two padded tags and a number, besides the
// indentation and the text.
constexpr qsizetype kElementRoom = 1 + 3 * PlistXmlTags::kPadded + 32;
// Indentation up to this many tabs is copied in one move.
constexpr int kTabsAtOnce = 16;
constexpr char kTabs[kTabsAtOnce] = {'\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t',
                                     '\t', '\t', '\t', '\t', '\t', '\t', '\t', '\t'};
// The most bytes one UTF-16 unit of a string becomes ("&quot;"), and how
// many units are encoded into the room asked for at a time.
constexpr qsizetype kMostBytesPerUnit = 6;
// A full step asks for (4096 + 1) * 6 + 16 = 24598 bytes, so a long string does not need its worst
// case reserved all at once.
constexpr qsizetype kUnitsPerStep = 4096;
// Base64 groups of four characters on each line of data, and how many lines
// are encoded into the room asked for at a time.
constexpr qsizetype kBase64GroupsPerLine = 17;
// A line is 17 * 3 = 51 bytes of data and 68 characters, so a full step takes 13056 bytes and
// gives 256 * 69 = 17664 characters with the line breaks.
constexpr qsizetype kBase64LinesPerStep = 256;

const QString kUnwritableCharacters = QStringLiteral("a string holds characters the format cannot keep");

// Per ASCII character of a string: 0 copied as it is, 1 escaped, 2 not
// allowed in XML 1.0.
constexpr std::array<quint8, 128> kAsciiClass = [] {
    // The control characters are all refused first; the lines after it then take tab, line feed
    // and carriage return back out, so their order matters.
    std::array<quint8, 128> table{};
    for (int c = 0; c < 0x20; ++c)
        table[c] = 2;
    table['\t'] = table['\n'] = 0;
    table['\r'] = table['<'] = table['>'] = table['&'] = table['"'] = 1;
    return table;
}();

// Writes 16 bytes whatever the size, but returns the position after the real tag, so the next
// write covers the padding. The caller needs 16 bytes of room at out, even for a short tag at the
// very end.
Q_ALWAYS_INLINE char *copyPadded(char *out, const char *padded, int size)
{
    std::memcpy(out, padded, PlistXmlTags::kPadded);
    return out + size;
}

Q_ALWAYS_INLINE char *copyText(char *out, std::string_view text)
{
    std::memcpy(out, text.data(), text.size());
    return out + text.size();
}

// A line break and the indentation of the level.
Q_ALWAYS_INLINE char *startLine(char *out, int level)
{
    *out++ = '\n';
    // At level 2 all 16 tabs are copied, but out moves on by 2 and the tag overwrites the rest.
    // The room must therefore hold 16 tabs even at a small level; kElementRoom has enough to
    // spare.
    if (level <= kTabsAtOnce)
        std::memcpy(out, kTabs, kTabsAtOnce);
    else
        std::memset(out, '\t', size_t(level));
    return out + level;
}

// The shortest text that reads back as the (finite, non-zero) value, as
// QString::number(value, 'g', QLocale::FloatingPointShortest) writes it: the
// scientific form ("1e+20", "2.5e-07") only where it is shorter than the
// plain decimal one.
char *shortestReal(char *out, double value)
{
    // to_chars without a precision gives the fewest digits that read back exactly, at most 17 for
    // a double. That bounds both buffers here and the 32 bytes that writeReal() passes in.
    char scientific[32];
    const char *end = std::to_chars(scientific, scientific + sizeof scientific, value, std::chars_format::scientific).ptr;
    const char *p = scientific;
    // The sign is written at once and left out of both lengths compared below, since either form
    // would carry it.
    if (*p == '-')
        *out++ = *p++;
    const char *mantissa = p;
    char digits[24];
    int count = 0;
    for (; *p != 'e'; ++p) {
        if (*p != '.')
            digits[count++] = *p;
    }
    // The exponent always has a sign in this form, so p[1] is that sign and the digits start two
    // characters after the 'e'.
    const bool negative = p[1] == '-';
    int exponent = 0;
    for (p += 2; p < end; ++p)
        exponent = exponent * 10 + (*p - '0');
    // Digits before the decimal point in the plain form.
    const int point = (negative ? -exponent : exponent) + 1;
    const qsizetype scientificSize = end - mantissa;
    // The three cases are "0." with leading zeros, a point among the digits, and a whole number
    // with trailing zeros. For 2.5e-07, point is -6 and count 2, so the plain form would take 2 +
    // 6 + 2 = 10 characters against 7, and the scientific one is kept.
    const int decimalSize = point <= 0 ? 2 - point + count : point < count ? count + 1 : point;
    // A tie goes to the plain form: 10000 takes 5 characters either way and stays as it is, while
    // 100000 needs 6 and becomes 1e+05. As the plain form is never longer than the scientific one
    // here, its runs of zeros stay short.
    if (scientificSize < decimalSize) {
        std::memcpy(out, mantissa, size_t(scientificSize));
        return out + scientificSize;
    }
    if (point <= 0) {
        *out++ = '0';
        *out++ = '.';
        // For 0.05, point is -1 and the digits are "5", so one zero goes between the decimal point
        // and the digit.
        std::memset(out, '0', size_t(-point));
        out += -point;
        std::memcpy(out, digits, size_t(count));
        return out + count;
    }
    // For 1234.5 the digits are "12345" and point is 4, so four go before the decimal point and
    // one after it.
    if (point < count) {
        std::memcpy(out, digits, size_t(point));
        out += point;
        *out++ = '.';
        std::memcpy(out, digits + point, size_t(count - point));
        return out + (count - point);
    }
    std::memcpy(out, digits, size_t(count));
    out += count;
    std::memset(out, '0', size_t(point - count));
    return out + (point - count);
}

// Base64 in lines of kBase64GroupsPerLine groups, each line ended by a line
// break.
char *base64Lines(char *out, const uchar *data, qsizetype size)
{
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    int groups = 0;
    qsizetype at = 0;
    for (; at + 3 <= size; at += 3) {
        const quint32 bits = quint32(data[at]) << 16 | quint32(data[at + 1]) << 8 | data[at + 2];
        out[0] = kAlphabet[bits >> 18];
        out[1] = kAlphabet[(bits >> 12) & 0x3f];
        out[2] = kAlphabet[(bits >> 6) & 0x3f];
        out[3] = kAlphabet[bits & 0x3f];
        out += 4;
        if (++groups == kBase64GroupsPerLine) {
            *out++ = '\n';
            groups = 0;
        }
    }
    // One or two bytes are left over. The missing ones count as zero bits and '=' stands in for
    // the characters that hold no data: a single byte 0xff gives "/w==".
    if (at < size) {
        const bool two = at + 1 < size;
        const quint32 bits = quint32(data[at]) << 16 | (two ? quint32(data[at + 1]) << 8 : 0);
        out[0] = kAlphabet[bits >> 18];
        out[1] = kAlphabet[(bits >> 12) & 0x3f];
        out[2] = two ? kAlphabet[(bits >> 6) & 0x3f] : '=';
        out[3] = '=';
        out += 4;
        ++groups;
    }
    // A full last line has already been ended in the loop and has set groups to 0, so 51 bytes
    // give one line break and not a blank line as well.
    if (groups > 0)
        *out++ = '\n';
    return out;
}
} // namespace

// On failure error is set and the result is empty; on success error is left untouched. The root
// starts at depth 0.
QByteArray PlistXmlWriter::write(const PlistValue &plist, QString &error)
{
    PlistXmlWriter writer;
    PlistXmlOutput &output = writer.m_output;
    output.advance(copyText(output.room(qsizetype(kXmlHead.size())), kXmlHead));
    if (!writer.writeValue(plist, 0)) {
        error = writer.m_error;
        return QByteArray();
    }
    output.advance(copyText(output.room(qsizetype(kXmlTail.size())), kXmlTail));
    return output.take();
}

// Keeps the first reason given, and always returns false so that callers can fail and return in
// one statement.
bool PlistXmlWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

// Serves start, end and empty tags alike, each on a line of its own.
void PlistXmlWriter::writeTag(const char *tag, int tagSize, int level)
{
    char *out = startLine(m_output.room(level + kElementRoom), level);
    m_output.advance(copyPadded(out, tag, tagSize));
}

// The text is copied without escaping, so it must hold no markup characters. The callers pass
// numbers, formatted dates and the fixed UID key; strings and dictionary keys go through
// writeText() instead.
void PlistXmlWriter::writeAscii(const PlistXmlTags &tags, const char *text, qsizetype size, int level)
{
    char *out = startLine(m_output.room(level + size + kElementRoom), level);
    out = copyPadded(out, tags.start, tags.startSize);
    std::memcpy(out, text, size_t(size));
    m_output.advance(copyPadded(out + size, tags.end, tags.endSize));
}

template <class Integer>
void PlistXmlWriter::writeInteger(Integer value, int level)
{
    // Room for any 64-bit integer, which takes at most 20 characters with its sign.
    char text[32];
    const char *end = std::to_chars(text, text + sizeof text, value).ptr;
    writeAscii(kIntegerTags, text, end - text, level);
}

void PlistXmlWriter::writeReal(double value, int level)
{
    char text[32];
    const char *end = text;
    // NaN and the infinities must be caught before shortestReal(), whose scan for the 'e' would
    // run off the end of text such as "inf". Zero needs signbit() because -0.0 compares equal to
    // 0.0.
    if (std::isnan(value))
        end = copyText(text, "nan");
    else if (std::isinf(value))
        end = copyText(text, value > 0 ? "+infinity" : "-infinity");
    else if (value == 0.0)
        end = copyText(text, std::signbit(value) ? "-0.0" : "0.0");
    else
        end = shortestReal(text, value);
    writeAscii(kRealTags, text, end - text, level);
}

void PlistXmlWriter::writeData(const QByteArray &data, int level)
{
    writeTag(kDataTags.start, kDataTags.startSize, level);
    const auto *bytes = reinterpret_cast<const uchar *>(data.constData());
    // Whole lines at a time, so that every step ends where a line does.
    constexpr qsizetype stepBytes = kBase64LinesPerStep * kBase64GroupsPerLine * 3;
    for (qsizetype at = 0; at < data.size(); at += stepBytes) {
        const qsizetype size = std::min(stepBytes, data.size() - at);
        const qsizetype groups = (size + 2) / 3;
        // Four characters a group, a line break for each full line, and one more for a last short
        // line. 52 bytes make 18 groups: 72 + 1 + 1 = 74 characters.
        char *out = m_output.room(groups * 4 + groups / kBase64GroupsPerLine + 1);
        m_output.advance(base64Lines(out, bytes + at, size));
    }
    // The data already ends in a line break, so the end tag follows without indentation. Empty
    // data skips the loop and gives the start and end tags side by side.
    m_output.advance(copyPadded(m_output.room(PlistXmlTags::kPadded), kDataTags.end, kDataTags.endSize));
}

// Writes UTF-8 with the markup characters escaped, for string values and dictionary keys alike.
// The end tag follows the text directly, since a line break or indentation there would become part
// of the string.
bool PlistXmlWriter::writeText(const PlistXmlTags &tags, const QString &text, int level)
{
    const qsizetype size = text.size();
    if (size == 0) {
        writeTag(tags.empty, tags.emptySize, level);
        return true;
    }
    writeTag(tags.start, tags.startSize, level);
    const QChar *units = text.constData();
    for (qsizetype i = 0; i < size;) {
        // A surrogate pair may end one unit past the step.
        const qsizetype stepEnd = std::min(size, i + kUnitsPerStep);
        // The extra unit in the count is for a surrogate pair that straddles the step. A pair
        // yields 4 bytes for two units, well within 6 for each.
        char *out = m_output.room((stepEnd - i + 1) * kMostBytesPerUnit + PlistXmlTags::kPadded);
        for (; i < stepEnd; ++i) {
            const char16_t u = units[i].unicode();
            if (u < 0x80) {
                switch (kAsciiClass[u]) {
                case 0:
                    *out++ = char(u);
                    // Goes on to the next unit of the loop, whereas the break for class 1 leaves
                    // only the switch and falls into the escaping below.
                    continue;
                case 2:
                    return fail(kUnwritableCharacters);
                default:
                    break;
                }
                // A bare carriage return would be read back as a line feed.
                out = copyText(out, u == '\r'  ? "&#13;"
                                    : u == '<' ? "&lt;"
                                    : u == '>' ? "&gt;"
                                    : u == '&' ? "&amp;"
                                               : "&quot;");
            } else if (u < 0x800) {
                *out++ = char(0xc0 | (u >> 6));
                *out++ = char(0x80 | (u & 0x3f));
            } else if (QChar::isHighSurrogate(u) && i + 1 < size && units[i + 1].isLowSurrogate()) {
                // Takes the low half as well, so i can end one past stepEnd; the next step starts
                // from there and does not see that half again.
                const char32_t c = QChar::surrogateToUcs4(u, units[++i].unicode());
                *out++ = char(0xf0 | (c >> 18));
                *out++ = char(0x80 | ((c >> 12) & 0x3f));
                *out++ = char(0x80 | ((c >> 6) & 0x3f));
                *out++ = char(0x80 | (c & 0x3f));
            } else {
                // These two units are not XML characters, so the whole write fails, as it does for
                // the control characters.
                if (u == 0xfffe || u == 0xffff)
                    return fail(kUnwritableCharacters);
                // No reader takes an unpaired surrogate back: it becomes U+FFFD.
                const char16_t c = QChar::isSurrogate(u) ? char16_t(QChar::ReplacementCharacter) : u;
                *out++ = char(0xe0 | (c >> 12));
                *out++ = char(0x80 | ((c >> 6) & 0x3f));
                *out++ = char(0x80 | (c & 0x3f));
            }
        }
        m_output.advance(out);
    }
    m_output.advance(copyPadded(m_output.room(PlistXmlTags::kPadded), tags.end, tags.endSize));
    return true;
}

bool PlistXmlWriter::writeValue(const PlistValue &value, int depth)
{
    // Counts containers and scalars over the whole tree, but not dictionary keys.
    if (++m_values > PlistSerialization::maximumObjects)
        return fail(u"too many values"_s);
    // The value sits one level inside the outermost element, so the root is indented by one tab.
    const int level = depth + 1;
    switch (value.kind()) {
    case PlistValue::Kind::Null:
        return fail(u"a null value has no property-list form"_s);
    case PlistValue::Kind::Bool: {
        const PlistXmlTags &tags = value.toBool() ? kTrueTags : kFalseTags;
        writeTag(tags.empty, tags.emptySize, level);
        return true;
    }
    case PlistValue::Kind::Integer:
        writeInteger(value.toInteger(), level);
        return true;
    case PlistValue::Kind::Real:
        writeReal(value.toReal(), level);
        return true;
    case PlistValue::Kind::String:
        return writeText(kStringTags, value.toString(), level);
    case PlistValue::Kind::Data:
        writeData(value.toData(), level);
        return true;
    case PlistValue::Kind::Date: {
        const QDateTime date = value.toDate();
        // Checked before any of the date is written. The conversion to UTC below is what makes the
        // literal 'Z' in the format true for a date held in another time zone.
        if (!PlistWriter::writableDate(date, PlistSerialization::Format::Xml))
            return fail(u"date out of the range the format can hold"_s);
        // The format holds whole seconds.
        const QByteArray text = date.toUTC().toString(u"yyyy-MM-dd'T'HH:mm:ss'Z'"_s).toLatin1();
        writeAscii(kDateTags, text.constData(), text.size(), level);
        return true;
    }
    // A UID has no element of its own: it becomes a dictionary with one key whose value is the
    // integer, written here directly and counted as one value.
    case PlistValue::Kind::Uid:
        writeTag(kDictTags.start, kDictTags.startSize, level);
        writeAscii(kKeyTags, kUidKeyText.data(), qsizetype(kUidKeyText.size()), level + 1);
        writeInteger(value.toUid(), level + 1);
        writeTag(kDictTags.end, kDictTags.endSize, level);
        return true;
    case PlistValue::Kind::Array:
    case PlistValue::Kind::Dictionary:
        break;
    }
    return writeContainer(value, depth);
}

bool PlistXmlWriter::writeContainer(const PlistValue &value, int depth)
{
    // Bounds the recursion between this method and writeValue(). Containers may sit at depths 0 to
    // maximumDepth - 1; a scalar is not checked and may lie one deeper.
    if (depth >= PlistSerialization::maximumDepth)
        return fail(u"nesting too deep"_s);
    const int level = depth + 1;
    const bool isArray = value.isArray();
    // Checked before the start tag, so an oversized container fails without its entries being
    // visited.
    if ((isArray ? value.toArray().size() : value.toDictionary().size()) > PlistSerialization::maximumEntries)
        return fail(u"a container of more entries than a reader takes"_s);
    const PlistXmlTags &tags = isArray ? kArrayTags : kDictTags;
    if (isArray ? value.toArray().isEmpty() : value.toDictionary().isEmpty()) {
        writeTag(tags.empty, tags.emptySize, level);
        return true;
    }
    writeTag(tags.start, tags.startSize, level);
    if (isArray) {
        for (const PlistValue &item : value.toArray()) {
            if (!writeValue(item, depth + 1))
                return false;
        }
    } else {
        const PlistDictionary &dictionary = value.toDictionary();
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            // The key must come right before its value, as their order is all that pairs them. If
            // the key fails, the value is not attempted.
            if (!writeText(kKeyTags, it.key(), level + 1) || !writeValue(it.value(), depth + 1))
                return false;
        }
    }
    writeTag(tags.end, tags.endSize, level);
    return true;
}
