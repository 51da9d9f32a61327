/*
 * Flattens a graph of archive objects into one "$objects" list whose entries refer to each other
 * by index, and wraps that list in the archive's header dictionary. encode walks the graph depth
 * first and returns the index of what it wrote. For a coded object it passes a KeyedArchiver to
 * encodeWithCoder, whose calls fill that object's field dictionary and come back into encode for
 * nested objects. The list, the sharing tables and the first error live in one Private per
 * archive. After an error the walk unwinds with index 0, and the whole archive is dropped at the
 * end.
 */
#include "KeyedArchiver.h"

#include "KeyedArchiveFormat.h"
#include "KeyedCoding.h"
#include "Log.h"
#include "PlistSerialization.h"

#include <QHash>

namespace F = KeyedArchiveFormat;

class KeyedArchiver::Private {
public:
    // Entry 0 is "$null", so index 0 stands for a null object as well as for a failed call; only
    // failed() tells the two apart.
    Private() { objects.append(PlistValue(F::nullObject)); }

    quint64 encode(const ArchiveObject &object);
    bool failed() const { return !error.isEmpty(); }

    PlistArray objects;
    QString error;

private:
    quint64 encodeValue(const PlistValue &value);
    quint64 encodeCoded(const KeyedCoding &object);
    quint64 classUid(const QStringList &hierarchy);
    quint64 append(const PlistValue &entry);
    quint64 fail(const QString &reason);

    QHash<QString, quint64> m_strings;
    QHash<QStringList, quint64> m_classes;
    // Arrays, dictionaries and coded objects already written: an object
    // reached again is referred to, not written again. Each is held here so
    // that its address is not reused by a later object while archiving.
    struct Written {
        ArchiveObject object;
        quint64 uid = 0;
    };
    QHash<const void *, Written> m_shared;
    int m_depth = 0;
};

// Keeps the first reason only and returns 0, so that a caller can end with "return fail(...)".
quint64 KeyedArchiver::Private::fail(const QString &reason)
{
    if (error.isEmpty())
        error = reason;
    return 0;
}

quint64 KeyedArchiver::Private::append(const PlistValue &entry)
{
    // The "$null" entry counts too: with a limit of 1048576 the last index given out is 1048575,
    // which unarchiveObjectWithPlist still accepts.
    if (objects.size() >= F::maximumObjects)
        return fail(QStringLiteral("too many objects"));
    objects.append(entry);
    return quint64(objects.size() - 1);
}

// The hierarchy must not be empty, since its first name becomes "$classname". Equal chains share
// one class entry, so a thousand arrays add a single one.
quint64 KeyedArchiver::Private::classUid(const QStringList &hierarchy)
{
    const auto found = m_classes.constFind(hierarchy);
    if (found != m_classes.cend())
        return *found;
    PlistArray classes;
    for (const QString &name : hierarchy)
        classes.append(PlistValue(name));
    const quint64 uid =
        append(PlistDictionary{{F::classNameKey, hierarchy.first()}, {F::classesKey, PlistValue(classes)}});
    m_classes.insert(hierarchy, uid);
    return uid;
}

quint64 KeyedArchiver::Private::encodeValue(const PlistValue &value)
{
    switch (value.kind()) {
    case PlistValue::Kind::String: {
        // Equal strings share one entry.
        const QString text = value.toString();
        // "$null" is not in m_strings, so a real string with that text gets an entry of its own
        // and is not read back as a null object.
        const auto found = m_strings.constFind(text);
        if (found != m_strings.cend())
            return *found;
        const quint64 uid = append(value);
        m_strings.insert(text, uid);
        return uid;
    }
    case PlistValue::Kind::Bool:
    case PlistValue::Kind::Integer:
    case PlistValue::Kind::Real:
    case PlistValue::Kind::Data:
        return append(value);
    case PlistValue::Kind::Date: {
        const double seconds = double(value.toDate().toMSecsSinceEpoch()) / 1000.0
                               - double(PlistSerialization::epochOffsetSeconds);
        // The class entry is appended while the argument is built, so it comes before the date: a
        // lone root date gives "$null" at 0, the class at 1 and the date at 2.
        return append(PlistDictionary{{F::timeField, PlistValue::real(seconds)},
                                      {F::classKey, PlistValue::uid(classUid({F::dateClass, F::rootClass}))}});
    }
    default:
        return fail(QStringLiteral("a %1 value cannot be archived").arg(value.debugString()));
    }
}

quint64 KeyedArchiver::Private::encodeCoded(const KeyedCoding &object)
{
    // Reserves the object's index before its fields append entries of their own. The index is kept
    // rather than a reference, because the list may move as it grows.
    const quint64 uid = append(PlistValue());
    PlistDictionary fields;
    {
        KeyedArchiver coder(this, &fields);
        object.encodeWithCoder(coder);
    }
    const QString name = object.archiveClassName();
    QStringList hierarchy = object.archiveClassHierarchy();
    if (name.isEmpty())
        return fail(QStringLiteral("an object without a class name"));
    // "$classes" has to begin with the object's own name: for the name A and the chain B, NSObject
    // this writes A, B, NSObject.
    if (hierarchy.isEmpty() || hierarchy.first() != name)
        hierarchy.prepend(name);
    // Fields written by the coder cannot clash with this key, as escapedKey turns a field named
    // "$class" into "$$class".
    fields.insert(F::classKey, PlistValue::uid(classUid(hierarchy)));
    // After a failed append uid is 0, and storing the fields there would overwrite "$null".
    if (!failed())
        objects[qsizetype(uid)] = PlistValue(fields);
    return uid;
}

