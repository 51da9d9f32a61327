#pragma once

#include "PlistValue.h"

#include <QByteArray>

// Reading and writing property lists, binary ("bplist00") and XML.
//
// The reader never trusts its input: data larger than maximumDataSize,
// nesting deeper than maximumDepth, more than maximumObjects values (counting
// shared ones each time they are reached), an array or dictionary of more
// than maximumEntries entries, cycles or any malformed part give a null value
// and ok = false, never a crash.
class PlistSerialization {
public:
    enum class Format { Binary, Xml };

    static constexpr qsizetype maximumDataSize = qsizetype(256) * 1024 * 1024;
    static constexpr int maximumDepth = 256;
    static constexpr qint64 maximumObjects = qint64(16) * 1024 * 1024;
    // As many as a keyed archive holds objects. A list of shared references
    // costs a few bytes a reference on disk and a value each once read: the
    // readers refuse a longer container before making room for it, and the
    // writers do not write one.
    static constexpr qsizetype maximumEntries = qsizetype(1) << 20;

    // The encoded property list; empty when the value cannot be written (a null
    // value, nesting deeper than maximumDepth, a container of more than
    // maximumEntries entries, a date out of range, a string the format cannot
    // hold). Unpaired surrogates are written as U+FFFD.
    static QByteArray dataFromPropertyList(const PlistValue &plist, Format format);
    // The decoded property list, binary or XML as the data shows; null and
    // ok = false on failure.
    static PlistValue propertyListWithData(const QByteArray &data, Format *formatOut = nullptr,
                                           bool *ok = nullptr);

    // Seconds between the Unix epoch and the property-list epoch, 2001-01-01 UTC.
    static constexpr qint64 epochOffsetSeconds = 978307200;
    // Dates further than this from the property-list epoch (about 3 million
    // years) are not real dates and would overflow the millisecond conversion.
    static constexpr double maximumDateSeconds = 1e14;
};
