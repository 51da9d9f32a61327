/*
 * Turns one guide into a property dictionary and back. The registration ties the class name to the
 * reading function, so stored guides can be rebuilt by name.
 */
#include "GuideAttr.h"

#include "AppVersion.h"

namespace {
const QString kGuideAttrClass = QStringLiteral("GuideAttr");

namespace GuideAttrKey {
const QString version = QStringLiteral("00");
const QString pos = QStringLiteral("GP");
const QString locked = QStringLiteral("GL");
const QString type = QStringLiteral("GT");
} // namespace GuideAttrKey

const PropertiesRegistration guideAttrRegistration(kGuideAttrClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(GuideAttr::initWithProperties(properties, filter));
});
} // namespace

PlistDictionary GuideAttr::getProperties() const
{
    // An unlocked guide and one of type kNone write no entry for it, since a new guide already has
    // those values. A locked vertical guide at 120 gives GP 120, GL true and GT 2 beside the
    // version; the position is written even while it is kNotPlaced.
    PlistDictionary dict;
    dict.insert(GuideAttrKey::version, PlistValue::integer(AppVersion::number()));
    dict.insert(GuideAttrKey::pos, PlistValue::real(m_pos));
    if (m_locked)
        dict.insert(GuideAttrKey::locked, PlistValue(true));
    if (m_type != kNone)
        dict.insert(GuideAttrKey::type, PlistValue::integer(m_type));
    return dict;
}

QString GuideAttr::propertiesClassName() const
{
    return kGuideAttrClass;
}

GuideAttr::Ptr GuideAttr::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    // Anything but a dictionary gives null, not a default guide.
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto guide = std::make_shared<GuideAttr>();
    PlistRead::number(dict, GuideAttrKey::pos, guide->m_pos);
    PlistRead::number(dict, GuideAttrKey::locked, guide->m_locked);
    PlistRead::number(dict, GuideAttrKey::type, guide->m_type);
    return guide;
}
