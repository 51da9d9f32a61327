#include "PlistWriter.h"

#include "Log.h"
#include "PlistBinaryWriter.h"

#include <plist/plist.h>

#include <cstdlib>
#include <limits>
#include <memory>

namespace {
struct NodeDeleter {
    void operator()(void *node) const { plist_free(static_cast<plist_t>(node)); }
};
using Node = std::unique_ptr<void, NodeDeleter>;

// Whole seconds from the property-list epoch and the milliseconds after them.
void splitDate(const QDateTime &date, qint64 &seconds, qint64 &milliseconds)
{
    const qint64 msecs = date.toMSecsSinceEpoch() - PlistSerialization::epochOffsetSeconds * 1000;
    seconds = msecs / 1000;
    milliseconds = msecs % 1000;
    if (milliseconds < 0) {
        milliseconds += 1000;
        --seconds;
    }
}

class Converter {
public:

    plist_t convert(const PlistValue &value, int depth);
    QString error() const { return m_error; }

private:
    plist_t fail(const QString &reason)
    {
        if (m_error.isEmpty())
            m_error = reason;
        return nullptr;
    }
    static bool writable(const QString &text);

    QString m_error;
};

// XML 1.0 cannot hold most control characters, non-characters or unpaired
// surrogates at all, and a file holding them would not read back.
bool Converter::writable(const QString &text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r')
            return false;
        if (c == 0xfffe || c == 0xffff)
            return false;
        if (QChar::isHighSurrogate(c)) {
            if (i + 1 >= text.size() || !text.at(i + 1).isLowSurrogate())
                return false;
            ++i;
        } else if (QChar::isLowSurrogate(c)) {
            return false;
        }
    }
    return true;
}

plist_t Converter::convert(const PlistValue &value, int depth)
{
    switch (value.kind()) {
    case PlistValue::Kind::Null:
        return fail(QStringLiteral("a null value has no property-list form"));
    case PlistValue::Kind::Bool:
        return plist_new_bool(value.toBool() ? 1 : 0);
    case PlistValue::Kind::Integer:
        // libplist keeps the 64 bits and writes them as a signed integer.
        return plist_new_uint(quint64(value.toInteger()));
    case PlistValue::Kind::Real:
        return plist_new_real(value.toReal());
    case PlistValue::Kind::String: {
        const QString text = value.toString();
        if (!writable(text))
            return fail(QStringLiteral("a string holds characters the format cannot keep"));
        return plist_new_string(text.toUtf8().constData());
    }
    case PlistValue::Kind::Data: {
        const QByteArray data = value.toData();
        return plist_new_data(data.constData(), quint64(data.size()));
    }
    case PlistValue::Kind::Date: {
        const QDateTime date = value.toDate();
        if (!PlistWriter::writableDate(date))
            return fail(QStringLiteral("date out of the range the formats can hold"));
        qint64 seconds = 0;
        qint64 milliseconds = 0;
        splitDate(date, seconds, milliseconds);
        return plist_new_date(qint32(seconds), qint32(milliseconds * 1000));
    }
    case PlistValue::Kind::Uid:
        return plist_new_uid(value.toUid());
    case PlistValue::Kind::Array: {
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        Node array(plist_new_array());
        for (const PlistValue &item : value.toArray()) {
            plist_t child = convert(item, depth + 1);
            if (!child)
                return nullptr;
            plist_array_append_item(array.get(), child);
        }
        return array.release();
    }
    case PlistValue::Kind::Dictionary: {
        if (depth >= PlistSerialization::maximumDepth)
            return fail(QStringLiteral("nesting too deep"));
        Node dictionary(plist_new_dict());
        const PlistDictionary &dict = value.toDictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            if (!writable(it.key()))
                return fail(QStringLiteral("a key holds characters the format cannot keep"));
            plist_t child = convert(it.value(), depth + 1);
            if (!child)
                return nullptr;
            plist_dict_set_item(dictionary.get(), it.key().toUtf8().constData(), child);
        }
        return dictionary.release();
    }
    }
    return fail(QStringLiteral("unknown value kind"));
}
} // namespace

bool PlistWriter::writableDate(const QDateTime &date)
{
    if (!date.isValid())
        return false;
    qint64 seconds = 0;
    qint64 milliseconds = 0;
    splitDate(date, seconds, milliseconds);
    return seconds >= std::numeric_limits<qint32>::min() && seconds <= std::numeric_limits<qint32>::max();
}

QByteArray PlistWriter::write(const PlistValue &plist, PlistSerialization::Format format)
{
    if (format == PlistSerialization::Format::Binary) {
        QString error;
        const QByteArray result = PlistBinaryWriter::write(plist, error);
        if (result.isEmpty())
            Log::write(QStringLiteral("Could not write a property list: %1").arg(error));
        return result;
    }
    Converter converter;
    Node root(converter.convert(plist, 0));
    if (!root) {
        Log::write(QStringLiteral("Could not write a property list: %1").arg(converter.error()));
        return QByteArray();
    }
    char *bytes = nullptr;
    uint32_t length = 0;
    plist_to_xml(root.get(), &bytes, &length);
    QByteArray result;
    if (bytes)
        result = QByteArray(bytes, qsizetype(length));
    std::free(bytes);
    if (result.isEmpty())
        Log::write(QStringLiteral("Could not write a property list: libplist produced nothing"));
    return result;
}
