/*
 * Carries the id, model number and ICC profile of a colour space through an archive unchanged.
 * Decoding fills just the fields that are present, and encoding writes just those, so a missing
 * key does not come back as a zero. The model is worked out from these fields on request and is
 * not stored separately.
 */
#include "TextArchivingColorSpace.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

namespace {
const QString kModel = QStringLiteral("NSModel");
const QString kIcc = QStringLiteral("NSICC");
const QString kSpaceId = QStringLiteral("NSID");
// The stored colour models.
enum StoredModel { StoredGray = 0, StoredRgb = 1, StoredCmyk = 2 };
// Where an ICC profile's header names its colour space.
constexpr qsizetype kIccSpaceOffset = 16;

using SpaceModel = TextArchivingColorSpace::Model;

SpaceModel modelOfProfile(const QByteArray &profile)
{
    // Takes bytes 16 to 19. A profile too short for them gives fewer bytes or none, which match no
    // signature and end as Unknown. The RGB signature includes its trailing space.
    const QByteArray signature = profile.mid(kIccSpaceOffset, 4);
    if (signature == "GRAY")
        return SpaceModel::Gray;
    if (signature == "RGB ")
        return SpaceModel::Rgb;
    if (signature == "CMYK")
        return SpaceModel::Cmyk;
    return SpaceModel::Unknown;
}
} // namespace

TextArchivingColorSpace::Model TextArchivingColorSpace::model() const
{
    if (m_fields.model) {
        switch (*m_fields.model) {
        case StoredGray:
            return Model::Gray;
        case StoredRgb:
            return Model::Rgb;
        case StoredCmyk:
            return Model::Cmyk;
        // A number outside 0 to 2, such as 7, is not an error: the profile is asked instead, as
        // when no number was stored.
        default:
            break;
        }
    }
    return modelOfProfile(m_fields.profile);
}

void TextArchivingColorSpace::encodeWithCoder(KeyedArchiver &coder) const
{
    if (m_fields.id)
        coder.encodeInt(kSpaceId, *m_fields.id);
    if (m_fields.model)
        coder.encodeInt(kModel, *m_fields.model);
    if (!m_fields.profile.isEmpty())
        coder.encodeObject(kIcc, ArchiveObject(PlistValue(m_fields.profile)));
}

std::shared_ptr<const KeyedCoding> TextArchivingColorSpace::decode(const KeyedUnarchiver &coder)
{
    TextRunColor::SpaceFields fields;
    if (coder.containsValueForKey(kSpaceId))
        fields.id = coder.decodeInt(kSpaceId);
    if (coder.containsValueForKey(kModel))
        fields.model = coder.decodeInt(kModel);
    if (coder.containsValueForKey(kIcc))
        fields.profile = coder.decodeData(kIcc);
    return std::make_shared<TextArchivingColorSpace>(fields);
}
