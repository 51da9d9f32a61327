#pragma once

#include "ArchiveObject.h"
#include "GradientColor.h"

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

class KeyedUnarchiver;

// Keyed-archive helpers shared by the Power Text styles: a key missing from
// the archive leaves the field as it is, so a decoded style keeps its
// defaults for whatever an older writer did not store.
class PowerTextCoding {
public:
    PowerTextCoding() = delete;

    static ArchiveObject gradientObject(const QList<GradientColor> &stops);
    // The stops of an archived array; nothing when the key is missing or holds no array.
    static std::optional<QList<GradientColor>> decodeGradient(const KeyedUnarchiver &coder, const QString &key);

    static ArchiveObject colorObject(const QColor &color);
    static std::optional<QColor> decodeColor(const KeyedUnarchiver &coder, const QString &key);

    static void decodeInt(const KeyedUnarchiver &coder, const QString &key, qint64 &field);
    static void decodeFloat(const KeyedUnarchiver &coder, const QString &key, float &field);
};
