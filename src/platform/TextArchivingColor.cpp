/*
 * Reads a colour from whichever stored form it has and writes it back in that form. Decoding tries
 * component text first, then components in a colour space object, then a named colour with its
 * fallback; the first form present decides, and one that does not parse refuses the colour. The
 * number of the space and the custom form travel inside TextRunColor, which is what lets encoding
 * repeat them. Fallback colours and custom spaces are coded objects of their own, nested in the
 * colour.
 */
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
const QString kCatalogName = QStringLiteral("NSCatalogName");
const QString kColorName = QStringLiteral("NSColorName");
const QString kComponents = QStringLiteral("NSComponents");
const QString kCustomSpace = QStringLiteral("NSCustomColorSpace");
// Values 1 and 2 both read as RGB, and 3 and 4 both as grey. The number itself is handed on to
// TextRunColor, so the calibrated and device variants stay apart when written back.
enum Space { CalibratedRgb = 1, DeviceRgb = 2, CalibratedWhite = 3, DeviceWhite = 4, DeviceCmyk = 5, Catalog = 6 };

using Model = TextRunColor::Model;

// "r g b" or "r g b a", with or without a trailing NUL: the components of
// the model, alpha optional, each pinned to 0..1.
std::optional<QList<double>> components(const QByteArray &bytes, Model model)
{
    // Longer input is refused before any of it is copied or split.
    if (bytes.size() > 256)
        return std::nullopt;
    const int count = TextRunColor::componentCount(model);
    QByteArray text = bytes;
    while (text.endsWith('\0'))
        text.chop(1);
    // Runs of white space collapse to one space, so they make no empty parts. Empty input still
    // yields a single empty part, which the number check below refuses.
    const QList<QByteArray> parts = text.simplified().split(' ');
    // One part more than the model needs is the alpha. For RGB, "1 0 0" and "1 0 0 0.5" pass,
    // while two or five parts do not.
    if (parts.size() != count && parts.size() != count + 1)
        return std::nullopt;
    QList<double> values;
    for (const QByteArray &part : parts) {
        bool ok = false;
        const double value = part.toDouble(&ok);
        // Infinity and NaN must go before the clamp: infinity would turn into a valid 1, and NaN
        // would come through unchanged.
        if (!ok || !std::isfinite(value))
            return std::nullopt;
        values.append(std::clamp(value, 0.0, 1.0));
    }
    return values;
}

const QString &textKey(Model model)
{
    return model == Model::Gray ? kWhite : model == Model::Cmyk ? kCmyk : kRgb;
}

std::optional<qint64> spaceNumber(const KeyedUnarchiver &coder)
{
    // A missing number stays distinct from a stored 0, so that encoding does not add a key that
    // was not there.
    return coder.containsValueForKey(kSpace) ? std::optional<qint64>(coder.decodeInt(kSpace)) : std::nullopt;
}

// The components in a colour space object, kept as stored; null when the
// space is not one.
std::optional<TextRunColor::CustomForm> customForm(const KeyedUnarchiver &coder, Model &model)
{
    TextRunColor::CustomForm form;
    form.components = coder.decodeData(kComponents);
    model = Model::Unknown;
    // A missing custom space is fine and leaves the model Unknown; a present one of the wrong type
    // refuses the form.
    if (coder.containsValueForKey(kCustomSpace)) {
        const auto custom = coder.decodeObject(kCustomSpace).as<TextArchivingColorSpace>();
        if (!custom)
            return std::nullopt;
        form.space = custom->fields();
        model = custom->model();
    }
    return form;
}

// A colour given only by components in a colour space object; the model
// comes from that object, or from the stored colour space number, or else
// from how many components there are.
std::optional<TextRunColor> componentColor(const KeyedUnarchiver &coder, std::optional<qint64> number)
{
    Model model = Model::Unknown;
    const auto form = customForm(coder, model);
    if (!form)
        return std::nullopt;
    // The custom space has the first say; the stored number is consulted only when that space is
    // missing or tells no model.
    if (model == Model::Unknown) {
        const qint64 space = number.value_or(0);
        if (space == CalibratedRgb || space == DeviceRgb)
            model = Model::Rgb;
        else if (space == CalibratedWhite || space == DeviceWhite)
            model = Model::Gray;
        else if (space == DeviceCmyk)
            model = Model::Cmyk;
    }
    // With no model known, the order settles what is ambiguous: four numbers fit RGB with alpha
    // before they fit CMYK, so "0 0 0 1" reads as opaque black in RGB.
    const QList<Model> candidates =
        model == Model::Unknown ? QList<Model>{Model::Gray, Model::Rgb, Model::Cmyk} : QList<Model>{model};
    for (Model candidate : candidates) {
        const auto values = components(form->components, candidate);
        if (values)
            return TextRunColor::fromCustomForm(number, candidate, *values, *form);
    }
    return std::nullopt;
}

