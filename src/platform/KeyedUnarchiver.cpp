/*
 * Rebuilds an object graph from a keyed archive. The header is checked first, then decode follows
 * the root's index into "$objects" and recurses through containers and coded objects. For a coded
 * object it calls the registered decoder with a KeyedUnarchiver over that entry's fields, whose
 * decodeObject leads back into decode. One Private per archive holds the cache, the nesting depth
 * and the first error, and an error makes the whole archive fail. Decoders sit in one
 * mutex-guarded registry for the process and must be registered before an archive that needs them
 * is read.
 */
#include "KeyedUnarchiver.h"

#include "KeyedArchiveFormat.h"
#include "KeyedCoding.h"
#include "Log.h"
#include "PlistSerialization.h"

#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QMutexLocker>

#include <cmath>

#include <vector>

namespace F = KeyedArchiveFormat;

namespace {
struct Registry {
    QMutex mutex;
    QHash<QString, KeyedUnarchiver::Decoder> decoders;
};

Registry &registry()
{
    // Created on first use, so registerClass works even when it is called during static
    // initialisation.
    static Registry instance;
    return instance;
}

// Spelled out rather than taken from KeyedArchiveFormat: decoders register
// during static initialisation, possibly before those constants exist.
const QStringList &basicClasses()
{
    static const QStringList names = {
        QStringLiteral("NSArray"),  QStringLiteral("NSMutableArray"),  QStringLiteral("NSDictionary"),
        QStringLiteral("NSMutableDictionary"), QStringLiteral("NSString"), QStringLiteral("NSMutableString"),
        QStringLiteral("NSData"),   QStringLiteral("NSMutableData"),   QStringLiteral("NSDate")};
    return names;
}

// Hands back a copy, or an empty decoder when there is none, so the lock is released before the
// decoder runs. Decoders recurse into decode, which comes here again; holding the mutex across
// that call would deadlock.
KeyedUnarchiver::Decoder registeredDecoder(const QString &className)
{
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    return r.decoders.value(className);
}

// Archives of the older, non-keyed coder start with this signature.
const QByteArray kTypedStreamSignature("\x04\x0bstreamtyped", 13);
} // namespace

class KeyedUnarchiver::Private {
public:
    explicit Private(const PlistArray &objects) : m_objects(objects), m_state(size_t(objects.size()), 0) {}

    ArchiveObject decode(quint64 uid);
    ArchiveObject fail(const QString &reason);
    bool failed() const { return !error.isEmpty(); }

    QString error;

private:
    ArchiveObject decodeDictionary(const PlistDictionary &entry);
    // The class to decode the entry as; empty when there is none. *unknown
    // is set for a well-formed class that is not on the allow-list.
    QString resolveClass(const PlistValue &classRef, bool *unknown);
    bool decodeReferences(const PlistDictionary &entry, const QString &field, ArchiveObject::Array &out);

    const PlistArray &m_objects;
    // Per entry: 0 not decoded, 1 being decoded (a reference to it now is a
    // cycle), 2 decoded and cached.
    std::vector<quint8> m_state;
    QHash<quint64, ArchiveObject> m_cache;
    int m_depth = 0;
    QString m_unknownClasses;
};

// Keeps the first reason only. The null object it returns looks like a decoded null, so callers
// have to ask failed() before they use a result.
ArchiveObject KeyedUnarchiver::Private::fail(const QString &reason)
{
    if (error.isEmpty())
        error = reason;
    return ArchiveObject();
}

