/*
 * Turns XML property-list bytes into a value by two routes: the quick scanner first and, when that
 * declines, a limit check followed by a recursive walk over Qt's stream reader. In the walk,
 * readValue() is entered on a start element and returns on the matching end element, which is what
 * lets containers and the root find their own end. A failure is noted in m_error and false passes
 * back up to the caller that logs it. The scalar conversion does not touch the stream, so the
 * scanner shares it.
 */
#include "PlistXmlReader.h"

#include "Log.h"
#include "PlistLimitCheck.h"
#include "PlistSerialization.h"
#include "PlistXmlScanner.h"

#include <QDateTime>

#include <cmath>
#include <limits>

namespace {
const QString kUidKey = QStringLiteral("CF$UID");

// Reads an optional sign and then decimal digits, or hexadecimal ones after 0x, ignoring blanks
// around them. A number that does not fit a signed 64-bit integer is refused.
bool parseInteger(QString text, qint64 &out)
{
    text = text.trimmed();
    bool negative = false;
    QString digits = text;
    if (digits.startsWith(QLatin1Char('-')) || digits.startsWith(QLatin1Char('+'))) {
        negative = digits.startsWith(QLatin1Char('-'));
        digits = digits.mid(1);
    }
    if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
        bool ok = false;
        const quint64 magnitude = digits.mid(2).toULongLong(&ok, 16);
        if (!ok || digits.size() < 3)
            return false;
        if (negative) {
            // The negative side reaches one further: -0x8000000000000000 is accepted, while the
            // same digits without the sign are refused below.
            if (magnitude > quint64(std::numeric_limits<qint64>::max()) + 1)
                return false;
            // The negation is done unsigned because 2^63 has no positive qint64 form; 0 - 2^63
            // wraps to 2^63 again, which converts to the smallest qint64.
            out = qint64(0 - magnitude);
        } else {
            if (magnitude > quint64(std::numeric_limits<qint64>::max()))
                return false;
            out = qint64(magnitude);
        }
        return true;
    }
    bool ok = false;
    // The sign stays in the text here, so the smallest value, whose magnitude alone would not fit,
    // still converts.
    out = text.toLongLong(&ok, 10);
    return ok;
}

bool parseReal(const QString &raw, double &out)
{
    const QString text = raw.trimmed().toLower();
    if (text == QLatin1String("nan")) {
        out = std::numeric_limits<double>::quiet_NaN();
        return true;
    }
    // The text is already in lower case, so spellings such as "Infinity" and "+INF" match as well.
    for (const char *name : {"inf", "infinity", "+inf", "+infinity"}) {
        if (text == QLatin1String(name)) {
            out = std::numeric_limits<double>::infinity();
            return true;
        }
    }
    if (text == QLatin1String("-inf") || text == QLatin1String("-infinity")) {
        out = -std::numeric_limits<double>::infinity();
        return true;
    }
    bool ok = false;
    out = text.toDouble(&ok);
    return ok;
}
} // namespace

PlistValue PlistXmlReader::read(const QByteArray &data, bool *ok)
{
    PlistValue result;
    // False from the scanner means that it does not handle the input, which may still be a good
    // property list, so nothing is reported yet.
    if (PlistXmlScanner::read(data, result)) {
        if (ok)
            *ok = true;
        return result;
    }
    // Declined by the scanner, which may have stopped at a limit: data past
    // one is refused without parsing it again.
    if (!PlistLimitCheck::withinLimits(data)) {
        if (ok)
            *ok = false;
        return PlistValue();
    }
    return readWithParser(data, ok);
}

PlistValue PlistXmlReader::readWithParser(const QByteArray &data, bool *ok)
{
    PlistXmlReader reader(data);
    PlistValue result;
    const bool success = reader.readDocument(result);
    if (!success) {
        Log::write(QStringLiteral("Could not read an XML property list: %1").arg(reader.m_error));
        // The root may already be stored when content after it fails the read, so a value left
        // from a failed read is dropped.
        result = PlistValue();
    }
    if (ok)
        *ok = success;
    return result;
}

PlistXmlReader::PlistXmlReader(const QByteArray &data) : m_xml(data) {}

// Keeps the first message, since callers further up add their own while the failure unwinds. An
// error of the parser itself takes precedence over the given reason. It returns false so that
// callers can return its result directly.
bool PlistXmlReader::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = m_xml.hasError() ? m_xml.errorString() : reason;
    return false;
}

bool PlistXmlReader::nextElement()
{
    while (!m_xml.atEnd()) {
        switch (m_xml.readNext()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            return true;
        case QXmlStreamReader::Characters:
            if (!m_xml.isWhitespace())
                return fail(QStringLiteral("unexpected text"));
            break;
        case QXmlStreamReader::Invalid:
            return fail(QStringLiteral("malformed XML"));
        // The start of the document and a document type also land here and are passed over.
        default:
            break;
        }
    }
    return fail(QStringLiteral("unexpected end of document"));
}

