/*
 * Stores a gradient stop in two forms: a property dictionary, which leaves out default values and
 * carries a version, and a keyed archive, which writes both fields. The two registrations let a
 * stop be rebuilt from its class name in either form. Reading a dictionary uses the version to
 * decide whether the colour can be read.
 */
#include "GradientColor.h"

#include "AppVersion.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "Log.h"

#include <cmath>

namespace {
const QString kVersionKey = QStringLiteral("00");
const QString kColorKey = QStringLiteral("GC");
const QString kPositionKey = QStringLiteral("GP");
const QString kArchiveColorKey = QStringLiteral("color");
const QString kArchivePositionKey = QStringLiteral("position");

// Runs during static initialisation. The stop is moved to shared ownership, and a null pointer
// passes on the refusal of properties that are not a dictionary.
const PropertiesRegistration gradientColorRegistration(GradientColor::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    auto stop = GradientColor::initWithProperties(properties, filter);
    return stop ? std::make_shared<GradientColor>(*stop) : std::shared_ptr<GradientColor>();
});

const KeyedCodingRegistration gradientColorCoding(GradientColor::kClassName, [](const KeyedUnarchiver &coder) {
    return std::make_shared<const GradientColor>(GradientColor::initWithCoder(coder));
});
} // namespace

GradientColor GradientColor::initWithColor(const std::optional<MyColor> &color, float position)
{
    GradientColor stop;
    stop.m_position = position;
    stop.m_color = color;
    return stop;
}

bool GradientColor::operator==(const GradientColor &other) const
{
    return m_position == other.m_position && m_color == other.m_color;
}

PlistDictionary GradientColor::getProperties() const
{
    PlistDictionary dict;
    dict.insert(kVersionKey, PlistValue::integer(AppVersion::number()));
    if (m_color)
        dict.insert(kColorKey, m_color->getProperties());
    // A new stop already has position 0, so leaving the key out loses nothing on reading.
    if (m_position != 0)
        dict.insert(kPositionKey, PlistValue::real(m_position));
    return dict;
}

QString GradientColor::propertiesClassName() const
{
    return GradientColor::kClassName;
}

std::optional<GradientColor> GradientColor::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return std::nullopt;
    const PlistDictionary &dict = properties.toDictionary();
    GradientColor stop;

    float position = 0;
    // Infinity and values that are not numbers are passed over, and the stop stays at 0.
    if (PlistRead::number(dict, kPositionKey, position) && std::isfinite(position))
        stop.m_position = position;

    qint64 version = 0;
    PlistRead::number(dict, kVersionKey, version);
    const PlistValue color = dict.value(kColorKey);
    // The version decides, not the look of the value: an older stop that does hold a colour is
    // logged and keeps its position, while one without a colour passes silently.
    if (version >= AppVersion::kColorDictionaryVersion) {
        stop.m_color = MyColor::initWithProperties(color);
    } else if (!color.isNull()) {
        Log::write(QStringLiteral("GradientColor: the colour of a gradient stop saved by version %1 is in the "
                                  "old archive form and was not read; the stop has no colour")
                       .arg(version));
    }
    return stop;
}

QString GradientColor::archiveClassName() const
{
    return GradientColor::kClassName;
}

void GradientColor::encodeWithCoder(KeyedArchiver &coder) const
{
    // A missing colour is written as an empty object, so this key is present either way, unlike in
    // getProperties.
    coder.encodeObject(kArchiveColorKey,
                       m_color ? ArchiveObject(std::make_shared<const MyColor>(*m_color)) : ArchiveObject());
    coder.encodeFloat(kArchivePositionKey, m_position);
}

GradientColor GradientColor::initWithCoder(const KeyedUnarchiver &coder)
{
    GradientColor stop;
    // An object that is not a MyColor leaves the stop without a colour.
    if (auto color = coder.decodeObject(kArchiveColorKey).as<MyColor>())
        stop.m_color = *color;
    stop.m_position = coder.decodeFloat(kArchivePositionKey);
    return stop;
}