ArchiveObject KeyedUnarchiver::Private::decode(quint64 uid)
{
    if (failed())
        return ArchiveObject();
    if (uid >= quint64(m_objects.size()))
        return fail(QStringLiteral("reference %1 out of range").arg(uid));
    // Index 0 is the null object whatever the entry holds, and it is not an error.
    if (uid == 0)
        return ArchiveObject();
    // An array at index 5 that lists reference 5 among its elements arrives here while its state
    // is still 1. Without this check it would recurse until the depth limit.
    if (m_state[uid] == 1)
        return fail(QStringLiteral("reference cycle through object %1").arg(uid));
    // Two references to one entry get the same cached result, so shared objects stay shared and
    // are decoded once. The result may be null, for an object that was left out.
    if (m_state[uid] == 2)
        return m_cache.value(uid);
    const PlistValue &entry = m_objects.at(qsizetype(uid));
    // Plain values are returned as they are, without using up depth or cache. Containers, coded
    // objects and dates are dictionaries with a "$class".
    switch (entry.kind()) {
    case PlistValue::Kind::String:
    case PlistValue::Kind::Integer:
    case PlistValue::Kind::Real:
    case PlistValue::Kind::Bool:
    case PlistValue::Kind::Data:
        return ArchiveObject(entry);
    case PlistValue::Kind::Dictionary:
        break;
    default:
        return fail(QStringLiteral("object %1 is not an object").arg(uid));
    }
    if (m_depth >= F::maximumDepth)
        return fail(QStringLiteral("objects nested too deeply"));
    ++m_depth;
    m_state[uid] = 1;
    ArchiveObject result = decodeDictionary(entry.toDictionary());
    // The state and the depth are restored on failure as well; the cache is filled only after a
    // success, and the failed() test at the top keeps a failed entry from being looked up.
    m_state[uid] = 2;
    --m_depth;
    if (failed())
        return ArchiveObject();
    m_cache.insert(uid, result);
    return result;
}

QString KeyedUnarchiver::Private::resolveClass(const PlistValue &classRef, bool *unknown)
{
    *unknown = false;
    // A malformed class reference returns an empty name with *unknown still false, which fails the
    // whole archive even for a nested object. A well-formed but unknown class only gets a nested
    // object left out.
    if (!classRef.isUid() || classRef.toUid() >= quint64(m_objects.size()))
        return QString();
    const PlistValue &entry = m_objects.at(qsizetype(classRef.toUid()));
    QStringList candidates;
    const PlistValue name = entry.value(F::classNameKey);
    if (!name.isString())
        return QString();
    candidates << name.toString();
    for (const PlistValue &item : entry.value(F::classesKey).toArray()) {
        if (item.isString())
            candidates << item.toString();
    }
    // The object's own class is tried first, then its chain in order, so an unknown subclass is
    // decoded as its nearest known ancestor: Foo, NSMutableArray, NSArray, NSObject resolves to
    // NSMutableArray. NSObject is not among the basic classes, so ending in it does not make a
    // chain known.
    for (const QString &candidate : std::as_const(candidates)) {
        if (basicClasses().contains(candidate) || registeredDecoder(candidate))
            return candidate;
    }
    *unknown = true;
    m_unknownClasses = candidates.join(QLatin1Char('/'));
    return QString();
}

bool KeyedUnarchiver::Private::decodeReferences(const PlistDictionary &entry, const QString &field,
                                                ArchiveObject::Array &out)
{
    const PlistValue refs = entry.value(field);
    // A missing list is an error and is not taken for an empty one.
    if (!refs.isArray()) {
        fail(QStringLiteral("%1 missing").arg(field));
        return false;
    }
    out.reserve(refs.toArray().size());
    for (const PlistValue &ref : refs.toArray()) {
        if (!ref.isUid()) {
            fail(QStringLiteral("%1 holds a non-reference").arg(field));
            return false;
        }
        // Null references and left-out objects are appended as nulls, so positions hold: when the
        // second of three elements is of an unknown class, the result still has three elements.
        // Dictionaries rely on this to pair keys with values.
        out.append(decode(ref.toUid()));
        if (failed())
            return false;
    }
    return true;
}

