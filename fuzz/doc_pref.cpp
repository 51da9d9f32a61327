// Stored preferences from outside, as the user defaults hand over their
// "DocPref" dictionary: read them, write them back and read the written
// dictionary again, which must give the same preferences.
#include "FuzzInput.h"
#include "DocPref.h"
#include "PlistSerialization.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    bool ok = false;
    const PlistValue stored = PlistSerialization::propertyListWithData(fuzzInput(data, size), nullptr, &ok);
    if (!ok)
        return 0;
    const std::shared_ptr<DocPref> pref = DocPref::initWithProperties(stored);
    if (!pref)
        return 0;
    pref->getBackgroundImageIndex();
    PlistDictionary written = pref->getProperties();
    const std::shared_ptr<DocPref> again = DocPref::initWithProperties(written);
    if (!again)
        __builtin_trap();
    // The backdrop picture is encoded afresh each time: only its presence
    // must carry over.
    PlistDictionary rewritten = again->getProperties();
    if (written.contains(QStringLiteral("BK")) != rewritten.contains(QStringLiteral("BK")))
        __builtin_trap();
    written.remove(QStringLiteral("BK"));
    rewritten.remove(QStringLiteral("BK"));
    if (PlistValue(written) != PlistValue(rewritten))
        __builtin_trap();
    return 0;
}
