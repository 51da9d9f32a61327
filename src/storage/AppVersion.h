#pragma once

#include <QString>

// The program's version as stamped under "00" in every saved dictionary.
namespace AppVersion {
// The short version string of the program; null when it has none.
QString shortString();
// The version number of the short version string, computed once per run
// (4096 when the program has no version string).
qint64 number();
// The number a short version string stands for: each dot-separated part of
// one or two characters is a base-100 digit, padded to three parts.
qint64 numberFromString(const QString &shortVersion);

// Where the stored formats changed: dictionaries of earlier versions hold
// colours as non-keyed archives (before kColorDictionaryVersion), and paths,
// images and texts as non-keyed archives (before kKeyedArchiveVersion).
inline constexpr qint64 kColorDictionaryVersion = 20200;
inline constexpr qint64 kKeyedArchiveVersion = 20400;
} // namespace AppVersion
