// Feeds arbitrary bytes to the vCard reader and, for what it accepts, turns
// the first card back into contact-card text.
#include "AddressBookController.h"
#include "VCardReader.h"

#include <QByteArray>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray text(reinterpret_cast<const char *>(data), qsizetype(size));
    const auto cards = VCardReader::readCards(text);
    if (cards && !cards->isEmpty()) {
        AddressBookController controller;
        controller.setPerson(cards->first());
        const QString card = controller.vCardRepresentationOfMode(1);
        const auto again = VCardReader::readCards(card.toUtf8());
        if (!again || again->size() != 1)
            __builtin_trap();
    }
    return 0;
}
