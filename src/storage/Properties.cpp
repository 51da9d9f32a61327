#include "Properties.h"

#include "Log.h"

#include <QHash>
#include <QSet>

#include <mutex>
#include <unordered_map>

namespace {
const QString kClassKey = QStringLiteral("ClassKey");

// The class registry. Classes register during static initialisation, in no
// particular order, and are looked up from any thread afterwards; the map is
// created on first use and guarded by a mutex.
class Registry {
public:
    static Registry &instance()
    {
        static Registry registry;
        return registry;
    }

    void add(const QString &className, Properties::Factory factory)
    {
        std::lock_guard lock(m_mutex);
        m_factories.insert_or_assign(className, std::move(factory));
    }

    // Factories are registered while the program starts and stay: what this
    // answers lives as long as the program.
    const Properties::Factory *find(const QString &className) const
    {
        // Stored documents repeat a few class names many times, mostly as
        // one shared string: the last one found is tried first.
        thread_local QString lastName;
        thread_local const Properties::Factory *lastFactory = nullptr;
        if (lastFactory && lastName == className)
            return lastFactory;
        std::lock_guard lock(m_mutex);
        const auto it = m_factories.find(className);
        if (it == m_factories.end())
            return nullptr;
        lastName = className;
        lastFactory = &it->second;
        return lastFactory;
    }

private:
    mutable std::mutex m_mutex;
    struct NameHash {
        size_t operator()(const QString &name) const { return qHash(name); }
    };
    // Its entries stay where they are when others are added.
    std::unordered_map<QString, Properties::Factory, NameHash> m_factories;
};

// Whether some element of a filter list equals the identifier: strings match
// strings, numbers match numbers by their exact double value.
bool listContains(const PlistArray &list, const PlistValue &identifier)
{
    for (const PlistValue &entry : list) {
        if (identifier.isString() && entry.isString() && entry.toString() == identifier.toString())
            return true;
        if (identifier.isNumber() && entry.isNumber() && entry.toReal() == identifier.toReal())
            return true;
    }
    return false;
}

// The common rule: no list in the filter or no identifier keeps the element,
// an empty list drops it, otherwise the list must hold the identifier.
bool passesList(const PlistDictionary &filter, const QString &listKey, const PlistValue &identifier)
{
    const PlistArray *list = PlistRead::array(filter, listKey);
    if (!list || identifier.isNull())
        return true;
    if (list->isEmpty())
        return false;
    return listContains(*list, identifier);
}

// Whether a stored element survives the filter for its class.
bool passesFilter(const PlistValue &element, const QString &className, const PlistDictionary &filter)
{
    if (className == QLatin1String("DesignItem")) {
        // The label-shape identifier: "DN", or "sid" inside "DE" when "DN" is missing.
        PlistValue identifier = element.value(QStringLiteral("DN"));
        if (identifier.isNull())
            identifier = element.value(QStringLiteral("DE")).value(QStringLiteral("sid"));
        return passesList(filter, QStringLiteral("di_names"), identifier);
    }
    if (className == QLatin1String("BaseFrame")) {
        // The layer identifier; a frame without one sits on layer 0.
        const PlistValue layer = element.value(QStringLiteral("OL"));
        const double layerId = layer.isNumber() ? layer.toReal() : 0.0;
        return passesList(filter, QStringLiteral("layer_ids"), PlistValue::real(layerId));
    }
    if (className == QLatin1String("LabelItem")) {
        const PlistValue media = element.value(QStringLiteral("LE")).value(QStringLiteral("sid"));
        return passesList(filter, QStringLiteral("li_media"), media);
    }
    return true;
}
} // namespace

void Properties::registerClass(const QString &className, Factory factory)
{
    Registry::instance().add(className, std::move(factory));
}

bool Properties::isRegisteredClass(const QString &className)
{
    return Registry::instance().find(className) != nullptr;
}

std::shared_ptr<Properties> Properties::loadProperties(const PlistValue &properties, const QString &className)
{
    return loadPropertiesFilter(properties, className, nullptr);
}

std::shared_ptr<Properties> Properties::loadPropertiesFilter(const PlistValue &properties, const QString &className,
                                                             PlistDictionary *filter)
{
    if (!properties.isDictionary())
        return nullptr;
    QString name = className;
    if (name.isNull()) {
        const PlistValue stored = properties.value(kClassKey);
        if (!stored.isString())
            return nullptr;
        name = stored.toString();
    }
    const auto factory = Registry::instance().find(name);
    if (!factory || !*factory)
        return nullptr;
    return (*factory)(properties, filter);
}

PlistArray Properties::array2PropertyArrayWithClass(const QList<const Properties *> &objects,
                                                    const QString &className)
{
    PlistArray result;
    result.reserve(objects.size());
    for (const Properties *object : objects) {
        if (!object)
            continue;
        PlistDictionary dictionary = object->getProperties();
        if (className.isNull())
            dictionary.insert(kClassKey, object->propertiesClassName());
        result.append(dictionary);
    }
    return result;
}

PlistArray Properties::array2PropertyArray(const QList<const Properties *> &objects)
{
    return array2PropertyArrayWithClass(objects, QString());
}

PlistValue Properties::distinctEntries(const PlistValue &array)
{
    const PlistArray &entries = array.toArray();
    QSet<const void *> seen;
    PlistArray kept;
    qsizetype repeats = 0;
    for (qsizetype i = 0; i < entries.size(); ++i) {
        // Only storage that more than one value holds can be named twice.
        const void *storage = entries.at(i).sharedStorage().first;
        const bool repeated = storage && seen.contains(storage);
        if (repeated && repeats++ == 0)
            kept = entries.first(i);
        if (storage && !repeated)
            seen.insert(storage);
        if (repeats > 0 && !repeated)
            kept.append(entries.at(i));
    }
    if (repeats == 0)
        return array;
    Log::write(QStringLiteral("A list names one stored object more than once: %1 repeats left out").arg(repeats));
    return PlistValue(std::move(kept));
}

QList<std::shared_ptr<Properties>> Properties::propertyArray2ArrayWithClass(const PlistValue &array,
                                                                            const QString &className)
{
    QList<std::shared_ptr<Properties>> result;
    for (const PlistValue &element : array.toArray()) {
        if (auto object = loadProperties(element, className))
            result.append(std::move(object));
    }
    return result;
}

QList<std::shared_ptr<Properties>> Properties::propertyArray2Array(const PlistValue &array)
{
    return propertyArray2ArrayWithClass(array, QString());
}

QList<std::shared_ptr<Properties>> Properties::propertyArray2ArrayWithClassFilter(const PlistValue &array,
                                                                                  const QString &className,
                                                                                  PlistDictionary *filter)
{
    QList<std::shared_ptr<Properties>> result;
    for (const PlistValue &element : array.toArray()) {
        if (filter && !passesFilter(element, className, *filter))
            continue;
        if (auto object = loadPropertiesFilter(element, className, filter))
            result.append(std::move(object));
    }
    return result;
}
