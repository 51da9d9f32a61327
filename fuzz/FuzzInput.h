#pragma once

#include "Log.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

// The fuzzer's bytes, not copied. The first call silences the log: refusals
// of damaged input are expected by the thousand.
inline QByteArray fuzzInput(const uint8_t *data, size_t size)
{
    static const bool quiet = (Log::setSink([](const QString &) {}), true);
    (void)quiet;
    return QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
}
