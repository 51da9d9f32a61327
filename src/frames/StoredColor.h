#pragma once

#include "MyColor.h"
#include "PlistValue.h"

#include <QString>

#include <optional>

// Colours in the model's property dictionaries. From version 20200 on a
// colour is a MyColor dictionary; older files hold an old platform archive,
// which is not read: the field keeps its default and the fact is logged.
class StoredColor {
public:
    StoredColor() = delete;

    // Reads key of dict, written by version, into field when it is there;
    // owner names the reader in the log.
    static void read(const PlistDictionary &dict, const QString &key, qint64 version, const QString &owner,
                     std::optional<MyColor> &field);
};
