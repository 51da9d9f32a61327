/*
 * Turns the records of a swatch file into colours. cached() reads a path on its first request and
 * passes the bytes to parse(), which reads words at fixed offsets and converts each record by its
 * colour space. Later requests for that path are answered from memory.
 */
#include "ColorSwatchFile.h"

#include "RegularFile.h"

#include <QFile>
#include <QHash>

namespace {
constexpr qsizetype kColorSwatchFileHeader = 4;
constexpr qsizetype kColorSwatchFileRecord = 10;
// Far more than any swatch file takes.
constexpr qint64 kMostFileBytes = qint64(4) * 1024 * 1024;

quint16 colorSwatchFileWord(const QByteArray &data, qsizetype offset)
{
    // The bytes are made unsigned first, since a signed char of 0x80 or more would spoil the sum:
    // 0x01 0x90 gives 400. The caller makes sure that offset + 1 lies within the data.
    return quint16((quint8(data[offset]) << 8) | quint8(data[offset + 1]));
}

float colorSwatchFileComponent(const QByteArray &data, qsizetype offset)
{
    return float(colorSwatchFileWord(data, offset)) / 65535.0f;
}
} // namespace

ColorSwatchFile::Cells ColorSwatchFile::parse(const QByteArray &data)
{
    Cells cells;
    if (data.size() < kColorSwatchFileHeader)
        return cells;
    const int count = colorSwatchFileWord(data, 2);
    // Both limits hold at once: a count of 5 with 29 bytes gives two cells, as the third record
    // would end at byte 34.
    for (qsizetype offset = kColorSwatchFileHeader;
         cells.size() < count && offset + kColorSwatchFileRecord <= data.size();
         offset += kColorSwatchFileRecord) {
        const quint16 space = colorSwatchFileWord(data, offset);
        const float first = colorSwatchFileComponent(data, offset + 2);
        const float second = colorSwatchFileComponent(data, offset + 4);
        const float third = colorSwatchFileComponent(data, offset + 6);
        const float fourth = colorSwatchFileComponent(data, offset + 8);
        switch (space) {
        case 0:
            cells.append(MyColor::colorWithDeviceRed(first, second, third, 1.0f));
            break;
        case 1:
            cells.append(MyColor::initWithTColor(QColor::fromHsvF(first, second, third, 1.0f).toRgb()));
            break;
        case 2:
            cells.append(colorFromCmyk(first, second, third, fourth));
            break;
        default:
            cells.append(std::nullopt);
            break;
        }
    }
    return cells;
}

ColorSwatchFile::Cells ColorSwatchFile::cached(const QString &path)
{
    static QHash<QString, Cells> files;
    const auto found = files.constFind(path);
    if (found != files.constEnd())
        return *found;
    Cells cells;
    if (const std::optional<QByteArray> bytes = RegularFile::read(path, kMostFileBytes))
        cells = parse(*bytes);
    // A failed read is stored as an empty list too, so a file that appears later in the run is not
    // picked up.
    files.insert(path, cells);
    return cells;
}

MyColor ColorSwatchFile::colorFromCmyk(float cyan, float magenta, float yellow, float black, float alpha)
{
    // Inks of 0, 0.5 and 1 with black 0.2 give white 0.8, hence red 0.8, green 0.4 and blue 0.
    const float white = 1.0f - black;
    return MyColor::colorWithDeviceRed((1.0f - cyan) * white, (1.0f - magenta) * white, (1.0f - yellow) * white,
                                       alpha);
}
