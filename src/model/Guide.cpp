#include "Guide.h"

#include "AppVersion.h"

namespace {
const QString kClassName = QStringLiteral("Guide");
const QString kGuideClass = QStringLiteral("GuideAttr");

namespace Key {
const QString version = QStringLiteral("00");
const QString guides = QStringLiteral("GD");
const QString hideAll = QStringLiteral("GS");
const QString lockAll = QStringLiteral("GL");
} // namespace Key

const PropertiesRegistration registration(kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(Guide::initWithProperties(properties, filter));
});
} // namespace

PlistDictionary Guide::getProperties() const
{
    PlistDictionary dict;
    dict.insert(Key::version, PlistValue::integer(AppVersion::number()));
    if (m_guideLines)
        dict.insert(Key::guides, PlistValue(Properties::arrayToProperties(*m_guideLines, kGuideClass)));
    if (m_hideAllGuides)
        dict.insert(Key::hideAll, PlistValue(true));
    if (m_lockAllGuides)
        dict.insert(Key::lockAll, PlistValue(true));
    return dict;
}

QString Guide::propertiesClassName() const
{
    return kClassName;
}

Guide::Ptr Guide::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto guides = init();
    if (const PlistArray *lines = PlistRead::array(dict, Key::guides))
        guides->m_guideLines = Properties::propertyArrayToObjects<GuideAttr>(PlistValue(*lines), kGuideClass);
    PlistRead::number(dict, Key::hideAll, guides->m_hideAllGuides);
    PlistRead::number(dict, Key::lockAll, guides->m_lockAllGuides);
    return guides;
}