ArchiveObject KeyedUnarchiver::Private::decodeDictionary(const PlistDictionary &entry)
{
    bool unknown = false;
    const QString className = resolveClass(entry.value(F::classKey), &unknown);
    if (unknown) {
        // An object of a class the program does not know is never decoded.
        // Inside another object it is left out, so that a text keeps its
        // characters when one of its attributes is foreign; the archive's
        // own root must be known.
        if (m_depth <= 1)
            return fail(QStringLiteral("class %1 is not allowed").arg(m_unknownClasses));
        Log::write(QStringLiteral("Keyed archive: class %1 is not allowed; the object is left out").arg(m_unknownClasses));
        return ArchiveObject();
    }
    if (className.isEmpty())
        return fail(QStringLiteral("object without a valid class"));
    if (className == F::arrayClass || className == F::mutableArrayClass) {
        ArchiveObject::Array items;
        return decodeReferences(entry, F::objectsField, items) ? ArchiveObject(items) : ArchiveObject();
    }
    if (className == F::dictionaryClass || className == F::mutableDictionaryClass) {
        ArchiveObject::Array keys;
        ArchiveObject::Array values;
        if (!decodeReferences(entry, F::keysField, keys) || !decodeReferences(entry, F::objectsField, values))
            return ArchiveObject();
        // Has to come before the loop, which reads both lists with one index.
        if (keys.size() != values.size())
            return fail(QStringLiteral("dictionary keys and objects differ in number"));
        ArchiveObject::Dictionary dictionary;
        for (qsizetype i = 0; i < keys.size(); ++i) {
            const PlistValue key = keys.at(i).value();
            if (!key.isString())
                return fail(QStringLiteral("dictionary key is not a string"));
            // A value that was left out stays in the dictionary as a null under its key; a key
            // that was left out has failed the test above.
            dictionary.insert(key.toString(), values.at(i));
        }
        return ArchiveObject(dictionary);
    }
    // KeyedArchiver writes strings and data as bare entries, which decode returns directly. This
    // form, with a class and a field for the content, is accepted as well.
    if (className == F::stringClass || className == F::mutableStringClass) {
        const PlistValue text = entry.value(F::stringField);
        return text.isString() ? ArchiveObject(text) : fail(QStringLiteral("string without text"));
    }
    if (className == F::dataClass || className == F::mutableDataClass) {
        // The platform's archiver keeps the bytes under "NS.data"; others
        // write "NS.bytes".
        PlistValue bytes = entry.value(F::dataField);
        if (!bytes.isData())
            bytes = entry.value(F::bytesField);
        return bytes.isData() ? ArchiveObject(bytes) : fail(QStringLiteral("data without bytes"));
    }
    if (className == F::dateClass) {
        const PlistValue time = entry.value(F::timeField);
        const double seconds = time.toReal(qQNaN()) + double(PlistSerialization::epochOffsetSeconds);
        // A missing time becomes NaN, and every comparison with NaN is false, so the negated test
        // rejects it where ">= 1e14" would let it through. The bound also keeps the conversion in
        // range: 1e14 seconds are 1e17 milliseconds, well within 64 bits.
        if (!time.isNumber() || !(std::abs(seconds) < 1e14))
            return fail(QStringLiteral("date without a valid time"));
        // Adding the offset back can leave a tiny error in the fraction, such as 1.4999999 for 1.5
        // seconds. Rounding gives 1500 milliseconds, where cutting off would give 1499.
        return ArchiveObject(PlistValue(QDateTime::fromMSecsSinceEpoch(qint64(std::llround(seconds * 1000.0)), Qt::UTC)));
    }
    // The name is not a basic class at this point, so resolveClass found it in the registry, from
    // which nothing is removed.
    const Decoder decoder = registeredDecoder(className);
    // The coder borrows the entry and this Private, so a decoder may use it only during the call
    // and must not keep it.
    KeyedUnarchiver coder(this, &entry, className);
    std::shared_ptr<const KeyedCoding> object = decoder(coder);
    // Comes before the object is looked at: a decoder may return an object although one of its
    // nested fields failed and came back as null.
    if (failed())
        return ArchiveObject();
    if (!object)
        return fail(QStringLiteral("the decoder of %1 refused its fields").arg(className));
    return ArchiveObject(std::move(object));
}

void KeyedUnarchiver::registerClass(const QString &className, Decoder decoder)
{
    // The basic classes are handled in decodeDictionary before the registry is asked, so a decoder
    // under one of their names would not be called.
    if (className.isEmpty() || !decoder || basicClasses().contains(className)) {
        Log::write(QStringLiteral("Keyed archive: cannot register a decoder for \"%1\"").arg(className));
        return;
    }
    Registry &r = registry();
    QMutexLocker lock(&r.mutex);
    // Registering a name again replaces its earlier decoder.
    r.decoders.insert(className, std::move(decoder));
}

