#pragma once

#include "PlistValue.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>
#include <type_traits>

// The serialisation interface of every model class: an object writes itself
// as a property dictionary with short keys (the writer's version number
// under "00") and is rebuilt from one by the factory registered under its
// class name.
//
// Each class registers itself once, in its own source file:
//
//     static const PropertiesRegistration registration(
//         QStringLiteral("MyColor"), [](const PlistValue &p, PlistDictionary *) {
//             return MyColor::initWithProperties(p);   // shared_ptr<Properties> or null
//         });
class Properties {
public:
    // Builds an object from a stored dictionary and a filter (null when
    // nothing is filtered); null when the dictionary is refused.
    using Factory =
        std::function<std::shared_ptr<Properties>(const PlistValue &properties, PlistDictionary *filter)>;

    virtual ~Properties() = default;

    // A new dictionary describing the object; the caller owns it.
    virtual PlistDictionary getProperties() const = 0;
    // The registered name of the object's class (written under "ClassKey").
    virtual QString propertiesClassName() const = 0;

    // The class registry.
    static void registerClass(const QString &className, Factory factory);
    static bool isRegisteredClass(const QString &className);

    // Class operations. A null className means "take it from ClassKey".
    static std::shared_ptr<Properties> loadProperties(const PlistValue &properties,
                                                      const QString &className = QString());
    static std::shared_ptr<Properties> loadPropertiesFilter(const PlistValue &properties,
                                                            const QString &className, PlistDictionary *filter);

    static PlistArray array2PropertyArrayWithClass(const QList<const Properties *> &objects,
                                                   const QString &className);
    static PlistArray array2PropertyArray(const QList<const Properties *> &objects);

    static QList<std::shared_ptr<Properties>> propertyArray2ArrayWithClass(const PlistValue &array,
                                                                           const QString &className);
    static QList<std::shared_ptr<Properties>> propertyArray2Array(const PlistValue &array);
    static QList<std::shared_ptr<Properties>> propertyArray2ArrayWithClassFilter(const PlistValue &array,
                                                                                 const QString &className,
                                                                                 PlistDictionary *filter);

    // A stored list of objects with each stored object once: an entry that
    // names the very dictionary an earlier entry names (a file can name one
    // dictionary from many places, a hundred thousand times in a few bytes)
    // is left out, and logged. Equal dictionaries stored apart are kept.
    static PlistValue distinctEntries(const PlistValue &array);

    // Typed conveniences over the operations above. A list of objects holds
    // each stored object once (distinctEntries); a list of values keeps
    // every entry.
    template <class Range>
    static PlistArray arrayToProperties(const Range &objects, const QString &className);
    template <class T>
    static QList<std::shared_ptr<T>> propertyArrayToObjects(const PlistValue &array, const QString &className,
                                                           PlistDictionary *filter = nullptr);
    template <class T>
    static QList<T> propertyArrayToValues(const PlistValue &array, const QString &className);

private:
    template <class T>
    static const Properties *asProperties(const T &object)
    {
        if constexpr (std::is_pointer_v<T>)
            return object;
        else if constexpr (requires { object.get(); })
            return object.get();
        else
            return &object;
    }
};

// Registers a class under its name when the program starts.
class PropertiesRegistration {
public:
    PropertiesRegistration(const QString &className, Properties::Factory factory)
    {
        Properties::registerClass(className, std::move(factory));
    }
};

template <class Range>
PlistArray Properties::arrayToProperties(const Range &objects, const QString &className)
{
    QList<const Properties *> list;
    for (const auto &object : objects)
        list.append(asProperties(object));
    return array2PropertyArrayWithClass(list, className);
}

template <class T>
QList<std::shared_ptr<T>> Properties::propertyArrayToObjects(const PlistValue &array, const QString &className,
                                                            PlistDictionary *filter)
{
    QList<std::shared_ptr<T>> result;
    const PlistValue distinct = distinctEntries(array);
    const auto objects = filter ? propertyArray2ArrayWithClassFilter(distinct, className, filter)
                                : propertyArray2ArrayWithClass(distinct, className);
    for (const auto &object : objects) {
        if (auto typed = std::dynamic_pointer_cast<T>(object))
            result.append(typed);
    }
    return result;
}

template <class T>
QList<T> Properties::propertyArrayToValues(const PlistValue &array, const QString &className)
{
    QList<T> result;
    for (const auto &object : propertyArray2ArrayWithClass(array, className)) {
        if (auto typed = std::dynamic_pointer_cast<T>(object))
            result.append(*typed);
    }
    return result;
}
