/*
 * Turns the version text set at build time into a number that can be compared, and keeps that
 * number for later calls.
 */
#include "AppVersion.h"

#include <QStringList>

#include <atomic>

#ifndef TESSALY_VERSION
#define TESSALY_VERSION ""
#endif

namespace {
constexpr qint64 kNoVersion = 4096;
}

QString AppVersion::shortString()
{
    static const QString version = QStringLiteral(TESSALY_VERSION);
    // An empty version becomes a null string, which number() tests for.
    return version.isEmpty() ? QString() : version;
}

// "2.4.1" goes through 2 and 204 to 20401, and "2.4" is padded to 20400. A part is read up to its
// first non-digit, so "4b" counts as 4.
qint64 AppVersion::numberFromString(const QString &shortVersion)
{
    const QStringList parts = shortVersion.split(QLatin1Char('.'));
    qint64 number = 0;
    for (const QString &part : parts) {
        if (part.isEmpty() || part.size() > 2)
            continue;
        int digits = 0;
        int i = 0;
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give a
        // wrong value.
        while (i < part.size() && part.at(i).isDigit() && part.at(i).unicode() < 128) {
            digits = digits * 10 + (part.at(i).unicode() - '0');
            ++i;
        }
        number = number * 100 + digits;
    }
    for (qsizetype missing = parts.size(); missing < 3; ++missing)
        number *= 100;
    return number;
}

qint64 AppVersion::number()
{
    // Every thread computes the same value, so a relaxed atomic suffices.
    static std::atomic<qint64> cached{0};
    // Zero stands for not yet computed.
    qint64 value = cached.load(std::memory_order_relaxed);
    if (value != 0)
        return value;
    const QString version = shortString();
    if (version.isNull())
        return kNoVersion;
    value = numberFromString(version);
    cached.store(value, std::memory_order_relaxed);
    return value;
}
