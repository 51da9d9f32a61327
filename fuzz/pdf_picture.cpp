// PDF data from outside, as a picture in a document or on the pasteboard:
// the size of its first page, the page drawn into a bitmap, and drawn on a
// painter as frames draw it. Small pixel limits and time budgets keep every
// input quick, so that only a real hang runs into the fuzzer's timeout.
#include "FuzzInput.h"
#include "PdfImageRenderer.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <chrono>
#include <cstdlib>

using namespace std::chrono_literals;

// Drawing on a painter may need fonts, which need the application object;
// it is never destroyed, as the fuzzer ends the process from within. poppler
// reports every damaged part through Qt's messages: they are dropped.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    setenv("QT_QPA_PLATFORM", "offscreen", 0);
    new QGuiApplication(*argc, *argv);
    qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &) {});
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    QByteArray bytes = fuzzInput(data, size);
    // Past the signature check, so that every mutation reaches poppler.
    if (!PdfImageRenderer::isPdf(bytes))
        bytes.prepend("%PDF-1.4\n");
    PdfImageRenderer::pageSize(bytes);
    PdfImageRenderer::render(bytes, 36, 250'000, 1000ms);
    QImage canvas(48, 48, QImage::Format_ARGB32_Premultiplied);
    canvas.fill(Qt::white);
    QPainter painter(&canvas);
    PdfImageRenderer::draw(bytes, painter, QRectF(4, 4, 40, 30), 1000ms);
    return 0;
}
