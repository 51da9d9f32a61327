#pragma once

#include "Compression.h"
#include "PlistSerialization.h"
#include "PlistValue.h"

#include <benchmark/benchmark.h>

#include <QByteArray>

// The least a document's read and save cost, that reading and saving it are
// measured against.
namespace DocumentFloor {
// What a package read costs at least: inflate and parse the property list.
inline void bareLoad(const QByteArray &compressed)
{
    const auto inflated = Compression::gzipInflate(compressed);
    benchmark::DoNotOptimize(PlistSerialization::propertyListWithData(inflated.value_or(QByteArray())));
}

// What a save costs at least: serialise the same property list and deflate it.
inline void bareSave(const PlistValue &top)
{
    const QByteArray data = PlistSerialization::dataFromPropertyList(top, PlistSerialization::Format::Binary);
    benchmark::DoNotOptimize(Compression::gzipDeflate(data));
}
} // namespace DocumentFloor