bool PlistXmlReader::readDocument(PlistValue &out)
{
    if (!nextElement() || !m_xml.isStartElement())
        return fail(QStringLiteral("no root element"));
    if (m_xml.name() == QLatin1String("plist")) {
        // An end element at this point is </plist> itself, so there is no value to read.
        if (!nextElement() || !m_xml.isStartElement())
            return fail(QStringLiteral("empty plist element"));
        if (!readValue(0, out))
            return false;
        // readValue() has stopped on the end of the value, so the next end element is that of the
        // plist; a start element would open a second value.
        if (!nextElement() || !m_xml.isEndElement())
            return fail(QStringLiteral("more than one value in the plist element"));
    } else if (!readValue(0, out)) {
        return false;
    }
    // Nothing but whitespace, comments and processing instructions may follow.
    while (!m_xml.atEnd()) {
        const QXmlStreamReader::TokenType token = m_xml.readNext();
        if (token == QXmlStreamReader::Invalid)
            return m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError ? true : fail(QString());
        if (token == QXmlStreamReader::StartElement
            || (token == QXmlStreamReader::Characters && !m_xml.isWhitespace()))
            return fail(QStringLiteral("content after the root value"));
    }
    return true;
}

bool PlistXmlReader::readText(QString &out)
{
    // A child element inside the text raises a parser error; on success the stream stands on the
    // end element of the scalar.
    out = m_xml.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
    return !m_xml.hasError() || fail(QString());
}

bool PlistXmlReader::readValue(int depth, PlistValue &out)
{
    // Containers count as well as scalars, and the count runs over the whole document, so many
    // small containers cannot get round the limit on entries in one.
    if (++m_count > PlistSerialization::maximumObjects)
        return fail(QStringLiteral("too many values"));
    const QString name = m_xml.name().toString();
    if (name == QLatin1String("dict") || name == QLatin1String("array")) {
        // The root has depth 0, so containers nest at most maximumDepth levels, which also bounds
        // the recursion. Scalars may stand one level below the deepest container.
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        return readContainer(name == QLatin1String("dict"), depth, out);
    }
    return readScalar(name, out);
}

bool PlistXmlReader::readContainer(bool isDictionary, int depth, PlistValue &out)
{
    PlistArray array;
    PlistDictionary dictionary;
    while (true) {
        if (!nextElement())
            return false;
        // Each child has consumed its own end element, so this one closes the container.
        if (m_xml.isEndElement())
            break;
        // One of the two containers stays empty, so the sum is the size of the one being filled.
        if (array.size() + dictionary.size() >= PlistSerialization::maximumEntries)
            return fail(QStringLiteral("too many values"));
        if (isDictionary) {
            if (m_xml.name() != QLatin1String("key"))
                return fail(QStringLiteral("dictionary entry without a key"));
            QString key;
            if (!readText(key))
                return false;
            if (!nextElement() || !m_xml.isStartElement())
                return fail(QStringLiteral("key without a value"));
            PlistValue item;
            if (!readValue(depth + 1, item))
                return false;
            dictionary.insert(key, item);
        } else {
            PlistValue item;
            if (!readValue(depth + 1, item))
                return false;
            array.append(item);
        }
    }
    if (!isDictionary) {
        out = PlistValue(array);
        return true;
    }
    const auto uid = dictionary.constFind(kUidKey);
    // A lone CF$UID of 5 becomes uid 5. With -1, a real or a second key beside it, the value stays
    // a dictionary.
    if (dictionary.size() == 1 && uid != dictionary.cend() && uid->isInteger() && uid->toInteger() >= 0)
        out = PlistValue::uid(quint64(uid->toInteger()));
    else
        out = PlistValue(dictionary);
    return true;
}

bool PlistXmlReader::readScalar(const QString &name, PlistValue &out)
{
    QString text;
    if (!readText(text))
        return false;
    QString reason;
    return scalarFromText(name, text, out, &reason) || fail(reason);
}

// Picks the conversion by element name and sets out once the text has been accepted. The reason
// may be null, which is how a caller that reports nothing uses it.
bool PlistXmlReader::scalarFromText(QStringView name, const QString &text, PlistValue &out, QString *reason)
{
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (name == QLatin1String("string")) {
        // Strings keep their blanks at both ends, unlike the numbers, booleans and dates below.
        out = PlistValue(text);
    } else if (name == QLatin1String("integer")) {
        qint64 value = 0;
        if (!parseInteger(text, value))
            return refuse(QStringLiteral("bad integer"));
        out = PlistValue::integer(value);
    } else if (name == QLatin1String("real")) {
        double value = 0;
        if (!parseReal(text, value))
            return refuse(QStringLiteral("bad real"));
        out = PlistValue::real(value);
    } else if (name == QLatin1String("true") || name == QLatin1String("false")) {
        // Blanks between the tags are accepted, so "<true> </true>" reads like "<true/>".
        if (!text.trimmed().isEmpty())
            return refuse(QStringLiteral("text in a boolean"));
        out = PlistValue(name == QLatin1String("true"));
    } else if (name == QLatin1String("date")) {
        const QDateTime date = QDateTime::fromString(text.trimmed(), Qt::ISODate);
        if (!date.isValid())
            return refuse(QStringLiteral("bad date"));
        // Dates are kept in UTC: 2024-01-01T02:00:00+02:00 becomes midnight UTC of that day.
        out = PlistValue(date.toUTC());
    } else if (name == QLatin1String("data")) {
        QByteArray encoded = text.toLatin1();
        // Line breaks and indentation go first, because the strict decoding below stops at a
        // character outside the Base64 alphabet.
        encoded.replace(' ', "").replace('\t', "").replace('\n', "").replace('\r', "");
        auto decoded = QByteArray::fromBase64Encoding(encoded, QByteArray::AbortOnBase64DecodingErrors);
        if (!decoded)
            return refuse(QStringLiteral("bad base64 data"));
        out = PlistValue(*decoded);
    } else {
        return refuse(QStringLiteral("unknown element %1").arg(name));
    }
    return true;
}
