// Opens a document package as the program does (its window drawn at a
// screen's size, its label exported as a picture), saves it under another
// name and reads the saved package again; prints one line with what
// happened and what it cost:
//
//   outcome=opened|refused saved=yes|no|- reopened=yes|no|- kept=yes|no|- ms=N peak_kb=N alert=...
//
// kept says whether the package read again holds what was saved, whole.
// ms and peak_kb cover the open, the drawing, the export and the save. Alerts are
// answered with their first button; their texts are reported, not shown.
//
// Two other inputs get the same line:
//   --thumbnail SIZE PACKAGE OUTPUT  the thumbnailer run on the package
//                                    (opened: a thumbnail was written);
//   --artwork FILE SAVED             an album-artwork file shown in the
//                                    artwork grid's cell and drawn in a design
//                                    (opened: both gave a picture).

#include "Document.h"
#include "DocumentController.h"
#include "DocumentPrompts.h"
#include "HeapSettings.h"
#include "MediaLibrary.h"
#include "MyImage.h"
#include "MyWindow.h"
#include "TestSupport.h"
#include "ThumbnailerCommand.h"
#include "iTunesImageView.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <QPainter>

#include <cstdio>
#include <cstring>

namespace {

// The process's peak resident memory so far, in kilobytes.
qint64 peakKilobytes()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    return -1;
}

void settle()
{
    for (int turn = 0; turn < 5; ++turn)
        QApplication::processEvents();
}

const char *yesNo(bool value)
{
    return value ? "yes" : "no";
}

void report(const char *outcome, qint64 elapsed, const QString &alert)
{
    std::printf("outcome=%s saved=- reopened=- kept=- ms=%lld peak_kb=%lld alert=%s\n", outcome, qint64(elapsed),
                qint64(peakKilobytes()), qPrintable(alert));
    std::fflush(stdout);
}

// The thumbnailer's command on the package, set up as its program is.
int thumbnail(const QString &size, const QString &package, const QString &output)
{
    HeapSettings::applyForPictures();
    QElapsedTimer clock;
    clock.start();
    const int code = ThumbnailerCommand::run({QStringLiteral("-s"), size, package, output});
    report(code == 0 ? "opened" : "refused", clock.elapsed(),
           code == 0 ? QString() : QStringLiteral("the thumbnailer exited with %1").arg(code));
    return 0;
}

// The artwork file as the image panel's grid shows it, and as a design
// draws it once placed: a label of 720 pixels a side.
int artwork(int argc, char **argv, const QString &path)
{
    HeapSettings::apply();
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());
    QApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    const QImage cell = iTunesImageView().cellDecoder()(path, QSize(100, 114));
    const std::shared_ptr<MyImage> placed = MediaLibrary().getiTunesImage(path, true);
    if (placed) {
        QImage label(720, 720, QImage::Format_ARGB32_Premultiplied);
        label.fill(Qt::white);
        QPainter painter(&label);
        placed->drawInRect(painter, QRectF(0, 0, 720, 720), 1);
    }
    const bool shown = !cell.isNull() && placed && placed->isValid();
    report(shown ? "opened" : "refused", clock.elapsed(), shown ? QString() : QStringLiteral("no picture"));
    home.remove();
    std::_Exit(0);
}

} // namespace

int main(int argc, char **argv)
{
    if (argc == 5 && std::strcmp(argv[1], "--thumbnail") == 0)
        return thumbnail(QString::fromLocal8Bit(argv[2]), QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    if (argc == 4 && std::strcmp(argv[1], "--artwork") == 0)
        return artwork(argc, argv, QString::fromLocal8Bit(argv[2]));
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s PACKAGE SAVED-PACKAGE\n", argv[0]);
        return 2;
    }
    // The allocator as the program sets it.
    HeapSettings::apply();
    // Never the user's own settings, libraries or recent documents.
    QTemporaryDir home;
    TestSupport::usePrivateHome(home.path());

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Tessaly"));
    QApplication::setApplicationName(QStringLiteral("Tessaly Labels Pro Hostile"));
    const QString package = QString::fromLocal8Bit(argv[1]);
    const QString savedAs = QString::fromLocal8Bit(argv[2]);

    QStringList alerts;
    DocumentPrompts &prompts = DocumentPrompts::current();
    prompts.alert = [&](QWidget *, const QString &message, const QString &text, int) {
        alerts << (message + QLatin1Char(' ') + text).simplified();
        return 1;
    };
    prompts.savePath = [&](QWidget *, const QString &) { return savedAs; };

    QElapsedTimer clock;
    clock.start();
    DocumentController documents;
    Document *document = documents.openDocument(package);
    const char *saved = "-";
    if (document) {
        // The window drawn as the screen shows it: the canvas's visible part.
        if (MyWindow *window = document->documentWindow()) {
            window->setMinimumSize(0, 0);
            window->resize(1280, 720);
            settle();
            window->grab();
        }
        // The label as a picture, as the export draws it.
        document->createImageFile(home.filePath(QStringLiteral("label.jpg")), QStringLiteral("JPEG"));
        QString error;
        const bool written = document->saveToURL(savedAs, &error);
        if (!error.isEmpty())
            alerts << error.simplified();
        saved = yesNo(written);
    }
    const qint64 elapsed = clock.elapsed();
    const qint64 peak = peakKilobytes();

    const char *reopened = "-";
    const char *kept = "-";
    if (document && QDir(savedAs).exists()) {
        Document again;
        QString error;
        const bool read = again.readDocumentAt(savedAs, &error);
        reopened = yesNo(read);
        if (read)
            kept = yesNo(again.writeDictionary() == document->writeDictionary());
        if (!error.isEmpty())
            alerts << QStringLiteral("reopening: ") + error.simplified();
    }
    std::printf("outcome=%s saved=%s reopened=%s kept=%s ms=%lld peak_kb=%lld alert=%s\n",
                document ? "opened" : "refused", saved, reopened, kept, qint64(elapsed), qint64(peak),
                qPrintable(alerts.join(QStringLiteral(" | "))));
    std::fflush(stdout);
    // Whatever the documents left running ends with the process.
    home.remove();
    std::_Exit(0);
}
