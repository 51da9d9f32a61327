#include "TextArchivingColor.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

#include <QList>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {
const QString kSpace = QStringLiteral("NSColorSpace");
const QString kRgb = QStringLiteral("NSRGB");
const QString kWhite = QStringLiteral("NSWhite");
const QString kCmyk = QStringLiteral("NSCMYK");
const QString kCatalogFallback = QStringLiteral("NSColor");
enum Space { CalibratedRgb = 1, DeviceRgb = 2, CalibratedWhite = 3, DeviceWhite = 4, DeviceCmyk = 5, Catalog = 6 };

// "r g b" or "r g b a" with a trailing NUL; n components, alpha optional.
std::optional<QList<double>> components(const QByteArray &bytes, int count)
{
    if (bytes.size() > 256)
        return std::nullopt;
    QByteArray text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    const QList<QByteArray> parts = text.simplified().split(' ');
    if (parts.size() != count && parts.size() != count + 1)
        return std::nullopt;
    QList<double> values;
    for (const QByteArray &part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values.append(std::clamp(value, 0.0, 1.0));
    }
    if (values.size() == count)
        values.append(1.0);
    return values;
}

// Colours hold 16-bit components: each is written with the fewest digits
// that read back as the same component ("0.25", not "0.250003815").
QByteArray componentText(const QList<quint16> &values)
{
    QByteArray text;
    for (quint16 value : values) {
        if (!text.isEmpty())
            text += ' ';
        QByteArray number;
        for (int digits = 1; digits <= 9; ++digits) {
            number = QByteArray::number(value / 65535.0, 'g', digits);
            if (qRound(number.toDouble() * 65535.0) == value)
                break;
        }
        text += number;
    }
    return text + '\0';
}

QColor rgbColor(double red, double green, double blue, double alpha)
{
    const auto component = [](double value) { return quint16(qRound(value * 65535.0)); };
    return QColor(QRgba64::fromRgba64(component(red), component(green), component(blue), component(alpha)));
}

std::optional<QColor> colorOf(const KeyedUnarchiver &coder, qint64 space)
{
    if ((space == CalibratedRgb || space == DeviceRgb || !coder.containsValueForKey(kWhite))
        && coder.containsValueForKey(kRgb)) {
        const auto c = components(coder.decodeBytes(kRgb), 3);
        if (c)
            return rgbColor((*c)[0], (*c)[1], (*c)[2], (*c)[3]);
        return std::nullopt;
    }
    if (coder.containsValueForKey(kWhite)) {
        const auto c = components(coder.decodeBytes(kWhite), 1);
        if (c)
            return rgbColor((*c)[0], (*c)[0], (*c)[0], (*c)[1]);
        return std::nullopt;
    }
    if (coder.containsValueForKey(kCmyk)) {
        const auto c = components(coder.decodeBytes(kCmyk), 4);
        if (c)
            return QColor::fromCmykF(float((*c)[0]), float((*c)[1]), float((*c)[2]), float((*c)[3]), float((*c)[4]));
        return std::nullopt;
    }
    if (space == Catalog) {
        // A named colour carries its value as a fallback colour.
        const auto fallback = coder.decodeObject(kCatalogFallback).as<TextArchivingColor>();
        if (fallback)
            return fallback->color();
    }
    return std::nullopt;
}
} // namespace

void TextArchivingColor::encodeWithCoder(KeyedArchiver &coder) const
{
    const QRgba64 rgb = m_color.rgba64();
    QList<quint16> values{rgb.red(), rgb.green(), rgb.blue()};
    if (rgb.alpha() < 65535)
        values.append(rgb.alpha());
    coder.encodeInt(kSpace, CalibratedRgb);
    coder.encodeBytes(kRgb, componentText(values));
}

std::shared_ptr<const KeyedCoding> TextArchivingColor::decode(const KeyedUnarchiver &coder)
{
    const std::optional<QColor> color = colorOf(coder, coder.decodeInt(kSpace));
    return color ? std::make_shared<TextArchivingColor>(*color) : nullptr;
}
