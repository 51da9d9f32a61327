// tessaly-labels-thumbnailer -s SIZE INPUT OUTPUT: the thumbnail of a saved
// document for the file managers, as their thumbnailer entries call it.
#include "HeapSettings.h"
#include "ThumbnailerCommand.h"

int main(int argc, char *argv[])
{
    HeapSettings::applyForPictures();
    QStringList arguments;
    for (int index = 1; index < argc; ++index)
        arguments.append(QString::fromLocal8Bit(argv[index]));
    return ThumbnailerCommand::run(arguments);
}
