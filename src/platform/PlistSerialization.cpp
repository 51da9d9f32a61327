/*
 * Routes property lists to the codec for their format: writing follows the format asked for,
 * reading the one the data shows.
 */
#include "PlistSerialization.h"

#include "Log.h"
#include "PlistBinaryReader.h"
#include "PlistWriter.h"
#include "PlistXmlReader.h"

QByteArray PlistSerialization::dataFromPropertyList(const PlistValue &plist, Format format)
{
    return PlistWriter::write(plist, format);
}

PlistValue PlistSerialization::propertyListWithData(const QByteArray &data, Format *formatOut, bool *ok)
{
    if (ok)
        *ok = false;
    if (data.isEmpty() || data.size() > maximumDataSize) {
        Log::write(QStringLiteral("Could not read a property list of %1 bytes").arg(data.size()));
        return PlistValue();
    }
    const Format format = PlistBinaryReader::looksBinary(data) ? Format::Binary : Format::Xml;
    // Set before decoding, so it is filled in even if the reader then fails, but not for data
    // refused by its size.
    if (formatOut)
        *formatOut = format;
    return format == Format::Binary ? PlistBinaryReader::read(data, ok) : PlistXmlReader::read(data, ok);
}