quint64 KeyedArchiver::Private::encode(const ArchiveObject &object)
{
    if (failed() || object.isNull())
        return 0;
    if (object.kind() == ArchiveObject::Kind::Value)
        return encodeValue(object.value());
    // An object enters m_shared only when it is finished. One that reaches itself is therefore not
    // found here; it descends until the depth limit stops it with an error.
    const auto written = m_shared.constFind(object.sharedObject());
    if (written != m_shared.cend())
        return written->uid;
    // With a limit of 256, the 256th nested container or coded object is still written and the
    // 257th fails. Plain values have returned above and do not count.
    if (m_depth >= F::maximumDepth)
        return fail(QStringLiteral("objects nested too deeply"));
    ++m_depth;
    quint64 uid = 0;
    switch (object.kind()) {
    case ArchiveObject::Kind::Array: {
        // The container takes its entry before its elements, as the format's
        // other writers do.
        uid = append(PlistValue());
        PlistArray refs;
        for (const ArchiveObject &item : object.array())
            refs.append(PlistValue::uid(encode(item)));
        // classUid may append to the list and so move its storage. The right side of an assignment
        // is evaluated first, so the element is looked up only after that.
        if (!failed())
            objects[qsizetype(uid)] = PlistDictionary{
                {F::objectsField, refs}, {F::classKey, PlistValue::uid(classUid({F::arrayClass, F::rootClass}))}};
        break;
    }
    case ArchiveObject::Kind::Dictionary: {
        uid = append(PlistValue());
        PlistArray keys;
        PlistArray refs;
        const ArchiveObject::Dictionary &dict = object.dictionary();
        for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
            // Keys and values are matched by position. Keys share the string table with values:
            // {"a": "a"} as the root gives the dictionary index 1, the string index 2 for both
            // uses, and the class index 3.
            keys.append(PlistValue::uid(encodeValue(it.key())));
            refs.append(PlistValue::uid(encode(it.value())));
        }
        if (!failed())
            objects[qsizetype(uid)] =
                PlistDictionary{{F::keysField, keys},
                                {F::objectsField, refs},
                                {F::classKey, PlistValue::uid(classUid({F::dictionaryClass, F::rootClass}))}};
        break;
    }
    case ArchiveObject::Kind::Coded:
        uid = encodeCoded(*object.coded());
        break;
    default:
        break;
    }
    --m_depth;
    if (failed())
        return 0;
    m_shared.insert(object.sharedObject(), Written{object, uid});
    return uid;
}

KeyedArchiver::KeyedArchiver(Private *shared, PlistDictionary *current) : d(shared), m_current(current) {}

KeyedArchiver::~KeyedArchiver() = default;

PlistValue KeyedArchiver::archivedPlistWithRootObject(const ArchiveObject &root)
{
    Private archive;
    const quint64 rootUid = archive.encode(root);
    if (archive.failed()) {
        Log::write(QStringLiteral("Could not archive an object: %1").arg(archive.error));
        return PlistValue();
    }
    // A null root is no failure: its reference is 0 and "$objects" holds just "$null", which
    // unarchives to a null object with ok set to true.
    return PlistDictionary{
        {F::archiverKey, F::archiverName},
        {F::versionKey, PlistValue::integer(F::version)},
        {F::topKey, PlistDictionary{{F::rootKey, PlistValue::uid(rootUid)}}},
        {F::objectsKey, archive.objects},
    };
}

QByteArray KeyedArchiver::archivedDataWithRootObject(const ArchiveObject &root)
{
    // A null value here means that archiving failed and the reason has been logged; a null root
    // still yields a dictionary.
    const PlistValue archive = archivedPlistWithRootObject(root);
    if (archive.isNull())
        return QByteArray();
    return PlistSerialization::dataFromPropertyList(archive, PlistSerialization::Format::Binary);
}

void KeyedArchiver::encodeObject(const QString &key, const ArchiveObject &object)
{
    // A null object is stored as a reference to entry 0, so the key is present in the archive. The
    // other encode methods put their value straight into the field dictionary, without an entry in
    // "$objects".
    m_current->insert(F::escapedKey(key), PlistValue::uid(d->encode(object)));
}

void KeyedArchiver::encodeInt(const QString &key, qint64 value)
{
    m_current->insert(F::escapedKey(key), PlistValue::integer(value));
}

void KeyedArchiver::encodeFloat(const QString &key, float value)
{
    m_current->insert(F::escapedKey(key), PlistValue::real(double(value)));
}

void KeyedArchiver::encodeDouble(const QString &key, double value)
{
    m_current->insert(F::escapedKey(key), PlistValue::real(value));
}

void KeyedArchiver::encodeBool(const QString &key, bool value)
{
    m_current->insert(F::escapedKey(key), PlistValue(value));
}

void KeyedArchiver::encodeBytes(const QString &key, const QByteArray &bytes)
{
    m_current->insert(F::escapedKey(key), PlistValue(bytes));
}
