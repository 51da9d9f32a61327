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
        // What the card writer makes of an accepted card reads back as one card.
        const QByteArray written = card.toUtf8();
        if (written.size() < VCardReader::MaxLineBytes) {
            const auto again = VCardReader::readCards(written);
            if (!again || again->size() != 1)
                __builtin_trap();
        }
    }
    return 0;
}