ArchiveObject KeyedUnarchiver::unarchiveObjectWithData(const QByteArray &data, bool *ok)
{
    // Cleared first, so that each early return reports failure. Callers need ok because a null
    // result is also what an archived null object gives.
    if (ok)
        *ok = false;
    if (data.startsWith(kTypedStreamSignature)) {
        Log::write(QStringLiteral("Keyed archive: an older non-keyed archive is not decoded"));
        return ArchiveObject();
    }
    bool read = false;
    const PlistValue archive = PlistSerialization::propertyListWithData(data, nullptr, &read);
    if (!read) {
        Log::write(QStringLiteral("Keyed archive: the data is not a property list"));
        return ArchiveObject();
    }
    return unarchiveObjectWithPlist(archive, ok);
}

// The version only has to be an integer; its value is not compared.
ArchiveObject KeyedUnarchiver::unarchiveObjectWithPlist(const PlistValue &archive, bool *ok)
{
    if (ok)
        *ok = false;
    const PlistValue objects = archive.value(F::objectsKey);
    const PlistValue root = archive.value(F::topKey).value(F::rootKey);
    QString problem;
    if (archive.value(F::archiverKey).toString() != F::archiverName || !archive.value(F::versionKey).isInteger())
        problem = QStringLiteral("not an NSKeyedArchiver archive");
    else if (!objects.isArray() || objects.toArray().isEmpty() || !root.isUid())
        problem = QStringLiteral("no objects or no root");
    else if (objects.toArray().size() > F::maximumObjects)
        problem = QStringLiteral("too many objects");
    // The size has been checked by now, so the per-entry state that Private allocates is bounded
    // by maximumObjects.
    if (!problem.isEmpty()) {
        Log::write(QStringLiteral("Keyed archive: %1").arg(problem));
        return ArchiveObject();
    }
    Private decoder(objects.toArray());
    ArchiveObject result = decoder.decode(root.toUid());
    if (decoder.failed()) {
        Log::write(QStringLiteral("Keyed archive: %1").arg(decoder.error));
        return ArchiveObject();
    }
    if (ok)
        *ok = true;
    return result;
}

KeyedUnarchiver::KeyedUnarchiver(Private *shared, const PlistDictionary *current, QString className)
    : d(shared), m_current(current), m_className(std::move(className))
{
}

KeyedUnarchiver::~KeyedUnarchiver() = default;

// True for a field that refers to the null object too. It is the way to tell a missing field from
// one that holds 0, false or null.
bool KeyedUnarchiver::containsValueForKey(const QString &key) const
{
    return m_current->contains(F::escapedKey(key));
}

// A missing key gives null without an error, so decoders can treat fields as optional. A field
// that is present but is no reference fails the whole archive, even if the decoder ignores the
// null it gets.
ArchiveObject KeyedUnarchiver::decodeObject(const QString &key) const
{
    const auto it = m_current->constFind(F::escapedKey(key));
    if (it == m_current->cend())
        return ArchiveObject();
    if (!it->isUid())
        return d->fail(QStringLiteral("field %1 of %2 is not a reference").arg(key, m_className));
    return d->decode(it->toUid());
}

// The scalar readers record no error for a missing field and fall back to 0 or false; a decoder
// that requires the field has to check for it and return null.
qint64 KeyedUnarchiver::decodeInt(const QString &key) const
{
    return m_current->value(F::escapedKey(key)).toInteger(0);
}

float KeyedUnarchiver::decodeFloat(const QString &key) const
{
    return m_current->value(F::escapedKey(key)).toFloat(0.0f);
}

double KeyedUnarchiver::decodeDouble(const QString &key) const
{
    return m_current->value(F::escapedKey(key)).toReal(0.0);
}

bool KeyedUnarchiver::decodeBool(const QString &key) const
{
    return m_current->value(F::escapedKey(key)).toBool(false);
}

QByteArray KeyedUnarchiver::decodeBytes(const QString &key) const
{
    return m_current->value(F::escapedKey(key)).toData();
}

// Takes both forms of data: bytes stored inline, as encodeBytes writes them, and a reference to a
// data object, as encodeObject writes it. A bad reference records an error in the archive, as in
// decodeObject.
QByteArray KeyedUnarchiver::decodeData(const QString &key) const
{
    const PlistValue field = m_current->value(F::escapedKey(key));
    return field.isUid() ? d->decode(field.toUid()).value().toData() : field.toData();
}

// The name the decoder was found under, which may be an ancestor's: for an unknown class Foo with
// a registered parent Bar this is Bar.
QString KeyedUnarchiver::className() const
{
    return m_className;
}
