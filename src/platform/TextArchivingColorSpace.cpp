#include "TextArchivingColorSpace.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

namespace {
const QString kModel = QStringLiteral("NSModel");
const QString kIcc = QStringLiteral("NSICC");
// The stored colour models.
enum StoredModel { StoredGray = 0, StoredRgb = 1, StoredCmyk = 2 };
// Where an ICC profile's header names its colour space.
constexpr qsizetype kIccSpaceOffset = 16;

using Model = TextArchivingColorSpace::Model;

Model modelOfProfile(const QByteArray &profile)
{
    const QByteArray signature = profile.mid(kIccSpaceOffset, 4);
    if (signature == "GRAY")
        return Model::Gray;
    if (signature == "RGB ")
        return Model::Rgb;
    if (signature == "CMYK")
        return Model::Cmyk;
    return Model::Unknown;
}
} // namespace

void TextArchivingColorSpace::encodeWithCoder(KeyedArchiver &coder) const
{
    switch (m_model) {
    case Model::Gray:
        coder.encodeInt(kModel, StoredGray);
        break;
    case Model::Rgb:
        coder.encodeInt(kModel, StoredRgb);
        break;
    case Model::Cmyk:
        coder.encodeInt(kModel, StoredCmyk);
        break;
    case Model::Unknown:
        break;
    }
}

std::shared_ptr<const KeyedCoding> TextArchivingColorSpace::decode(const KeyedUnarchiver &coder)
{
    Model model = Model::Unknown;
    if (coder.containsValueForKey(kModel)) {
        switch (coder.decodeInt(kModel)) {
        case StoredGray:
            model = Model::Gray;
            break;
        case StoredRgb:
            model = Model::Rgb;
            break;
        case StoredCmyk:
            model = Model::Cmyk;
            break;
        default:
            break;
        }
    }
    if (model == Model::Unknown && coder.containsValueForKey(kIcc))
        model = modelOfProfile(coder.decodeData(kIcc));
    return std::make_shared<TextArchivingColorSpace>(model);
}
