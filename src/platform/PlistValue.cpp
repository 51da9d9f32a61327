/*
 * Holds one property-list value in a variant and reads it back, converting between bool, integer
 * and real and giving a fallback for other kinds. Container reads return the stored container or a
 * static empty one, so reading the wrong kind yields nothing instead of failing. sharedContainer
 * and sharedStorage identify contents by address, which lets a caller recognise copies without
 * comparing them. The PlistRead functions look up one key and leave the output alone when it is
 * absent or of another kind.
 */
#include "PlistValue.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {
const PlistArray &emptyPlistArray()
{
    // One empty array for the whole program gives toArray something to refer to when the value
    // holds no array.
    static const PlistArray empty;
    return empty;
}

const PlistDictionary &emptyPlistDictionary()
{
    static const PlistDictionary empty;
    return empty;
}

// A real read as an integer truncates toward zero; out-of-range values clamp
// instead of invoking undefined behaviour.
qint64 truncateToInteger(double value)
{
    // NaN fails both comparisons below and would reach the cast, so it is caught first.
    if (std::isnan(value))
        return 0;
    // As a double this literal rounds to 2^63, one more than the largest qint64, hence >= and not
    // >.
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}
} // namespace

PlistValue::PlistValue(bool value) : m_value(value) {}
// Widened, so that an int and a qint64 of the same number are the same kind and compare equal.
PlistValue::PlistValue(int value) : m_value(qint64(value)) {}
PlistValue::PlistValue(qint64 value) : m_value(value) {}
PlistValue::PlistValue(double value) : m_value(value) {}
PlistValue::PlistValue(const QString &value) : m_value(value) {}
// Without this overload a string literal would become a bool, as the language prefers that
// built-in conversion to one through a class.
PlistValue::PlistValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
PlistValue::PlistValue(const QByteArray &data) : m_value(data) {}
PlistValue::PlistValue(const QDateTime &date) : m_value(date) {}
PlistValue::PlistValue(const PlistArray &array) : m_value(array) {}
PlistValue::PlistValue(const PlistDictionary &dictionary) : m_value(dictionary) {}
// Takes the container over instead of sharing it, so no second holder is left behind to force a
// copy at the next write.
PlistValue::PlistValue(PlistArray &&array) : m_value(std::move(array)) {}
PlistValue::PlistValue(PlistDictionary &&dictionary) : m_value(std::move(dictionary)) {}
PlistValue::PlistValue(Uid uid) : m_value(uid) {}

qint64 PlistValue::toInteger(qint64 fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Integer:
        return std::get<qint64>(m_value);
    case Kind::Real:
        // Drops the fraction: -2.7 gives -2. NaN gives 0, not the fallback.
        return truncateToInteger(std::get<double>(m_value));
    default:
        return fallback;
    }
}

double PlistValue::toReal(double fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1.0 : 0.0;
    case Kind::Integer:
        // A double has 53 bits of precision, so large integers may be rounded: 9007199254740993
        // gives 9007199254740992.
        return double(std::get<qint64>(m_value));
    case Kind::Real:
        return std::get<double>(m_value);
    default:
        return fallback;
    }
}

bool PlistValue::toBool(bool fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_value);
    case Kind::Integer:
        return std::get<qint64>(m_value) != 0;
    case Kind::Real:
        // 0.5 is true here although toInteger gives 0 for it. NaN is true as well, since it
        // differs from 0.0.
        return std::get<double>(m_value) != 0.0;
    default:
        return fallback;
    }
}

QString PlistValue::toString(const QString &fallback) const
{
    return isString() ? std::get<QString>(m_value) : fallback;
}

QByteArray PlistValue::toData() const
{
    return isData() ? std::get<QByteArray>(m_value) : QByteArray();
}

QDateTime PlistValue::toDate() const
{
    return isDate() ? std::get<QDateTime>(m_value) : QDateTime();
}

quint64 PlistValue::toUid() const
{
    // 0 is also a possible uid; a caller that must tell the two apart asks isUid.
    return isUid() ? std::get<Uid>(m_value).value : 0;
}

const PlistArray &PlistValue::toArray() const &
{
    // The reference points into this value and lasts only while the value lives and keeps its
    // array.
    return isArray() ? std::get<PlistArray>(m_value) : emptyPlistArray();
}

const PlistDictionary &PlistValue::toDictionary() const &
{
    return isDictionary() ? std::get<PlistDictionary>(m_value) : emptyPlistDictionary();
}

