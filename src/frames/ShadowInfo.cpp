/*
 * Holds the shadow settings and moves them to and from a keyed archive. Encoding and decoding
 * share the key constants below, and decoding starts from a default object, so whatever the
 * archive lacks keeps its default.
 */
#include "ShadowInfo.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "PowerTextCoding.h"

namespace {
const QString kShadowInfoClass = QStringLiteral("ShadowInfo");

namespace Archive {
// These strings are the saved format: renaming one makes the value in existing archives read as
// missing.
const QString useShadow = QStringLiteral("useShadow");
const QString shadowColor = QStringLiteral("shadowColor");
const QString shadowDistance = QStringLiteral("shadowDistance");
const QString shadowBlur = QStringLiteral("shadowBlur");
const QString shadowAngle = QStringLiteral("shadowAngle");
} // namespace Archive

// Ties the archived class name to its decoder during static initialization. It must stay below
// kShadowInfoClass, since objects in one source file are initialized in order of definition.
const KeyedCodingRegistration shadowInfoCoding(kShadowInfoClass, [](const KeyedUnarchiver &coder) {
    return std::shared_ptr<const KeyedCoding>(ShadowInfo::initWithCoder(coder));
});
} // namespace

// A default QColor is invalid, and encodeWithCoder would leave it out.
ShadowInfo::ShadowInfo() : _shadowColor(QColor::fromRgbF(0, 0, 0, 1)) {}

// Floats are compared exactly, and QColor equality also compares the colour model, not just the
// look.
bool ShadowInfo::operator==(const ShadowInfo &other) const
{
    return _useShadow == other._useShadow && _shadowColor == other._shadowColor
           && _shadowDistance == other._shadowDistance && _shadowBlur == other._shadowBlur
           && _shadowAngle == other._shadowAngle;
}

QString ShadowInfo::archiveClassName() const
{
    return kShadowInfoClass;
}

void ShadowInfo::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeInt(Archive::useShadow, _useShadow);
    // An invalid colour is not written, so it comes back as the default opaque black.
    if (_shadowColor.isValid())
        coder.encodeObject(Archive::shadowColor, PowerTextCoding::colorObject(_shadowColor));
    coder.encodeFloat(Archive::shadowDistance, _shadowDistance);
    coder.encodeFloat(Archive::shadowBlur, _shadowBlur);
    coder.encodeFloat(Archive::shadowAngle, _shadowAngle);
}

ShadowInfo::Ptr ShadowInfo::initWithCoder(const KeyedUnarchiver &coder)
{
    auto info = std::make_shared<ShadowInfo>();
    PowerTextCoding::decodeInt(coder, Archive::useShadow, info->_useShadow);
    if (auto color = PowerTextCoding::decodeColor(coder, Archive::shadowColor))
        info->_shadowColor = *color;
    PowerTextCoding::decodeFloat(coder, Archive::shadowDistance, info->_shadowDistance);
    PowerTextCoding::decodeFloat(coder, Archive::shadowBlur, info->_shadowBlur);
    PowerTextCoding::decodeFloat(coder, Archive::shadowAngle, info->_shadowAngle);
    return info;
}
