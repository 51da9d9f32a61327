#pragma once

#include "PlistValue.h"

#include <QString>

// The user-defaults store: values by key, kept in the program's settings
// through QSettings. Every value keeps its property-list kind across runs:
// strings are stored as strings, every other kind as a binary property list.
// A stored value that cannot be read back counts as missing. Safe to use from
// several threads.
class UserDefaults {
public:
    static UserDefaults &standardUserDefaults();

    // Null when the key has no value (and no registered default).
    PlistValue objectForKey(const QString &key) const;
    void setObject(const PlistValue &value, const QString &key);
    void removeObjectForKey(const QString &key);

    // Typed reads: the fallback (0, false, empty) when the stored value has another kind.
    QString stringForKey(const QString &key) const;
    qint64 integerForKey(const QString &key) const;
    double doubleForKey(const QString &key) const;
    bool boolForKey(const QString &key) const;
    QByteArray dataForKey(const QString &key) const;
    PlistArray arrayForKey(const QString &key) const;
    PlistDictionary dictionaryForKey(const QString &key) const;

    // Values answered for keys that have none stored; not written out.
    void registerDefaults(const PlistDictionary &defaults);
    // Writes pending changes to disk; false when the settings file could
    // not be written.
    bool synchronize();

    // For tests: writes pending changes, then starts over as a new run would,
    // reading the settings file afresh and forgetting the registered defaults.
    void reloadForTesting();

    UserDefaults(const UserDefaults &) = delete;
    UserDefaults &operator=(const UserDefaults &) = delete;

private:
    UserDefaults();
    ~UserDefaults();
    class Private;
    Private *d;
};