// Chosen for temporaries, where a reference into the value would dangle. Within the body the
// object is an lvalue, so the call goes to the overload above and does not recurse.
PlistArray PlistValue::toArray() const &&
{
    return toArray();
}

PlistDictionary PlistValue::toDictionary() const &&
{
    return toDictionary();
}

// The containers detach themselves when they are written to.
PlistArray &PlistValue::array()
{
    // A value of any other kind is discarded and becomes an empty array, so only call this to
    // write.
    if (!isArray())
        m_value = PlistArray();
    return std::get<PlistArray>(m_value);
}

PlistDictionary &PlistValue::dictionary()
{
    // As in array(), content of another kind is lost.
    if (!isDictionary())
        m_value = PlistDictionary();
    return std::get<PlistDictionary>(m_value);
}

PlistValue PlistValue::value(const QString &key) const
{
    // A missing key and a value that is no dictionary give the same default-constructed result.
    return toDictionary().value(key);
}

bool PlistValue::contains(const QString &key) const
{
    return toDictionary().contains(key);
}

void PlistValue::insert(const QString &key, const PlistValue &value)
{
    // Makes the value a dictionary first if it is not one, and replaces an entry that key already
    // has.
    dictionary().insert(key, value);
}

bool PlistValue::operator==(const PlistValue &other) const
{
    // No conversion takes place: integer 1, real 1.0 and true all differ.
    if (kind() != other.kind())
        return false;
    switch (kind()) {
    case Kind::Real: {
        // Every NaN equals every NaN, so that a value always equals itself;
        // the two zeros are equal, as numbers are.
        const double a = std::get<double>(m_value);
        const double b = std::get<double>(other.m_value);
        return a == b || (std::isnan(a) && std::isnan(b));
    }
    // Arrays and dictionaries that share their contents are equal without
    // a walk; the Qt containers check for that first.
    default:
        // Elements are compared by this operator in turn, so the rule for NaN holds inside
        // containers too.
        return m_value == other.m_value;
    }
}

// A non-empty container is known by its first element, which its copies
// share until they are written to. An empty one has no storage to share: it
// is known by its own place, made odd so that it cannot be taken for the
// first element of another container.
const void *PlistValue::sharedContainer() const
{
    // Two empty containers therefore never match, not even a copy and its source.
    const auto ownPlace = [this] { return reinterpret_cast<const char *>(&m_value) + 1; };
    switch (kind()) {
    case Kind::Array: {
        const PlistArray &array = std::get<PlistArray>(m_value);
        // Useful only for comparing, and only while the container lives and is not written to.
        return array.isEmpty() ? ownPlace() : static_cast<const void *>(array.constData());
    }
    case Kind::Dictionary: {
        const PlistDictionary &dictionary = std::get<PlistDictionary>(m_value);
        // The address of the first value in iteration order serves as the buffer address does for
        // an array.
        return dictionary.isEmpty() ? ownPlace() : static_cast<const void *>(&*dictionary.cbegin());
    }
    default:
        return nullptr;
    }
}

namespace {
// Lists, strings and byte arrays held more than once (static text counts as
// held by all who name it); empty ones are not worth sharing.
template <class Container>
PlistValue::SharedStorage sharedStorageOf(const Container &container)
{
    // With a single holder the storage cannot turn up under another value, so there is nothing to
    // recognise.
    if (container.isEmpty() || container.isDetached())
        return {nullptr, 0};
    // The size belongs to the identity: two containers that start at the same address but differ
    // in length must not be taken for one another.
    return {container.constData(), container.size()};
}
} // namespace

// For dictionary keys, which are plain strings. The pair is the same one that a string value
// sharing the text gives, so keys and values can be looked up in one table.
PlistValue::SharedStorage PlistValue::sharedStorage(const QString &text)
{
    return sharedStorageOf(text);
}

PlistValue::SharedStorage PlistValue::sharedStorage() const
{
    switch (kind()) {
    case Kind::String:
        return sharedStorageOf(std::get<QString>(m_value));
    case Kind::Data:
        return sharedStorageOf(std::get<QByteArray>(m_value));
    case Kind::Array:
        return sharedStorageOf(std::get<PlistArray>(m_value));
    case Kind::Dictionary: {
        const PlistDictionary &dictionary = std::get<PlistDictionary>(m_value);
        if (dictionary.isEmpty() || dictionary.isDetached())
            return {nullptr, 0};
        return {&*dictionary.cbegin(), dictionary.size()};
    }
    default:
        // The null pointer tells the caller that there is no storage to look up.
        return {nullptr, 0};
    }
}

