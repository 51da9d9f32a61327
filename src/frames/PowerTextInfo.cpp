/*
 * Copies, compares and archives saved styles, each made of three parts that may be null. The
 * helpers at the top carry the null handling for copying and comparing, so the members can treat
 * the parts alike. A list of styles is archived as one array object, whose elements go through the
 * same encoding and decoding as a single style.
 */
#include "PowerTextInfo.h"

#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

namespace {
const QString kPowerTextInfoClass = QStringLiteral("PowerTextInfo");

namespace Archive {
const QString glyphInfo = QStringLiteral("glyphInfo");
const QString backInfo = QStringLiteral("backInfo");
const QString shadowInfo = QStringLiteral("shadowInfo");
} // namespace Archive

// The name registered here is the one archiveClassName returns, so both must stay the same
// constant for stored styles to be decoded again.
const KeyedCodingRegistration powerTextInfoCoding(kPowerTextInfoClass, [](const KeyedUnarchiver &coder) {
    return std::shared_ptr<const KeyedCoding>(PowerTextInfo::initWithCoder(coder));
});

template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<T> &part)
{
    return part ? part->copyWithZone() : nullptr;
}

// Decoded parts are pointers to const; copying them yields parts that a style can own and change.
template <class T>
std::shared_ptr<T> copyOf(const std::shared_ptr<const T> &part)
{
    return part ? part->copyWithZone() : nullptr;
}

template <class T>
bool samePart(const std::shared_ptr<T> &a, const std::shared_ptr<T> &b)
{
    return (!a && !b) || (a && b && *a == *b);
}
} // namespace

PowerTextInfo::PowerTextInfo()
    : _gli(std::make_shared<GlyphInfo>()), _bki(std::make_shared<BackInfo>()), _shi(std::make_shared<ShadowInfo>())
{
}

// The parts are held by shared pointers, so a memberwise copy would share them, and changing the
// stroke of one style would change the other too.
PowerTextInfo::PowerTextInfo(const PowerTextInfo &other)
    : KeyedCoding(other), _gli(copyOf(other._gli)), _bki(copyOf(other._bki)), _shi(copyOf(other._shi))
{
}

PowerTextInfo &PowerTextInfo::operator=(const PowerTextInfo &other)
{
    if (this != &other) {
        _gli = copyOf(other._gli);
        _bki = copyOf(other._bki);
        _shi = copyOf(other._shi);
    }
    return *this;
}

// The glyph part compares by its look, so two styles that differ only in the glyph text count as
// equal.
bool PowerTextInfo::operator==(const PowerTextInfo &other) const
{
    return samePart(_gli, other._gli) && samePart(_bki, other._bki) && samePart(_shi, other._shi);
}

QString PowerTextInfo::archiveClassName() const
{
    return kPowerTextInfoClass;
}

void PowerTextInfo::encodeWithCoder(KeyedArchiver &coder) const
{
    if (_gli)
        coder.encodeObject(Archive::glyphInfo, ArchiveObject(std::shared_ptr<const KeyedCoding>(_gli)));
    if (_bki)
        coder.encodeObject(Archive::backInfo, ArchiveObject(std::shared_ptr<const KeyedCoding>(_bki)));
    if (_shi)
        coder.encodeObject(Archive::shadowInfo, ArchiveObject(std::shared_ptr<const KeyedCoding>(_shi)));
}

PowerTextInfo::Ptr PowerTextInfo::initWithCoder(const KeyedUnarchiver &coder)
{
    auto info = std::make_shared<PowerTextInfo>();
    // These assignments replace the default parts made by the constructor, with null where the
    // archive has no such part, so absence survives a round trip.
    info->_gli = copyOf(coder.decodeObject(Archive::glyphInfo).as<GlyphInfo>());
    info->_bki = copyOf(coder.decodeObject(Archive::backInfo).as<BackInfo>());
    info->_shi = copyOf(coder.decodeObject(Archive::shadowInfo).as<ShadowInfo>());
    return info;
}

QByteArray PowerTextInfo::archivedStyles(const QList<Ptr> &styles)
{
    ArchiveObject::Array array;
    for (const Ptr &style : styles) {
        // Null entries leave no gap: a list of three with a null in the middle comes back as two,
        // and positions after it shift.
        if (style)
            array.append(ArchiveObject(std::shared_ptr<const KeyedCoding>(style)));
    }
    return KeyedArchiver::archivedDataWithRootObject(ArchiveObject(array));
}

QList<PowerTextInfo::Ptr> PowerTextInfo::stylesWithData(const QByteArray &data)
{
    QList<Ptr> styles;
    const ArchiveObject root = KeyedUnarchiver::unarchiveObjectWithData(data);
    if (root.kind() != ArchiveObject::Kind::Array)
        return styles;
    for (const ArchiveObject &element : root.array()) {
        if (auto style = element.as<PowerTextInfo>())
            styles.append(style->copyWithZone());
    }
    return styles;
}