std::optional<TextRunColor> colorOf(const KeyedUnarchiver &coder)
{
    const std::optional<qint64> number = spaceNumber(coder);
    const qint64 space = number.value_or(0);
    const bool rgbSpace = space == CalibratedRgb || space == DeviceRgb;
    for (Model model : {Model::Rgb, Model::Gray, Model::Cmyk}) {
        // A colour holding both grey and RGB text is read as its space says.
        if (!coder.containsValueForKey(textKey(model)))
            continue;
        // With both texts present and a space of 3, the RGB text is passed over and the next turn
        // reads the grey one. A missing or other non-RGB number has the same effect.
        if (model == Model::Rgb && !rgbSpace && coder.containsValueForKey(kWhite))
            continue;
        const auto values = components(coder.decodeBytes(textKey(model)), model);
        auto color = values ? TextRunColor::fromComponents(number, model, *values) : std::nullopt;
        // The first text key that qualifies ends the search, even when its numbers do not parse.
        if (!color || !coder.containsValueForKey(kComponents))
            return color;
        // The same colour again in a colour space of its own, kept as it is
        // where that space reads.
        Model customModel = Model::Unknown;
        const auto form = customForm(coder, customModel);
        return form ? color->withCustomForm(*form) : *color;
    }
    if (coder.containsValueForKey(kComponents))
        return componentColor(coder, number);
    if (space == Catalog) {
        // A named colour carries its value as a fallback colour.
        const auto fallback = coder.decodeObject(kCatalogFallback).as<TextArchivingColor>();
        // The catalogue is not looked up here, so a name without a readable fallback gives no
        // colour.
        if (!fallback)
            return std::nullopt;
        const QString catalog = coder.decodeObject(kCatalogName).value().toString();
        const QString name = coder.decodeObject(kColorName).value().toString();
        // A fallback without a name is still usable as a plain colour.
        return name.isEmpty() ? fallback->color() : fallback->color().named(catalog, name);
    }
    return std::nullopt;
}
} // namespace

void TextArchivingColor::encodeWithCoder(KeyedArchiver &coder) const
{
    // The fallback is written without its name, so the nested object takes the component branch
    // below; with the name it would nest without end.
    if (m_color.isNamed()) {
        coder.encodeInt(kSpace, Catalog);
        coder.encodeObject(kCatalogName, ArchiveObject(PlistValue(m_color.catalogName())));
        coder.encodeObject(kColorName, ArchiveObject(PlistValue(m_color.colorName())));
        coder.encodeObject(kCatalogFallback,
                           ArchiveObject(std::make_shared<TextArchivingColor>(m_color.withoutName())));
        return;
    }
    if (m_color.spaceNumber())
        coder.encodeInt(kSpace, *m_color.spaceNumber());
    // The closing NUL is part of the stored bytes; components() strips it when reading.
    if (m_color.hasTextForm())
        coder.encodeBytes(textKey(m_color.model()), m_color.componentText() + '\0');
    // The components go back byte for byte as they were stored, not formatted again from the
    // parsed numbers.
    if (const auto &custom = m_color.customForm()) {
        coder.encodeBytes(kComponents, custom->components);
        if (custom->space)
            coder.encodeObject(kCustomSpace,
                               ArchiveObject(std::make_shared<TextArchivingColorSpace>(*custom->space)));
    }
}

std::shared_ptr<const KeyedCoding> TextArchivingColor::decode(const KeyedUnarchiver &coder)
{
    const std::optional<TextRunColor> color = colorOf(coder);
    return color ? std::make_shared<TextArchivingColor>(*color) : nullptr;
}
