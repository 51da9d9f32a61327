/*
 * Sends a property list to the binary or XML encoder and logs the reason when the result comes
 * back empty. The two helpers prepare values for writing: one tests a date against the range of a
 * format, the other repairs text.
 */
#include "PlistWriter.h"

#include "Log.h"
#include "PlistBinaryWriter.h"
#include "PlistXmlWriter.h"

#include <QDateTime>

#include <cmath>

bool PlistWriter::writableDate(const QDateTime &date, PlistSerialization::Format format)
{
    if (!date.isValid())
        return false;
    if (format == PlistSerialization::Format::Xml) {
        const int year = date.toUTC().date().year();
        return year >= 1 && year <= 9999;
    }
    // Milliseconds from the Unix epoch become fractional seconds from the property-list epoch, the
    // unit and origin of the limit below.
    const double seconds = double(date.toMSecsSinceEpoch()) / 1000.0 - double(PlistSerialization::epochOffsetSeconds);
    return std::fabs(seconds) <= PlistSerialization::maximumDateSeconds;
}

QString PlistWriter::withoutLoneSurrogates(const QString &text)
{
    QString result = text;
    for (qsizetype i = 0; i < result.size(); ++i) {
        const QChar c = result.at(i);
        // A proper pair is stepped over whole, so that its low half is not taken for a lone one.
        if (c.isHighSurrogate() && i + 1 < result.size() && result.at(i + 1).isLowSurrogate())
            ++i;
        else if (c.isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

QByteArray PlistWriter::write(const PlistValue &plist, PlistSerialization::Format format)
{
    QString error;
    const QByteArray result = format == PlistSerialization::Format::Binary ? PlistBinaryWriter::write(plist, error)
                                                                           : PlistXmlWriter::write(plist, error);
    if (result.isEmpty())
        Log::write(QStringLiteral("Could not write a property list: %1").arg(error));
    return result;
}
