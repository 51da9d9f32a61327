// Feeds arbitrary bytes to the web image search's answer parser.
#include "iNternetImageView.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<iNternetImageView::Hit> hits;
    qint64 total = 0;
    if (iNternetImageView::parseAnswer(bytes, &hits, &total) && hits.size() > iNternetImageView::kHitsPerPage)
        __builtin_trap();
    return 0;
}
