#include "PlistXmlWriter.h"

#include "PlistSerialization.h"
#include "PlistWriter.h"

#include <QDateTime>
#include <QLocale>

#include <cmath>

namespace {
const QString kUidTag = QStringLiteral("CF$UID");
constexpr qsizetype kBase64Line = 68;

// XML 1.0 cannot hold most control characters or the non-characters
// U+FFFE and U+FFFF at all, and a file holding them would not read back.
bool xmlCharacters(const QString &text)
{
    for (const QChar c : text) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != '\t' && u != '\n' && u != '\r') || u == 0xfffe || u == 0xffff)
            return false;
    }
    return true;
}

QString realText(double value)
{
    if (std::isnan(value))
        return QStringLiteral("nan");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("+infinity") : QStringLiteral("-infinity");
    // Qt drops the sign of a negative zero.
    if (value == 0.0)
        return std::signbit(value) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString base64Lines(const QByteArray &data)
{
    const QByteArray encoded = data.toBase64();
    QByteArray lines;
    for (qsizetype at = 0; at < encoded.size(); at += kBase64Line)
        lines += encoded.mid(at, kBase64Line) + '\n';
    return QString::fromLatin1(lines);
}
} // namespace

QByteArray PlistXmlWriter::write(const PlistValue &plist, QString &error)
{
    QByteArray out;
    PlistXmlWriter writer(&out);
    QXmlStreamWriter &xml = writer.m_xml;
    xml.writeStartDocument();
    xml.writeDTD(QStringLiteral("<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
                                "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">"));
    xml.writeStartElement(QStringLiteral("plist"));
    xml.writeAttribute(QStringLiteral("version"), QStringLiteral("1.0"));
    if (!writer.writeValue(plist, 0)) {
        error = writer.m_error;
        return QByteArray();
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    if (xml.hasError()) {
        error = QStringLiteral("the XML could not be written");
        return QByteArray();
    }
    return out;
}

PlistXmlWriter::PlistXmlWriter(QByteArray *out) : m_xml(out)
{
    m_xml.setAutoFormatting(true);
    m_xml.setAutoFormattingIndent(-1);
}

bool PlistXmlWriter::fail(const QString &reason)
{
    if (m_error.isEmpty())
        m_error = reason;
    return false;
}

bool PlistXmlWriter::writeText(const QString &element, const QString &raw)
{
    const QString text = PlistWriter::withoutLoneSurrogates(raw);
    if (!xmlCharacters(text))
        return fail(QStringLiteral("a string holds characters the format cannot keep"));
    m_xml.writeStartElement(element);
    // A bare carriage return would be read back as a line feed.
    const QStringList pieces = text.split(QLatin1Char('\r'));
    for (qsizetype i = 0; i < pieces.size(); ++i) {
        if (i > 0)
            m_xml.writeEntityReference(QStringLiteral("#13"));
        if (!pieces.at(i).isEmpty())
            m_xml.writeCharacters(pieces.at(i));
    }
    m_xml.writeEndElement();
    return true;
}

bool PlistXmlWriter::writeValue(const PlistValue &value, int depth)
{
    if (++m_values > PlistSerialization::maximumObjects)
        return fail(QStringLiteral("too many values"));
    switch (value.kind()) {
    case PlistValue::Kind::Null:
        return fail(QStringLiteral("a null value has no property-list form"));
    case PlistValue::Kind::Bool:
        m_xml.writeEmptyElement(value.toBool() ? QStringLiteral("true") : QStringLiteral("false"));
        return true;
    case PlistValue::Kind::Integer:
        m_xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toInteger()));
        return true;
    case PlistValue::Kind::Real:
        m_xml.writeTextElement(QStringLiteral("real"), realText(value.toReal()));
        return true;
    case PlistValue::Kind::String:
        return writeText(QStringLiteral("string"), value.toString());
    case PlistValue::Kind::Data:
        m_xml.writeTextElement(QStringLiteral("data"), base64Lines(value.toData()));
        return true;
    case PlistValue::Kind::Date: {
        const QDateTime date = value.toDate();
        if (!PlistWriter::writableDate(date, PlistSerialization::Format::Xml))
            return fail(QStringLiteral("date out of the range the format can hold"));
        // The format holds whole seconds.
        m_xml.writeTextElement(QStringLiteral("date"),
                               date.toUTC().toString(QStringLiteral("yyyy-MM-dd'T'HH:mm:ss'Z'")));
        return true;
    }
    case PlistValue::Kind::Uid:
        m_xml.writeStartElement(QStringLiteral("dict"));
        m_xml.writeTextElement(QStringLiteral("key"), kUidTag);
        m_xml.writeTextElement(QStringLiteral("integer"), QString::number(value.toUid()));
        m_xml.writeEndElement();
        return true;
    case PlistValue::Kind::Array:
    case PlistValue::Kind::Dictionary:
        break;
    }
    if (depth >= PlistSerialization::maximumDepth)
        return fail(QStringLiteral("nesting too deep"));
    if (value.isArray()) {
        m_xml.writeStartElement(QStringLiteral("array"));
        for (const PlistValue &item : value.toArray()) {
            if (!writeValue(item, depth + 1))
                return false;
        }
    } else {
        m_xml.writeStartElement(QStringLiteral("dict"));
        const PlistDictionary &dictionary = value.toDictionary();
        for (auto it = dictionary.cbegin(); it != dictionary.cend(); ++it) {
            if (!writeText(QStringLiteral("key"), it.key()) || !writeValue(it.value(), depth + 1))
                return false;
        }
    }
    m_xml.writeEndElement();
    return true;
}
