#include "FuzzInput.h"
#include "BaseFrame.h"
#include "PlistSerialization.h"

// A stored frame dictionary from outside: read it, copy it, hit-test it and
// write it back.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = fuzzInput(data, size);
    bool ok = false;
    const PlistValue value = PlistSerialization::propertyListWithData(bytes, nullptr, &ok);
    if (!ok)
        return 0;
    const BaseFrame::Ptr frame = BaseFrame::initWithProperties(value);
    if (!frame)
        return 0;
    const PlistDictionary written = frame->getProperties();
    frame->copyWithZone()->getProperties();
    frame->isPtInFramePath(QPointF(10, 10));
    frame->getLineWidth();
    frame->isLocked();
    BaseFrame::initWithProperties(written);
    return 0;
}
