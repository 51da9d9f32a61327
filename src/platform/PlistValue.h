#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>

class PlistValue;

using PlistArray = QList<PlistValue>;
using PlistDictionary = QMap<QString, PlistValue>;

// One property-list value: the value type of model dictionaries, preferences,
// pasteboard contents and keyed archives.
//
// Integers, reals and booleans are distinct kinds; all three pass isNumber()
// and convert into one another the way stored dictionaries expect (a real
// read as an integer truncates toward zero, any non-zero number is true).
// Arrays and dictionaries are shared until written to.
class PlistValue {
public:
    enum class Kind { Null, Bool, Integer, Real, String, Data, Date, Array, Dictionary, Uid };

    struct Uid {
        quint64 value = 0;
        bool operator==(const Uid &) const = default;
    };

    PlistValue() = default;
    PlistValue(bool value);
    PlistValue(int value);
    PlistValue(qint64 value);
    PlistValue(double value);
    PlistValue(const QString &value);
    PlistValue(const char *utf8);
    PlistValue(const QByteArray &data);
    PlistValue(const QDateTime &date);
    PlistValue(const PlistArray &array);
    PlistValue(const PlistDictionary &dictionary);
    PlistValue(PlistArray &&array);
    PlistValue(PlistDictionary &&dictionary);
    PlistValue(Uid uid);

    // A named constructor keeps 1.0f from silently choosing the bool overload.
    static PlistValue real(double value) { return PlistValue(value); }
    static PlistValue integer(qint64 value) { return PlistValue(value); }
    static PlistValue uid(quint64 value) { return PlistValue(Uid{value}); }

    Kind kind() const { return static_cast<Kind>(m_value.index()); }
    bool isNull() const { return kind() == Kind::Null; }
    bool isBool() const { return kind() == Kind::Bool; }
    bool isInteger() const { return kind() == Kind::Integer; }
    bool isReal() const { return kind() == Kind::Real; }
    bool isNumber() const { return isBool() || isInteger() || isReal(); }
    bool isString() const { return kind() == Kind::String; }
    bool isData() const { return kind() == Kind::Data; }
    bool isDate() const { return kind() == Kind::Date; }
    bool isArray() const { return kind() == Kind::Array; }
    bool isDictionary() const { return kind() == Kind::Dictionary; }
    bool isUid() const { return kind() == Kind::Uid; }

    // Conversions. A value of another kind gives the fallback.
    qint64 toInteger(qint64 fallback = 0) const;
    double toReal(double fallback = 0.0) const;
    float toFloat(float fallback = 0.0f) const { return float(toReal(fallback)); }
    bool toBool(bool fallback = false) const;
    QString toString(const QString &fallback = QString()) const;
    QByteArray toData() const;
    QDateTime toDate() const;
    quint64 toUid() const;
    // Empty when the value is not an array / a dictionary. A value about to
    // go (value(key).toArray()) hands out a copy, which shares its data, so
    // that a loop over it does not outlive the container.
    const PlistArray &toArray() const &;
    PlistArray toArray() const &&;
    const PlistDictionary &toDictionary() const &;
    PlistDictionary toDictionary() const &&;

    // Mutable access; turns a value of another kind into an empty container.
    PlistArray &array();
    PlistDictionary &dictionary();

    // Dictionary conveniences: a missing key or a non-dictionary gives null.
    PlistValue value(const QString &key) const;
    bool contains(const QString &key) const;
    void insert(const QString &key, const PlistValue &value);

    // Deep, kind-sensitive equality (an integer 1 is not the real 1.0). It is
    // an equivalence: a NaN equals any NaN, and 0.0 equals -0.0.
    bool operator==(const PlistValue &other) const;
    bool operator!=(const PlistValue &other) const { return !(*this == other); }

    // The container an array or dictionary shares with its copies (null for
    // other kinds), so that walkers of shared trees can visit each once.
    const void *sharedContainer() const;

    // A string, data, array or dictionary whose storage other values hold too
    // (copies share it until written to): where the storage starts and how
    // many elements it holds. Values that answer the same are equal, so
    // writers can put such a part out once. {nullptr, 0} for unshared or
    // empty storage and for other kinds.
    using SharedStorage = std::pair<const void *, qsizetype>;
    SharedStorage sharedStorage() const;
    static SharedStorage sharedStorage(const QString &text);

    // A short readable rendering for logs and test failures.
    QString debugString() const;

private:
    // The Qt containers are implicitly shared: copies of a value share one
    // array or dictionary until one of them is written to.
    using Storage = std::variant<std::monostate, bool, qint64, double, QString, QByteArray, QDateTime, PlistArray,
                                 PlistDictionary, Uid>;
    Storage m_value;
};

// Helpers for the readers of stored dictionaries: take a value only when it
// has the expected kind, otherwise keep the default already in place.
namespace PlistRead {
bool number(const PlistDictionary &dict, const QString &key, double &out);
bool number(const PlistDictionary &dict, const QString &key, float &out);
bool number(const PlistDictionary &dict, const QString &key, qint64 &out);
bool number(const PlistDictionary &dict, const QString &key, int &out);
bool number(const PlistDictionary &dict, const QString &key, bool &out);
bool string(const PlistDictionary &dict, const QString &key, QString &out);
bool data(const PlistDictionary &dict, const QString &key, QByteArray &out);
const PlistArray *array(const PlistDictionary &dict, const QString &key);
const PlistDictionary *dictionary(const PlistDictionary &dict, const QString &key);
} // namespace PlistRead

void PrintTo(const PlistValue &value, std::ostream *os);
