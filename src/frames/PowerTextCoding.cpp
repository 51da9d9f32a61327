/*
 * Wraps gradients and colours as archive objects, and reads these and plain numbers back.
 * Gradients and colours return as optionals, while numbers go straight into the caller's field,
 * which must therefore hold its default beforehand.
 */
#include "PowerTextCoding.h"

#include "KeyedUnarchiver.h"
#include "TextArchiving.h"
#include "TextArchivingColor.h"

#include <memory>

namespace {
// Platform colours decode through the text classes' registrations; taking
// the address keeps them linked wherever the styles are.
[[maybe_unused]] const auto textClassesAnchor = &TextArchiving::attributedString;
} // namespace

ArchiveObject PowerTextCoding::gradientObject(const QList<GradientColor> &stops)
{
    ArchiveObject::Array array;
    for (const GradientColor &stop : stops)
        array.append(ArchiveObject(std::make_shared<const GradientColor>(stop)));
    return ArchiveObject(array);
}

std::optional<QList<GradientColor>> PowerTextCoding::decodeGradient(const KeyedUnarchiver &coder,
                                                                    const QString &key)
{
    const ArchiveObject object = coder.decodeObject(key);
    if (object.kind() != ArchiveObject::Kind::Array)
        return std::nullopt;
    QList<GradientColor> stops;
    for (const ArchiveObject &element : object.array()) {
        // Elements of another kind are dropped, so an array without a single stop gives an empty
        // list, which callers can tell from the nothing returned for a missing key.
        if (auto stop = element.as<GradientColor>())
            stops.append(*stop);
    }
    return stops;
}

ArchiveObject PowerTextCoding::colorObject(const QColor &color)
{
    return ArchiveObject(std::make_shared<const TextArchivingColor>(color));
}

std::optional<QColor> PowerTextCoding::decodeColor(const KeyedUnarchiver &coder, const QString &key)
{
    if (auto color = coder.decodeObject(key).as<TextArchivingColor>())
        return color->color().color();
    return std::nullopt;
}

void PowerTextCoding::decodeInt(const KeyedUnarchiver &coder, const QString &key, qint64 &field)
{
    // Without this check, whatever the decoder returns for a missing key would overwrite the
    // default.
    if (coder.containsValueForKey(key))
        field = coder.decodeInt(key);
}

void PowerTextCoding::decodeFloat(const KeyedUnarchiver &coder, const QString &key, float &field)
{
    if (coder.containsValueForKey(key))
        field = coder.decodeFloat(key);
}
