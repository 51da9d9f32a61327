#include "GuideAttr.h"

#include "AppVersion.h"

namespace {
const QString kClassName = QStringLiteral("GuideAttr");

namespace Key {
const QString version = QStringLiteral("00");
const QString pos = QStringLiteral("GP");
const QString locked = QStringLiteral("GL");
const QString type = QStringLiteral("GT");
} // namespace Key

const PropertiesRegistration registration(kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(GuideAttr::initWithProperties(properties, filter));
});
} // namespace

PlistDictionary GuideAttr::getProperties() const
{
    PlistDictionary dict;
    dict.insert(Key::version, PlistValue::integer(AppVersion::number()));
    dict.insert(Key::pos, PlistValue::real(m_pos));
    if (m_locked)
        dict.insert(Key::locked, PlistValue(true));
    if (m_type != kNone)
        dict.insert(Key::type, PlistValue::integer(m_type));
    return dict;
}

QString GuideAttr::propertiesClassName() const
{
    return kClassName;
}

GuideAttr::Ptr GuideAttr::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto guide = std::make_shared<GuideAttr>();
    PlistRead::number(dict, Key::pos, guide->m_pos);
    PlistRead::number(dict, Key::locked, guide->m_locked);
    PlistRead::number(dict, Key::type, guide->m_type);
    return guide;
}
