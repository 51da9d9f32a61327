#pragma once

#include "AddressCard.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <optional>

// Reads contact cards from vCard text (versions 2.1, 3.0 and 4.0): folded
// lines, escaped values, property groups and TYPE parameters. Strict: a
// malformed or oversized file gives nothing rather than a partial guess.
class VCardReader {
public:
    VCardReader() = delete;

    static constexpr qsizetype MaxFileBytes = 1 << 20;
    static constexpr qsizetype MaxLineBytes = 16 << 10;
    static constexpr int MaxCards = 5000;
    static constexpr int MaxPropertiesPerCard = 500;

    // Every card of the text in order; none when the text is not a
    // well-formed sequence of cards or exceeds the limits.
    static std::optional<QList<AddressCard>> readCards(const QByteArray &text);
    // The first card of the file; none when the file cannot be read.
    static std::optional<AddressCard> readFirstCard(const QString &path);
    // The user's own card: the first card of the file the settings name
    // under "AddressCardPath"; none when unset or unreadable.
    static std::optional<AddressCard> userCard();

    // A property value unescaped ("\\n" is a newline; "\\,", "\\;" and
    // "\\\\" stand for themselves).
    static QString unescapeValue(const QString &value);
    // A value split at its unescaped separators, each part unescaped.
    static QStringList splitValue(const QString &value, QChar separator);
};
