#include "TextArchivingColor.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "TextArchivingColorSpace.h"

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
const QString kComponents = QStringLiteral("NSComponents");
const QString kCustomSpace = QStringLiteral("NSCustomColorSpace");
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

using Model = TextArchivingColorSpace::Model;

// The colour of components in a model (alpha last, already appended).
QColor colorIn(Model model, const QList<double> &c)
{
    switch (model) {
    case Model::Gray:
        return rgbColor(c[0], c[0], c[0], c[1]);
    case Model::Rgb:
        return rgbColor(c[0], c[1], c[2], c[3]);
    case Model::Cmyk:
    case Model::Unknown:
        break;
    }
    // Held as RGB, the form every colour is written in, so that it reads back equal.
    return QColor::fromCmykF(float(c[0]), float(c[1]), float(c[2]), float(c[3]), float(c[4])).toRgb();
}

int componentCount(Model model)
{
    return model == Model::Gray ? 1 : model == Model::Rgb ? 3 : 4;
}

// Components in a colour space object; the model comes from that object, or
// from the stored colour space number, or else from how many there are.
std::optional<QColor> componentColor(const KeyedUnarchiver &coder, qint64 space)
{
    Model model = Model::Unknown;
    if (coder.containsValueForKey(kCustomSpace)) {
        const auto custom = coder.decodeObject(kCustomSpace).as<TextArchivingColorSpace>();
        if (!custom)
            return std::nullopt;
        model = custom->model();
    }
    if (model == Model::Unknown) {
        if (space == CalibratedRgb || space == DeviceRgb)
            model = Model::Rgb;
        else if (space == CalibratedWhite || space == DeviceWhite)
            model = Model::Gray;
        else if (space == DeviceCmyk)
            model = Model::Cmyk;
    }
    const QByteArray bytes = coder.decodeData(kComponents);
    const QList<Model> candidates =
        model == Model::Unknown ? QList<Model>{Model::Gray, Model::Rgb, Model::Cmyk} : QList<Model>{model};
    for (Model candidate : candidates) {
        const auto c = components(bytes, componentCount(candidate));
        if (c)
            return colorIn(candidate, *c);
    }
    return std::nullopt;
}

std::optional<QColor> colorOf(const KeyedUnarchiver &coder, qint64 space)
{
    const struct {
        const QString &key;
        Model model;
    } textForms[] = {{kRgb, Model::Rgb}, {kWhite, Model::Gray}, {kCmyk, Model::Cmyk}};
    const bool rgbSpace = space == CalibratedRgb || space == DeviceRgb;
    for (const auto &form : textForms) {
        // A colour holding both grey and RGB text is read as its space says.
        if (!coder.containsValueForKey(form.key))
            continue;
        if (form.model == Model::Rgb && !rgbSpace && coder.containsValueForKey(kWhite))
            continue;
        const auto c = components(coder.decodeBytes(form.key), componentCount(form.model));
        if (c)
            return colorIn(form.model, *c);
        return std::nullopt;
    }
    if (coder.containsValueForKey(kComponents))
        return componentColor(coder, space);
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
