/*
 * Compares background styles and carries them in and out of keyed archives. The registration
 * object ties the class name to initWithCoder while static objects are set up, so an archive
 * holding that name can be turned back into a style. Encoding and decoding share the key strings
 * below. Decoding starts from a default style and overwrites what it finds, so the constructor's
 * values double as the defaults for absent keys.
 */
#include "BackInfo.h"

#include "GlyphInfo.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"
#include "PowerTextCoding.h"

namespace {
const QString kClassName = QStringLiteral("BackInfo");

namespace Archive {
const QString useBack = QStringLiteral("useBack");
const QString backType = QStringLiteral("backType");
const QString backColor = QStringLiteral("backColor");
const QString backOpacity = QStringLiteral("backOpacity");
const QString backAngle = QStringLiteral("backAngle");
const QString backCenterX = QStringLiteral("backCenterX");
const QString backCenterY = QStringLiteral("backCenterY");
const QString backGradient = QStringLiteral("backGradient");
} // namespace Archive

// Reads kClassName during static initialization, so it has to stay below that constant: statics of
// one source file are built from top to bottom.
const KeyedCodingRegistration coding(kClassName, [](const KeyedUnarchiver &coder) {
    return std::shared_ptr<const KeyedCoding>(BackInfo::initWithCoder(coder));
});
} // namespace

BackInfo::BackInfo() : _backColor(QColor::fromRgbF(0, 0, 0, 1)), _backGradient(GlyphInfo::defaultGradient()) {}

bool BackInfo::operator==(const BackInfo &other) const
{
    // The floats are compared exactly, so an angle that differs only by rounding makes two styles
    // unequal.
    return _useBack == other._useBack && _backType == other._backType && _backColor == other._backColor
           && _backOpacity == other._backOpacity && _backGradient == other._backGradient
           && _backAngle == other._backAngle && _backCenterX == other._backCenterX
           && _backCenterY == other._backCenterY;
}

QString BackInfo::archiveClassName() const
{
    return kClassName;
}

void BackInfo::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeInt(Archive::useBack, _useBack);
    coder.encodeInt(Archive::backType, _backType);
    // An invalid colour writes no key, and reading such an archive back gives the constructor's
    // opaque black.
    if (_backColor.isValid())
        coder.encodeObject(Archive::backColor, PowerTextCoding::colorObject(_backColor));
    coder.encodeFloat(Archive::backOpacity, _backOpacity);
    coder.encodeFloat(Archive::backAngle, _backAngle);
    coder.encodeFloat(Archive::backCenterX, _backCenterX);
    coder.encodeFloat(Archive::backCenterY, _backCenterY);
    coder.encodeObject(Archive::backGradient, PowerTextCoding::gradientObject(_backGradient));
}

BackInfo::Ptr BackInfo::initWithCoder(const KeyedUnarchiver &coder)
{
    auto info = std::make_shared<BackInfo>();
    PowerTextCoding::decodeInt(coder, Archive::useBack, info->_useBack);
    PowerTextCoding::decodeInt(coder, Archive::backType, info->_backType);
    if (auto color = PowerTextCoding::decodeColor(coder, Archive::backColor))
        info->_backColor = *color;
    PowerTextCoding::decodeFloat(coder, Archive::backOpacity, info->_backOpacity);
    PowerTextCoding::decodeFloat(coder, Archive::backAngle, info->_backAngle);
    PowerTextCoding::decodeFloat(coder, Archive::backCenterX, info->_backCenterX);
    PowerTextCoding::decodeFloat(coder, Archive::backCenterY, info->_backCenterY);
    // The test is whether a gradient was decoded, not whether it has stops: a decoded empty list
    // replaces the default gradient.
    if (auto stops = PowerTextCoding::decodeGradient(coder, Archive::backGradient))
        info->_backGradient = *stops;
    return info;
}