// Recurses through the whole tree. Strings are not escaped and data is cut to 32 bytes, so
// different values can give the same text and it must not serve for comparing.
QString PlistValue::debugString() const
{
    switch (kind()) {
    case Kind::Null:
        return QStringLiteral("null");
    case Kind::Bool:
        return std::get<bool>(m_value) ? QStringLiteral("true") : QStringLiteral("false");
    case Kind::Integer:
        return QString::number(std::get<qint64>(m_value));
    case Kind::Real:
        // 17 significant digits tell any two finite doubles apart, and the suffix separates real
        // 1, shown as 1r, from integer 1.
        return QString::number(std::get<double>(m_value), 'g', 17) + QStringLiteral("r");
    case Kind::String:
        return QLatin1Char('"') + std::get<QString>(m_value) + QLatin1Char('"');
    case Kind::Data:
        return QStringLiteral("<%1>").arg(QString::fromLatin1(toData().left(32).toHex()));
    case Kind::Date:
        return toDate().toString(Qt::ISODateWithMs);
    case Kind::Uid:
        return QStringLiteral("uid(%1)").arg(toUid());
    case Kind::Array: {
        QStringList items;
        for (const PlistValue &item : toArray())
            items << item.debugString();
        return QLatin1Char('[') + items.join(QStringLiteral(", ")) + QLatin1Char(']');
    }
    case Kind::Dictionary: {
        QStringList items;
        const PlistDictionary &dict = toDictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it)
            items << it.key() + QStringLiteral(": ") + it.value().debugString();
        return QLatin1Char('{') + items.join(QStringLiteral(", ")) + QLatin1Char('}');
    }
    }
    return QString();
}

void PrintTo(const PlistValue &value, std::ostream *os)
{
    *os << value.debugString().toStdString();
}

namespace PlistRead {
namespace {
// Null for a missing key as well as for a value that is no number. The pointer leads into dict and
// lasts only while dict is unchanged.
const PlistValue *numberAt(const PlistDictionary &dict, const QString &key)
{
    auto it = dict.constFind(key);
    return (it != dict.cend() && it->isNumber()) ? &*it : nullptr;
}
} // namespace

bool number(const PlistDictionary &dict, const QString &key, double &out)
{
    // The pointer doubles as the result: true exactly when out was written. A caller can thus put
    // its default into out beforehand.
    const PlistValue *v = numberAt(dict, key);
    if (v)
        out = v->toReal();
    return v;
}

bool number(const PlistDictionary &dict, const QString &key, float &out)
{
    const PlistValue *v = numberAt(dict, key);
    if (v)
        out = v->toFloat();
    return v;
}

bool number(const PlistDictionary &dict, const QString &key, qint64 &out)
{
    const PlistValue *v = numberAt(dict, key);
    if (v)
        out = v->toInteger();
    return v;
}

bool number(const PlistDictionary &dict, const QString &key, int &out)
{
    const PlistValue *v = numberAt(dict, key);
    if (v)
        out = int(v->toInteger());
    return v;
}

bool number(const PlistDictionary &dict, const QString &key, bool &out)
{
    const PlistValue *v = numberAt(dict, key);
    if (v)
        out = v->toBool();
    return v;
}

bool string(const PlistDictionary &dict, const QString &key, QString &out)
{
    auto it = dict.constFind(key);
    // Nothing is converted, so a number under key does not count as text.
    if (it == dict.cend() || !it->isString())
        return false;
    out = it->toString();
    return true;
}

bool data(const PlistDictionary &dict, const QString &key, QByteArray &out)
{
    auto it = dict.constFind(key);
    if (it == dict.cend() || !it->isData())
        return false;
    out = it->toData();
    return true;
}

const PlistArray *array(const PlistDictionary &dict, const QString &key)
{
    auto it = dict.constFind(key);
    // Null tells a missing array from an empty one, which toArray cannot do. The element is an
    // lvalue, so toArray returns a reference into dict and its address is not that of a temporary.
    return (it != dict.cend() && it->isArray()) ? &it->toArray() : nullptr;
}

const PlistDictionary *dictionary(const PlistDictionary &dict, const QString &key)
{
    auto it = dict.constFind(key);
    // Valid, like the array above, only until dict is changed or destroyed.
    return (it != dict.cend() && it->isDictionary()) ? &it->toDictionary() : nullptr;
}
} // namespace PlistRead
