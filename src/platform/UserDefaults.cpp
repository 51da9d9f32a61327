/*
 * Keeps settings in QSettings behind a cache of decoded values. A read takes the stored value,
 * from the cache or by decoding the raw one, and falls back on the registered defaults when that
 * is null. Writes go to QSettings and the cache together, so a later read needs no decoding. One
 * mutex guards the settings object, the cache and the defaults; the typed getters take it through
 * objectForKey().
 */
#include "UserDefaults.h"

#include "Log.h"
#include "PlistSerialization.h"

#include <QCoreApplication>
#include <QHash>
#include <QMutex>
#include <QSettings>

#include <memory>

namespace {
// QSettings reads '/' and '\' in a key as a path into groups, so removing
// "a" would also remove "a/b". Escaping them keeps every key a plain key.
QString settingsKey(const QString &key)
{
    QString escaped = key;
    // The percent sign goes first, or it would also change the signs the next two lines put in.
    // The key "a/b" becomes "a%2Fb", while a key that already reads "a%2Fb" becomes "a%252Fb", so
    // the two stay apart.
    escaped.replace(QLatin1Char('%'), QLatin1String("%25"));
    escaped.replace(QLatin1Char('/'), QLatin1String("%2F"));
    escaped.replace(QLatin1Char('\\'), QLatin1String("%5C"));
    return escaped;
}

// The settings object lives on the main thread, whichever thread first asks.
std::unique_ptr<QSettings> makeSettings()
{
    auto settings = std::make_unique<QSettings>();
    // A QObject can be moved only from the thread it lives in, so the move is made here, by the
    // thread that has just created it.
    if (QCoreApplication *app = QCoreApplication::instance())
        settings->moveToThread(app->thread());
    return settings;
}
} // namespace

class UserDefaults::Private {
public:
    QMutex mutex;
    std::unique_ptr<QSettings> settings = makeSettings();
    PlistDictionary registered;
    // Stored values already decoded; null for keys with nothing usable stored.
    QHash<QString, PlistValue> decoded;

    // The caller must hold the mutex, as a read may fill the cache. Null results are cached too,
    // so an unreadable value is logged once and not at each read.
    PlistValue stored(const QString &key)
    {
        const auto found = decoded.constFind(key);
        if (found != decoded.constEnd())
            return *found;
        const PlistValue value = decode(key, settings->value(settingsKey(key)));
        decoded.insert(key, value);
        return value;
    }

    static PlistValue decode(const QString &key, const QVariant &raw)
    {
        if (!raw.isValid())
            return PlistValue();
        if (raw.typeId() == QMetaType::QString)
            return PlistValue(raw.toString());
        if (raw.typeId() == QMetaType::QByteArray) {
            bool ok = false;
            const PlistValue value = PlistSerialization::propertyListWithData(raw.toByteArray(), nullptr, &ok);
            if (ok)
                return value;
        }
        // Reached by bytes that do not parse as a property list and by any other raw type.
        Log::write(QStringLiteral("UserDefaults: the stored value of \"%1\" cannot be read; ignored").arg(key));
        return PlistValue();
    }
};

UserDefaults &UserDefaults::standardUserDefaults()
{
    static UserDefaults defaults;
    return defaults;
}

UserDefaults::UserDefaults()
    : d(new Private)
{
}

UserDefaults::~UserDefaults()
{
    d->settings->sync();
    delete d;
}

PlistValue UserDefaults::objectForKey(const QString &key) const
{
    QMutexLocker lock(&d->mutex);
    const PlistValue value = d->stored(key);
    // Defaults are looked up on each read and not cached, so one registered after a key was first
    // read is still found.
    return value.isNull() ? d->registered.value(key) : value;
}

void UserDefaults::setObject(const PlistValue &value, const QString &key)
{
    // Done before locking: removeObjectForKey() takes the same mutex, which is not recursive.
    if (value.isNull()) {
        removeObjectForKey(key);
        return;
    }
    if (key.isEmpty()) {
        Log::write(QStringLiteral("UserDefaults: a value without a key is not stored"));
        return;
    }
    QVariant raw;
    if (value.isString()) {
        raw = value.toString();
    } else {
        // Encoded before the lock is taken. An empty result means failure, and the value stored
        // earlier stays.
        const QByteArray data = PlistSerialization::dataFromPropertyList(value, PlistSerialization::Format::Binary);
        if (data.isEmpty()) {
            Log::write(QStringLiteral("UserDefaults: the value of \"%1\" cannot be stored").arg(key));
            return;
        }
        raw = data;
    }
    QMutexLocker lock(&d->mutex);
    d->settings->setValue(settingsKey(key), raw);
    d->decoded.insert(key, value);
}

void UserDefaults::removeObjectForKey(const QString &key)
{
    QMutexLocker lock(&d->mutex);
    d->settings->remove(settingsKey(key));
    // The null entry marks the key as known to be missing, so the next read goes to the defaults
    // without asking QSettings.
    d->decoded.insert(key, PlistValue());
}

QString UserDefaults::stringForKey(const QString &key) const
{
    return objectForKey(key).toString();
}

qint64 UserDefaults::integerForKey(const QString &key) const
{
    return objectForKey(key).toInteger();
}

double UserDefaults::doubleForKey(const QString &key) const
{
    return objectForKey(key).toReal();
}

bool UserDefaults::boolForKey(const QString &key) const
{
    return objectForKey(key).toBool();
}

QByteArray UserDefaults::dataForKey(const QString &key) const
{
    return objectForKey(key).toData();
}

PlistArray UserDefaults::arrayForKey(const QString &key) const
{
    return objectForKey(key).toArray();
}

PlistDictionary UserDefaults::dictionaryForKey(const QString &key) const
{
    return objectForKey(key).toDictionary();
}

void UserDefaults::registerDefaults(const PlistDictionary &defaults)
{
    QMutexLocker lock(&d->mutex);
    // Merged key by key: a later call replaces the keys it names and leaves the others.
    for (auto it = defaults.constBegin(); it != defaults.constEnd(); ++it)
        d->registered.insert(it.key(), it.value());
}

bool UserDefaults::synchronize()
{
    QMutexLocker lock(&d->mutex);
    d->settings->sync();
    // sync() returns nothing, so its outcome is read from status().
    if (d->settings->status() == QSettings::NoError)
        return true;
    Log::write(QStringLiteral("UserDefaults: cannot write the settings file \"%1\"").arg(d->settings->fileName()));
    return false;
}

void UserDefaults::reloadForTesting()
{
    QMutexLocker lock(&d->mutex);
    d->settings->sync();
    d->settings = makeSettings();
    // Without this, reads would be answered from memory and not from the file.
    d->decoded.clear();
    d->registered.clear();
}
