/*
 * Checks the command line, has the thumbnail made and written, and turns the outcome into an exit
 * code.
 */
#include "ThumbnailerCommand.h"

#include "QuickLookGenerator.h"

#include <QTextStream>
#include <QUrl>

namespace {
int fail(const QString &message, int code)
{
    QTextStream(stderr) << "tessaly-labels-thumbnailer: " << message << '\n';
    return code;
}
} // namespace

int ThumbnailerCommand::run(const QStringList &arguments)
{
    bool sized = false;
    int size = 0;
    if (arguments.size() == 4 && arguments.at(0) == QLatin1String("-s"))
        size = arguments.at(1).toInt(&sized);
    // A wrong argument count, a missing -s and a SIZE that is no number all leave sized false, so
    // one test covers them.
    if (!sized || size < 1 || size > 4096)
        return fail(QStringLiteral("usage: tessaly-labels-thumbnailer -s SIZE INPUT OUTPUT (SIZE 1 to 4096)"), 2);
    // Some file managers hand over a file address rather than a path.
    QString input = arguments.at(2);
    if (input.startsWith(QLatin1String("file:")))
        input = QUrl(input).toLocalFile();

    QString error;
    const QImage thumbnail = QuickLookGenerator::generateThumbnailForURL(input, size, &error);
    // Writing is tried only after a thumbnail was made, so error holds the message of the step
    // that failed.
    if (thumbnail.isNull() || !QuickLookGenerator::writeThumbnail(thumbnail, arguments.at(3), &error))
        return fail(error, 1);
    return 0;
}
