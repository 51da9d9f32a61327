/*
 * Turns a colour into a property dictionary and back, one number per channel, with the program's
 * version number stored beside them under "00" and not read back.
 */
#include "BarColor.h"

#include "AppVersion.h"

PlistDictionary barColorProperties(const BarColor &color)
{
    PlistDictionary dict;
    dict.insert(QStringLiteral("00"), PlistValue::integer(AppVersion::number()));
    dict.insert(QStringLiteral("RD"), PlistValue::real(color.redF()));
    dict.insert(QStringLiteral("GR"), PlistValue::real(color.greenF()));
    dict.insert(QStringLiteral("BL"), PlistValue::real(color.blueF()));
    dict.insert(QStringLiteral("AL"), PlistValue::real(color.alphaF()));
    return dict;
}

std::optional<BarColor> barColorFromProperties(const PlistValue &value)
{
    if (!value.isDictionary())
        return std::nullopt;
    const PlistDictionary &dict = value.toDictionary();
    // Opaque black is the starting value, so a channel that the read leaves untouched keeps 0, or
    // 1 for alpha.
    float rgba[4] = {0, 0, 0, 1};
    const char *keys[4] = {"RD", "GR", "BL", "AL"};
    for (int i = 0; i < 4; ++i)
        PlistRead::number(dict, QString::fromLatin1(keys[i]), rgba[i]);
    return QColor::fromRgbF(rgba[0], rgba[1], rgba[2], rgba[3]);
}
