#include "PlistValue.h"

#include <cmath>
#include <limits>
#include <ostream>

namespace {
const PlistArray &emptyPlistArray()
{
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
    if (std::isnan(value))
        return 0;
    if (value >= 9223372036854775807.0)
        return std::numeric_limits<qint64>::max();
    if (value <= -9223372036854775808.0)
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}
} // namespace

PlistValue::PlistValue(bool value) : m_value(value) {}
PlistValue::PlistValue(int value) : m_value(qint64(value)) {}
PlistValue::PlistValue(qint64 value) : m_value(value) {}
PlistValue::PlistValue(double value) : m_value(value) {}
PlistValue::PlistValue(const QString &value) : m_value(value) {}
PlistValue::PlistValue(const char *utf8) : m_value(QString::fromUtf8(utf8)) {}
PlistValue::PlistValue(const QByteArray &data) : m_value(data) {}
PlistValue::PlistValue(const QDateTime &date) : m_value(date) {}
PlistValue::PlistValue(const PlistArray &array) : m_value(std::make_shared<PlistArray>(array)) {}
PlistValue::PlistValue(const PlistDictionary &dictionary)
    : m_value(std::make_shared<PlistDictionary>(dictionary))
{
}
PlistValue::PlistValue(PlistArray &&array) : m_value(std::make_shared<PlistArray>(std::move(array))) {}
PlistValue::PlistValue(PlistDictionary &&dictionary)
    : m_value(std::make_shared<PlistDictionary>(std::move(dictionary)))
{
}
PlistValue::PlistValue(Uid uid) : m_value(uid) {}

PlistValue::Kind PlistValue::kind() const
{
    return static_cast<Kind>(m_value.index());
}

qint64 PlistValue::toInteger(qint64 fallback) const
{
    switch (kind()) {
    case Kind::Bool:
        return std::get<bool>(m_value) ? 1 : 0;
    case Kind::Integer:
        return std::get<qint64>(m_value);
    case Kind::Real:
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
    return isUid() ? std::get<Uid>(m_value).value : 0;
}

const PlistArray &PlistValue::toArray() const
{
    return isArray() ? *std::get<std::shared_ptr<PlistArray>>(m_value) : emptyPlistArray();
}

const PlistDictionary &PlistValue::toDictionary() const
{
    return isDictionary() ? *std::get<std::shared_ptr<PlistDictionary>>(m_value) : emptyPlistDictionary();
}

PlistArray &PlistValue::array()
{
    if (!isArray()) {
        m_value = std::make_shared<PlistArray>();
    } else {
        auto &shared = std::get<std::shared_ptr<PlistArray>>(m_value);
        if (shared.use_count() > 1)
            shared = std::make_shared<PlistArray>(*shared);
    }
    return *std::get<std::shared_ptr<PlistArray>>(m_value);
}

PlistDictionary &PlistValue::dictionary()
{
    if (!isDictionary()) {
        m_value = std::make_shared<PlistDictionary>();
    } else {
        auto &shared = std::get<std::shared_ptr<PlistDictionary>>(m_value);
        if (shared.use_count() > 1)
            shared = std::make_shared<PlistDictionary>(*shared);
    }
    return *std::get<std::shared_ptr<PlistDictionary>>(m_value);
}

PlistValue PlistValue::value(const QString &key) const
{
    return toDictionary().value(key);
}

bool PlistValue::contains(const QString &key) const
{
    return toDictionary().contains(key);
}

void PlistValue::insert(const QString &key, const PlistValue &value)
{
    dictionary().insert(key, value);
}

bool PlistValue::operator==(const PlistValue &other) const
{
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
    case Kind::Array: {
        const auto &mine = std::get<std::shared_ptr<PlistArray>>(m_value);
        const auto &theirs = std::get<std::shared_ptr<PlistArray>>(other.m_value);
        return mine == theirs || *mine == *theirs;
    }
    case Kind::Dictionary: {
        const auto &mine = std::get<std::shared_ptr<PlistDictionary>>(m_value);
        const auto &theirs = std::get<std::shared_ptr<PlistDictionary>>(other.m_value);
        return mine == theirs || *mine == *theirs;
    }
    default:
        return m_value == other.m_value;
    }
}

const void *PlistValue::sharedContainer() const
{
    switch (kind()) {
    case Kind::Array:
        return std::get<std::shared_ptr<PlistArray>>(m_value).get();
    case Kind::Dictionary:
        return std::get<std::shared_ptr<PlistDictionary>>(m_value).get();
    default:
        return nullptr;
    }
}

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
const PlistValue *numberAt(const PlistDictionary &dict, const QString &key)
{
    auto it = dict.constFind(key);
    return (it != dict.cend() && it->isNumber()) ? &*it : nullptr;
}
} // namespace

bool number(const PlistDictionary &dict, const QString &key, double &out)
{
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
    return (it != dict.cend() && it->isArray()) ? &it->toArray() : nullptr;
}

const PlistDictionary *dictionary(const PlistDictionary &dict, const QString &key)
{
    auto it = dict.constFind(key);
    return (it != dict.cend() && it->isDictionary()) ? &it->toDictionary() : nullptr;
}
} // namespace PlistRead
