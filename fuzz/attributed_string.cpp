// Feeds arbitrary bytes to the attributed-string decoder, and lays out and
// draws whatever text it accepts.
#include "KeyedArchiver.h"
#include "LayoutManager.h"
#include "Log.h"
#include "TextArchiving.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static QGuiApplication *application = [] {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        static int argc = 1;
        static char name[] = "fuzz_attributed_string";
        static char *argv[] = {name, nullptr};
        return new QGuiApplication(argc, argv);
    }();
    (void)application;
    static const bool quiet = (Log::setSink([](const QString &) {}), true);
    (void)quiet;
    const auto text = TextArchiving::attributedStringWithData(
        QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!text || text->length() > 2000)
        return 0;
    // Whatever decodes must archive again.
    TextArchiving::archivedData(*text);
    LayoutManager manager;
    manager.setTextStorage(text);
    auto container = std::make_shared<TextContainer>(QSizeF(120, 120));
    manager.addTextContainer(container);
    QImage image(120, 120, QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&image);
    manager.drawGlyphsForTextContainer(&painter, container.get(), QPointF());
    return 0;
}
