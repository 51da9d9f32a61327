/*
 * Reads the usual forms of XML property lists directly from the bytes in one forward pass, and
 * declines with false whatever it does not handle. The prolog is passed over first, then
 * readValue() and readContainer() call each other down the tree, each step starting where the last
 * one left m_at. Element names and undecoded text are views into the input, so the bytes must stay
 * in place during the scan. Common scalar forms are converted here; rarer ones go to
 * PlistXmlReader::scalarFromText(), which keeps their rules in one place.
 */
#include "PlistXmlScanner.h"

#include "PlistSerialization.h"
#include "PlistXmlReader.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cstring>
#include <map>

namespace {
constexpr std::string_view kScannerUidKey = "CF$UID";

// The four whitespace characters of XML. std::isspace would also take the vertical tab and form
// feed.
bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// ASCII name characters without the colon. A tag name with a prefix or a non-ASCII letter
// therefore ends early, and readStartTag() declines the tag.
bool isNameChar(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-'
           || c == '.';
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Appends code point as UTF-8.
void appendUtf8(QByteArray &out, char32_t code)
{
    if (code < 0x80) {
        out.append(char(code));
    } else if (code < 0x800) {
        out.append(char(0xc0 | (code >> 6))).append(char(0x80 | (code & 0x3f)));
    } else if (code < 0x10000) {
        // The euro sign, U+20AC, takes this branch and becomes the bytes e2 82 ac.
        out.append(char(0xe0 | (code >> 12))).append(char(0x80 | ((code >> 6) & 0x3f)));
        out.append(char(0x80 | (code & 0x3f)));
    } else {
        out.append(char(0xf0 | (code >> 18))).append(char(0x80 | ((code >> 12) & 0x3f)));
        out.append(char(0x80 | ((code >> 6) & 0x3f))).append(char(0x80 | (code & 0x3f)));
    }
}

// Characters taken as they are: tab, line feed, and from space up, leaving
// out controls, surrogates and the two non-characters U+FFFE and U+FFFF.
bool plainCharacter(char32_t code)
{
    // A carriage return is left out because XML turns raw line ends into a line feed, while the
    // scanner copies text unchanged; text that holds one is declined.
    return code == 0x9 || code == 0xa || (code >= 0x20 && code < 0x7f) || (code >= 0xa0 && code < 0xd800)
           || (code >= 0xe000 && code < 0xfffe) || (code >= 0x10000 && code <= 0x10ffff);
}

// The length of the well-formed UTF-8 sequence at p holding a plain
// character, or 0.
int utf8Length(const char *p, const char *end)
{
    const auto byte = [&](int i) { return quint8(p[i]); };
    // The first byte is read without a check, so p must lie before end.
    const quint8 lead = byte(0);
    int length = 0;
    char32_t code = 0;
    if (lead < 0x80)
        return plainCharacter(lead) ? 1 : 0;
    // The bytes c0 and c1 could start only overlong forms, and those from f5 up only codes beyond
    // U+10FFFF, so neither is taken as a lead byte.
    if (lead >= 0xc2 && lead <= 0xdf) {
        length = 2;
        code = lead & 0x1f;
    } else if (lead >= 0xe0 && lead <= 0xef) {
        length = 3;
        code = lead & 0x0f;
    } else if (lead >= 0xf0 && lead <= 0xf4) {
        length = 4;
        code = lead & 0x07;
    } else {
        return 0;
    }
    // A sequence cut off by the end is refused before its missing bytes would be read.
    if (end - p < length)
        return 0;
    for (int i = 1; i < length; ++i) {
        if ((byte(i) & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (byte(i) & 0x3f);
    }
    // Overlong forms are refused by the range each length must reach.
    const char32_t least = length == 2 ? 0x80 : length == 3 ? 0x800 : 0x10000;
    // For example, e0 80 af decodes to 0x2f, below the 0x800 a three-byte form must reach. The
    // bytes ed a0 80 give the surrogate 0xd800, which plainCharacter() refuses.
    return code >= least && plainCharacter(code) ? length : 0;
}

// Steps over an attribute's equals sign, with any spaces around it, and the
// opening quote of its value; quote is then the one that closes the value.
bool openQuotedValue(const char *&p, const char *end, char &quote)
{
    while (p < end && isSpace(*p))
        ++p;
    // The pointer may have moved even when false is returned, so callers pass a local copy and not
    // m_at.
    if (p == end || *p++ != '=')
        return false;
    while (p < end && isSpace(*p))
        ++p;
    if (p == end || (*p != '"' && *p != '\''))
        return false;
    quote = *p++;
    return true;
}

// A reference after its '&': the five predefined entities and character
// references to plain characters.
bool decodeReference(const char *&p, const char *end, QByteArray &out)
{
    // The longest reference accepted below, "#x" with seven digits and the semicolon, takes ten
    // bytes. The short window finds it and keeps a stray '&' from searching the rest of the
    // document.
    const char *semicolon = static_cast<const char *>(std::memchr(p, ';', size_t(std::min<qptrdiff>(end - p, 12))));
    if (!semicolon)
        return false;
    const std::string_view name(p, size_t(semicolon - p));
    p = semicolon + 1;
    static const std::pair<std::string_view, char> named[] = {
        {"lt", '<'}, {"gt", '>'}, {"amp", '&'}, {"quot", '"'}, {"apos", '\''}};
    for (const auto &[entity, character] : named) {
        if (name == entity) {
            out.append(character);
            return true;
        }
    }
    if (name.size() < 2 || name[0] != '#')
        return false;
    const bool hex = name[1] == 'x';
    const std::string_view digits = name.substr(hex ? 2 : 1);
    // Seven digits are enough for the last code point, 1114111 in decimal, and even seven
    // hexadecimal ones fit the unsigned code.
    if (digits.empty() || digits.size() > 7)
        return false;
    for (char c : digits) {
        if (!isDigit(c) && !(hex && ((c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'))))
            return false;
    }
    unsigned code = 0;
    // The result needs no check, since the digits have been tested and cannot overflow.
    std::from_chars(digits.data(), digits.data() + digits.size(), code, hex ? 16 : 10);
    // A carriage return by reference is kept, as the writer relies on.
    if (code != 0xd && !plainCharacter(char32_t(code)))
        return false;
    appendUtf8(out, char32_t(code));
    return true;
}

// A decimal integer the general conversion would read the same way.
bool quickInteger(std::string_view text, qint64 &out)
{
    const bool negative = !text.empty() && text[0] == '-';
    const std::string_view digits = text.substr(negative ? 1 : 0);
    // Eighteen digits stay below 10^18, which a qint64 holds, so the loop needs no overflow test.
    // Longer numbers, like those with a plus sign or a 0x prefix, go to the general conversion.
    if (digits.empty() || digits.size() > 18)
        return false;
    qint64 value = 0;
    for (char c : digits) {
        if (!isDigit(c))
            return false;
        value = value * 10 + (c - '0');
    }
    out = negative ? -value : value;
    return true;
}

// A plain decimal real ("-12.5", "1e-07"); anything else goes to the general
// conversion.
bool quickReal(std::string_view text, double &out)
{
    size_t i = text.size() > 0 && text[0] == '-' ? 1 : 0;
    const size_t start = i;
    while (i < text.size() && isDigit(text[i]))
        ++i;
    // Digits are required before the point, after it and in the exponent, so ".5", "5." and "1e"
    // are left to the general conversion.
    if (i == start)
        return false;
    if (i < text.size() && text[i] == '.') {
        const size_t fraction = ++i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == fraction)
            return false;
    }
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '-' || text[i] == '+'))
            ++i;
        const size_t exponent = i;
        while (i < text.size() && isDigit(text[i]))
            ++i;
        if (i == exponent)
            return false;
    }
    if (i != text.size())
        return false;
    // The form is checked beforehand because from_chars alone would also take words such as "inf".
    // A number out of range, such as 1e999, reports an error here and is left to the general
    // conversion too.
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}
} // namespace

// False can come after out has been set, when something follows the root, so out counts only when
// the result is true.
bool PlistXmlScanner::read(const QByteArray &data, PlistValue &out)
{
    PlistXmlScanner scanner(data);
    return scanner.readDocument(out);
}

PlistXmlScanner::PlistXmlScanner(const QByteArray &data) : m_at(data.constData()), m_end(data.constData() + data.size())
{
}

bool PlistXmlScanner::readDeclaration()
{
    // <?xml version="1.0"[ encoding="UTF-8"][ standalone="yes|no"]?>
    constexpr std::string_view start = "<?xml";
    // The declaration is optional: without one m_at stays put and the scan goes on.
    if (size_t(m_end - m_at) < start.size() || std::string_view(m_at, start.size()) != start)
        return true;
    m_at += start.size();
    // Takes one attribute when both its name and its value are among those expected, and moves
    // m_at past the closing quote. Otherwise m_at stays where it was, so an optional attribute can
    // be tried and left out.
    const auto attribute = [this](std::string_view name, std::initializer_list<std::string_view> values,
                                  bool caseless) {
        const char *p = m_at;
        if (p == m_end || !isSpace(*p))
            return false;
        while (p < m_end && isSpace(*p))
            ++p;
        if (size_t(m_end - p) < name.size() || std::string_view(p, name.size()) != name)
            return false;
        p += name.size();
        char quote = 0;
        if (!openQuotedValue(p, m_end, quote))
            return false;
        const char *close = static_cast<const char *>(std::memchr(p, quote, size_t(m_end - p)));
        if (!close)
            return false;
        const QByteArray value(p, close - p);
        for (std::string_view allowed : values) {
            if (caseless ? value.compare(QByteArrayView(allowed.data(), qsizetype(allowed.size())), Qt::CaseInsensitive) == 0
                         : value == QByteArrayView(allowed.data(), qsizetype(allowed.size()))) {
                m_at = close + 1;
                return true;
            }
        }
        return false;
    };
    if (!attribute("version", {"1.0"}, false))
        return false;
    const char *before = m_at;
    // Another encoding is not passed over: with encoding="UTF-16" m_at stays before the attribute,
    // the test for "?>" below fails, and the document is declined.
    if (!attribute("encoding", {"UTF-8"}, true))
        m_at = before;
    before = m_at;
    if (!attribute("standalone", {"yes", "no"}, false))
        m_at = before;
    while (m_at < m_end && isSpace(*m_at))
        ++m_at;
    if (m_end - m_at < 2 || m_at[0] != '?' || m_at[1] != '>')
        return false;
    m_at += 2;
    return true;
}

bool PlistXmlScanner::skipComment()
{
    // After "<!--": no "--" inside, and the text plain UTF-8.
    const char *p = m_at;
    while (true) {
        p = static_cast<const char *>(std::memchr(p, '-', size_t(m_end - p)));
        // The shortest ending, "-->", takes three bytes, so with fewer left the comment cannot
        // close.
        if (!p || m_end - p < 3)
            return false;
        if (p[1] == '-')
            break;
        ++p;
    }
    // The first double hyphen has to be the closing one; "a -- b" inside a comment declines the
    // document.
    if (p[2] != '>')
        return false;
    for (const char *c = m_at; c < p;) {
        // A carriage return may pass here, unlike in text, because the comment is thrown away.
        const int length = *c == '\r' ? 1 : utf8Length(c, p);
        if (length == 0)
            return false;
        c += length;
    }
    m_at = p + 3;
    return true;
}

bool PlistXmlScanner::skipDoctype()
{
    // After "<!DOCTYPE": a name and an optional public or system identifier.
    const auto space = [this](bool required) {
        const char *start = m_at;
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
        // With required set, at least one blank must have been passed.
        return !required || m_at > start;
    };
    // Both identifiers are held to the characters of public ones.
    const auto literal = [this] {
        if (m_at == m_end || (*m_at != '"' && *m_at != '\''))
            return false;
        const char quote = *m_at++;
        for (; m_at < m_end && *m_at != quote; ++m_at) {
            const char c = *m_at;
            // The zero byte is tested on its own because strchr also finds the terminator of its
            // string and would accept it.
            if (c == '\0' || !(isNameChar(c) || c == ' ' || std::strchr("'()+,/:=?;!*#@$%", c)))
                return false;
        }
        if (m_at == m_end)
            return false;
        ++m_at;
        return true;
    };
    const auto word = [this](std::string_view expected) {
        if (size_t(m_end - m_at) < expected.size() || std::string_view(m_at, expected.size()) != expected)
            return false;
        m_at += expected.size();
        return true;
    };
    if (!space(true) || m_at == m_end || !(std::isalpha(quint8(*m_at)) || *m_at == '_'))
        return false;
    while (m_at < m_end && isNameChar(*m_at))
        ++m_at;
    const bool spaced = space(false);
    if (spaced && word("PUBLIC")) {
        // A public identifier must be followed by a system one, with blanks between them.
        if (!space(true) || !literal() || !space(true) || !literal())
            return false;
        space(false);
    } else if (spaced && word("SYSTEM")) {
        if (!space(true) || !literal())
            return false;
        space(false);
    }
    // An internal subset opens with '[' and is declined here, so a document that defines its own
    // entities never gets as far as its values.
    if (m_at == m_end || *m_at != '>')
        return false;
    ++m_at;
    return true;
}

// Stops at the first byte that is neither blank nor the start of a comment, which may be the end
// of the input. False means a comment that was declined.
bool PlistXmlScanner::skipSpaceAndComments()
{
    while (true) {
        while (m_at < m_end && isSpace(*m_at))
            ++m_at;
        if (m_end - m_at < 4 || std::memcmp(m_at, "<!--", 4) != 0)
            return true;
        m_at += 4;
        if (!skipComment())
            return false;
    }
}

// True promises at least two bytes at m_at, a '<' and a character other than '!' and '?', so
// callers may look at m_at[1] without a check. Text between elements, CDATA sections, processing
// instructions and the end of the input give false.
bool PlistXmlScanner::skipMisc()
{
    return skipSpaceAndComments() && m_end - m_at >= 2 && *m_at == '<' && m_at[1] != '!' && m_at[1] != '?';
}

bool PlistXmlScanner::readStartTag(std::string_view &name, bool &empty)
{
    // At '<'. Attributes are checked and passed over: no value reads them.
    const char *p = m_at + 1;
    const char *nameStart = p;
    if (p == m_end || !std::isalpha(quint8(*p)))
        return false;
    while (p < m_end && isNameChar(*p))
        ++p;
    // The name is a view into the input, and m_at moves past the tag only when the whole tag has
    // been accepted.
    name = std::string_view(nameStart, size_t(p - nameStart));
    std::string_view seen[4];
    int attributes = 0;
    while (true) {
        const char *beforeSpace = p;
        while (p < m_end && isSpace(*p))
            ++p;
        if (p == m_end)
            return false;
        if (*p == '>' || (*p == '/' && m_end - p >= 2 && p[1] == '>')) {
            empty = *p == '/';
            m_at = p + (empty ? 2 : 1);
            return true;
        }
        // An attribute needs a blank before it, and a tag with more than four attributes is
        // declined.
        if (p == beforeSpace || !std::isalpha(quint8(*p)) || attributes == 4)
            return false;
        const char *attributeStart = p;
        while (p < m_end && isNameChar(*p))
            ++p;
        const std::string_view attribute(attributeStart, size_t(p - attributeStart));
        // Attributes such as xmlns and xml:space have a meaning of their own in XML, so they are
        // left to the full parser.
        if (attribute.starts_with("xml") || attribute.starts_with("XML"))
            return false;
        for (int i = 0; i < attributes; ++i) {
            // XML does not allow the same attribute twice in a tag.
            if (seen[i] == attribute)
                return false;
        }
        seen[attributes++] = attribute;
        char quote = 0;
        if (!openQuotedValue(p, m_end, quote))
            return false;
        while (p < m_end && *p != quote) {
            // The last test is true for a tab, line feed or carriage return and false for a plain
            // space, so a space is the one blank accepted in a value.
            if (*p == '<' || *p == '&' || isSpace(*p) != (*p == ' '))
                return false;
            const int length = utf8Length(p, m_end);
            if (length == 0)
                return false;
            p += length;
        }
        if (p == m_end)
            return false;
        ++p;
    }
}

bool PlistXmlScanner::readEndTag(std::string_view name)
{
    // The three extra bytes are "</" and ">", so the comparison of the name stays inside the
    // input.
    if (m_end - m_at < qptrdiff(name.size()) + 3 || m_at[0] != '<' || m_at[1] != '/'
        || std::string_view(m_at + 2, name.size()) != name)
        return false;
    const char *p = m_at + 2 + name.size();
    while (p < m_end && isSpace(*p))
        ++p;
    if (p == m_end || *p != '>')
        return false;
    m_at = p + 1;
    return true;
}

bool PlistXmlScanner::readDocument(PlistValue &out)
{
    if (!readDeclaration())
        return false;
    bool doctypeSeen = false;
    while (true) {
        // False also comes back at a document type. One is passed over, and the loop then skips
        // blanks and comments again before the root.
        if (!skipMisc()) {
            constexpr std::string_view doctype = "<!DOCTYPE";
            if (doctypeSeen || size_t(m_end - m_at) < doctype.size()
                || std::string_view(m_at, doctype.size()) != doctype)
                return false;
            m_at += doctype.size();
            doctypeSeen = true;
            if (!skipDoctype())
                return false;
            continue;
        }
        break;
    }
    std::string_view name;
    bool empty = false;
    if (!readStartTag(name, empty))
        return false;
    if (name == "plist") {
        if (empty || !skipMisc())
            return false;
        std::string_view valueName;
        bool valueEmpty = false;
        // The order of these calls is the order in the document: start tag, value, blanks and
        // comments, end tag. An empty plist fails at the first, since '/' cannot start a name.
        if (!readStartTag(valueName, valueEmpty) || !readValue(valueName, valueEmpty, 0, out) || !skipMisc()
            || !readEndTag("plist"))
            return false;
    } else if (!readValue(name, empty, 0, out)) {
        return false;
    }
    // Nothing but whitespace and comments may follow.
    return skipSpaceAndComments() && m_at == m_end;
}

// Text without references comes back in raw, as a view that costs no copy. With references,
// decoded holds the converted text and raw is empty. Empty text leaves both empty.
bool PlistXmlScanner::readText(std::string_view name, bool empty, QByteArray &decoded, std::string_view &raw)
{
    decoded.clear();
    if (empty) {
        raw = std::string_view();
        return true;
    }
    const char *start = m_at;
    const char *p = m_at;
    bool references = false;
    while (p < m_end && *p != '<') {
        const char c = *p;
        if (c == '&') {
            // The first reference copies the text before it, and later characters are appended:
            // "a&amp;b" builds "a", then "a&", then "a&b".
            if (!references)
                decoded = QByteArray(start, p - start);
            references = true;
            ++p;
            if (!decodeReference(p, m_end, decoded))
                return false;
            continue;
        }
        // "]]>" may not stand in text.
        if (c == '>' && p - start >= 2 && p[-1] == ']' && p[-2] == ']')
            return false;
        const int length = quint8(c) >= 0x20 && quint8(c) < 0x7f ? 1 : utf8Length(p, m_end);
        if (length == 0)
            return false;
        if (references)
            decoded.append(p, length);
        p += length;
    }
    m_at = p;
    // The loop stopped at a '<', which must open the matching end tag; a child element, comment or
    // CDATA section inside the text is declined.
    if (!readEndTag(name))
        return false;
    raw = references ? std::string_view() : std::string_view(start, size_t(p - start));
    return true;
}

bool PlistXmlScanner::readKey(QString &key)
{
    std::string_view name;
    bool empty = false;
    QByteArray decoded;
    std::string_view raw;
    if (!readStartTag(name, empty) || name != "key" || !readText(name, empty, decoded, raw))
        return false;
    // Decoded keys and the empty key are converted directly, without going through the cache.
    if (!decoded.isEmpty() || raw.empty()) {
        key = QString::fromUtf8(decoded);
        return true;
    }
    auto found = m_keys.find(raw);
    if (found == m_keys.end()) {
        // Repeated keys share one converted string, and the cache is emptied at 4096 entries to
        // bound its memory. Strings handed out earlier keep their own hold on the data.
        if (m_keys.size() >= 4096)
            m_keys.clear();
        found = m_keys.emplace(raw, QString::fromUtf8(raw.data(), qsizetype(raw.size()))).first;
    }
    key = found->second;
    return true;
}

bool PlistXmlScanner::readContainer(bool isDictionary, int depth, PlistValue &out)
{
    PlistArray array;
    // Keys usually come in order, so each goes in at the end without a search;
    // a repeated key keeps its last value.
    std::map<QString, PlistValue> dictionary;
    while (true) {
        if (!skipMisc())
            return false;
        // skipMisc() has made sure of the second byte. The end tag itself is left for readEndTag()
        // below.
        if (m_at[1] == '/')
            break;
        if (qsizetype(array.size() + dictionary.size()) >= PlistSerialization::maximumEntries)
            return false;
        QString key;
        // After a key the next tag must open a value; an end tag here passes skipMisc() but is
        // declined by readStartTag().
        if (isDictionary && (!readKey(key) || !skipMisc()))
            return false;
        std::string_view name;
        bool empty = false;
        PlistValue item;
        if (!readStartTag(name, empty) || !readValue(name, empty, depth + 1, item))
            return false;
        if (isDictionary)
            dictionary.insert_or_assign(dictionary.end(), std::move(key), std::move(item));
        else
            array.append(std::move(item));
    }
    if (!readEndTag(isDictionary ? "dict" : "array"))
        return false;
    if (!isDictionary) {
        out = PlistValue(std::move(array));
        return true;
    }
    // The same rule as in PlistXmlReader: one entry, CF$UID, with an integer of zero or more.
    // Other dictionaries with that key stay dictionaries.
    if (dictionary.size() == 1 && dictionary.begin()->first == QLatin1String(kScannerUidKey.data(), kScannerUidKey.size())
        && dictionary.begin()->second.isInteger() && dictionary.begin()->second.toInteger() >= 0) {
        out = PlistValue::uid(quint64(dictionary.begin()->second.toInteger()));
        return true;
    }
    // The map takes over the sorted entries as a whole, without inserting them again.
    out = PlistValue(PlistDictionary(std::move(dictionary)));
    return true;
}

bool PlistXmlScanner::readValue(std::string_view name, bool empty, int depth, PlistValue &out)
{
    // Counted as in PlistXmlReader: one for each value, containers included, and none for keys.
    if (++m_count > PlistSerialization::maximumObjects)
        return false;
    if (name == "dict" || name == "array") {
        if (depth >= PlistSerialization::maximumDepth)
            return false;
        // An empty element has no end tag, so readContainer(), which looks for one, must not be
        // entered.
        if (empty) {
            out = name == "dict" ? PlistValue(PlistDictionary()) : PlistValue(PlistArray());
            return true;
        }
        return readContainer(name == "dict", depth, out);
    }
    static const std::string_view scalars[] = {"string", "integer", "real", "true", "false", "date", "data"};
    if (std::find(std::begin(scalars), std::end(scalars), name) == std::end(scalars))
        return false;
    QByteArray decoded;
    std::string_view raw;
    if (!readText(name, empty, decoded, raw))
        return false;
    // A decoded reference yields at least one byte, so an empty decoded means that there were none
    // and raw holds the text.
    const std::string_view text = decoded.isEmpty() ? raw : std::string_view(decoded.constData(), size_t(decoded.size()));
    if (name == "string") {
        out = PlistValue(QString::fromUtf8(text.data(), qsizetype(text.size())));
        return true;
    }
    if (name == "integer") {
        qint64 value = 0;
        // When the quick form does not fit, the code goes on to the general conversion at the end.
        if (quickInteger(text, value)) {
            out = PlistValue::integer(value);
            return true;
        }
    } else if (name == "real") {
        double value = 0;
        if (quickReal(text, value)) {
            out = PlistValue::real(value);
            return true;
        }
    } else if (name == "true" || name == "false") {
        if (text.empty()) {
            out = PlistValue(name == "true");
            return true;
        }
    } else if (name == "data") {
        // Base64 in lines: only the whitespace the general reader strips.
        QByteArray encoded(qsizetype(text.size()), Qt::Uninitialized);
        char *to = encoded.data();
        for (char c : text) {
            if (quint8(c) >= 0x80)
                return false;
            if (c != ' ' && c != '\t' && c != '\n' && c != '\r')
                *to++ = c;
        }
        encoded.truncate(to - encoded.constData());
        auto bytes = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!bytes)
            return false;
        out = PlistValue(*bytes);
        return true;
    }
    // Dates come straight here, as do integers such as 0x1F, reals such as "inf" and booleans with
    // blanks in them. No reason is asked for, since a refusal here simply declines the document.
    const QString general = QString::fromUtf8(text.data(), qsizetype(text.size()));
    return PlistXmlReader::scalarFromText(QString::fromLatin1(name.data(), qsizetype(name.size())), general, out);
}
