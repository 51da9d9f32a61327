/*
 * Loads and writes lists of objects through the Properties registry, with a small test class in
 * place of real ones. Registration objects built before main() tie class names to factories. A
 * test hands stored dictionaries to a loader, which picks a factory by class name, and then
 * compares the tags or class names of what came back. Because the tag travels inside the stored
 * dictionary, one list of strings shows both which elements survived and in what order. The table
 * at the end runs elements through a loader with a filter whose meaning depends on the class name.
 */
#include "Properties.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <optional>

namespace {
// A stand-in model object: remembers the dictionary it was built from, the
// filter it saw and the class it was registered as.
class Probe : public Properties {
public:
    // The filter is noted as present or absent and never dereferenced or kept, so it need not
    // outlive the load.
    Probe(QString className, PlistDictionary stored, const PlistDictionary *filter)
        : m_className(std::move(className)), m_stored(std::move(stored)), m_sawFilter(filter != nullptr)
    {
    }

    // Leaves out ClassKey, so that a ClassKey found in written output was put there by the array
    // writer and not by this object.
    PlistDictionary getProperties() const override
    {
        PlistDictionary dictionary = m_stored;
        dictionary.remove(QStringLiteral("ClassKey"));
        return dictionary;
    }
    QString propertiesClassName() const override { return m_className; }

    QString tag() const { return m_stored.value(QStringLiteral("tag")).toString(); }
    bool sawFilter() const { return m_sawFilter; }

    // Captures the class name by value, because the returned factory is called long after the
    // argument is gone. Binding the name here lets one test class pose as several registered ones.
    static Properties::Factory factoryFor(const QString &className)
    {
        return [className](const PlistValue &p, PlistDictionary *filter) -> std::shared_ptr<Properties> {
            // A reader that refuses what it cannot use, as the model readers do.
            if (p.value(QStringLiteral("refuse")).toBool())
                return nullptr;
            return std::make_shared<Probe>(className, p.toDictionary(), filter);
        };
    }

private:
    QString m_className;
    PlistDictionary m_stored;
    // True for any non-null filter pointer, even one to an empty dictionary.
    bool m_sawFilter;
};

// No test refers to this array; constructing its elements is what makes the names known to the
// loaders. The last three names are the ones the filter table needs.
const PropertiesRegistration registrations[] = {
    {QStringLiteral("ProbeA"), Probe::factoryFor(QStringLiteral("ProbeA"))},
    {QStringLiteral("ProbeB"), Probe::factoryFor(QStringLiteral("ProbeB"))},
    {QStringLiteral("DesignItem"), Probe::factoryFor(QStringLiteral("DesignItem"))},
    {QStringLiteral("BaseFrame"), Probe::factoryFor(QStringLiteral("BaseFrame"))},
    {QStringLiteral("LabelItem"), Probe::factoryFor(QStringLiteral("LabelItem"))},
};

// The dictionary is taken by value, so adding the tag leaves the caller's copy alone.
PlistDictionary element(const char *tag, PlistDictionary keys = {})
{
    keys.insert(QStringLiteral("tag"), tag);
    return keys;
}

// The cast is unchecked: it holds because every factory registered here builds a Probe. Entries
// are dereferenced without a null test, so this also relies on the loaders dropping refused
// elements instead of returning null for them.
QStringList tags(const QList<std::shared_ptr<Properties>> &objects)
{
    QStringList result;
    for (const auto &object : objects)
        result.append(std::static_pointer_cast<Probe>(object)->tag());
    return result;
}

QStringList classNames(const QList<std::shared_ptr<Properties>> &objects)
{
    QStringList result;
    for (const auto &object : objects)
        result.append(object->propertiesClassName());
    return result;
}

TEST(Properties, RegisteredClassesAreFoundByName)
{
    // The lookup is case-sensitive, and a null name matches no class.
    EXPECT_TRUE(Properties::isRegisteredClass(QStringLiteral("ProbeA")));
    EXPECT_FALSE(Properties::isRegisteredClass(QStringLiteral("probea")));
    EXPECT_FALSE(Properties::isRegisteredClass(QString()));
}

TEST(Properties, LoadTakesTheClassFromTheArgumentOrClassKey)
{
    PlistDictionary stored = element("x");
    // The stored key names ProbeB while the second load below asks for ProbeA, which shows that
    // the argument wins over the key.
    stored.insert(QStringLiteral("ClassKey"), "ProbeB");

    auto fromKey = Properties::loadProperties(stored);
    ASSERT_TRUE(fromKey);
    EXPECT_EQ(fromKey->propertiesClassName(), QStringLiteral("ProbeB"));

    auto fromArgument = Properties::loadProperties(stored, QStringLiteral("ProbeA"));
    ASSERT_TRUE(fromArgument);
    EXPECT_EQ(fromArgument->propertiesClassName(), QStringLiteral("ProbeA"));

    // Not a dictionary, an unknown class, a ClassKey that is not a string.
    EXPECT_FALSE(Properties::loadProperties(PlistValue("text"), QStringLiteral("ProbeA")));
    // An unknown class in the argument fails the load; the valid ProbeB in the dictionary is not
    // used as a fallback.
    EXPECT_FALSE(Properties::loadProperties(stored, QStringLiteral("Unknown")));
    PlistDictionary numericKey = element("y");
    numericKey.insert(QStringLiteral("ClassKey"), 5);
    EXPECT_FALSE(Properties::loadProperties(numericKey));
    // Neither an argument nor a ClassKey gives a class, so nothing is built.
    EXPECT_FALSE(Properties::loadProperties(element("z")));
}

TEST(Properties, ArrayLoadDropsWhatCannotBeBuiltAndKeepsOrder)
{
    PlistDictionary unknown = element("unknown");
    unknown.insert(QStringLiteral("ClassKey"), "NoSuchClass");
    PlistDictionary known = element("known");
    known.insert(QStringLiteral("ClassKey"), "ProbeA");
    const PlistArray stored{known, PlistValue("a string"), unknown};

    // The string and the unregistered class drop out without failing the whole list.
    EXPECT_EQ(tags(Properties::propertyArray2Array(stored)), QStringList{QStringLiteral("known")});

    // With a fixed class the refused element drops out and the rest keep their order.
    const PlistArray fixed{element("1"), element("2", {{QStringLiteral("refuse"), true}}), element("3")};
    EXPECT_EQ(tags(Properties::propertyArray2ArrayWithClass(fixed, QStringLiteral("ProbeA"))),
              (QStringList{QStringLiteral("1"), QStringLiteral("3")}));

    // Not an array at all gives an empty result.
    EXPECT_TRUE(Properties::propertyArray2Array(PlistValue(known)).isEmpty());
}

// Repeats are told by identity, not by content. The copies of one PlistValue stand for the same
// dictionary and give one object, while the two "equal" elements were built apart and give two. A
// loader that compared contents would merge those as well.
TEST(Properties, AListOfObjectsReadsAnObjectItNamesAgainOnce)
{
    // One dictionary named from many places, as a shared reference in a
    // file is read; equal dictionaries stored apart are two objects.
    const PlistValue shared(element("shared"));
    PlistArray stored{shared, element("equal"), element("equal")};
    for (int i = 0; i < 100000; ++i)
        stored.append(shared);
    stored.append(element("last"));

    // The capture has to exist before the load, since the number of dropped repeats is read from
    // the log.
    LogCapture log;
    const auto objects = Properties::propertyArrayToObjects<Probe>(stored, QStringLiteral("ProbeA"));
    QStringList read;
    for (const auto &object : objects)
        read << object->tag();
    // The list holds 100004 entries: three at the start, 100000 further copies of the shared one
    // and "last". Dropping the copies leaves four objects, each at the place where it was first
    // named.
    EXPECT_EQ(read, (QStringList{"shared", "equal", "equal", "last"}));
    EXPECT_TRUE(log.contains(QStringLiteral("100000 repeats")));
    // A list of values keeps every entry.
    EXPECT_EQ(Properties::propertyArray2ArrayWithClass(stored, QStringLiteral("ProbeA")).size(), stored.size());
}

TEST(Properties, ClassKeyIsWrittenOnlyWithoutAClassNameAndReadOnlyThen)
{
    const Probe a(QStringLiteral("ProbeA"), element("a"), nullptr);
    const Probe b(QStringLiteral("ProbeB"), element("b"), nullptr);
    // The list borrows pointers to objects on the stack, which live until the test ends.
    const QList<const Properties *> objects{&a, &b};

    const PlistArray withoutName = Properties::array2PropertyArray(objects);
    ASSERT_EQ(withoutName.size(), 2);
    EXPECT_EQ(withoutName[0].value(QStringLiteral("ClassKey")), PlistValue("ProbeA"));
    EXPECT_EQ(withoutName[1].value(QStringLiteral("ClassKey")), PlistValue("ProbeB"));

    // Read back without a class name: each element's own class returns.
    EXPECT_EQ(classNames(Properties::propertyArray2Array(withoutName)),
              (QStringList{QStringLiteral("ProbeA"), QStringLiteral("ProbeB")}));
    // Read back with a class name: ClassKey is ignored.
    EXPECT_EQ(classNames(Properties::propertyArray2ArrayWithClass(withoutName, QStringLiteral("ProbeB"))),
              (QStringList{QStringLiteral("ProbeB"), QStringLiteral("ProbeB")}));

    // The second object is a ProbeB written under the name ProbeA, and still gets no ClassKey. Its
    // own class is lost in this form, so whoever reads the array back has to supply the class
    // name.
    const PlistArray withName = Properties::array2PropertyArrayWithClass(objects, QStringLiteral("ProbeA"));
    ASSERT_EQ(withName.size(), 2);
    EXPECT_FALSE(withName[0].contains(QStringLiteral("ClassKey")));
    EXPECT_FALSE(withName[1].contains(QStringLiteral("ClassKey")));
}

// One row of the filter table: the stored elements of one class, a filter,
// and the tags of the elements that must come back.
struct FilterCase {
    // Becomes part of the test's name, so it must be unique in the table and made of letters and
    // digits.
    const char *name;
    QString className;
    PlistArray elements;
    // No value means a null filter pointer; an empty dictionary means a filter that lacks every
    // list. The loader tells the two apart when it calls the factory.
    std::optional<PlistDictionary> filter;
    // Compared as a list, so the order counts as well as the members.
    QStringList kept;
};

class PropertiesFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(PropertiesFilter, KeepsExactlyTheElementsTheFilterAllows)
{
    const FilterCase &c = GetParam();
    // The loader takes a pointer to a non-const dictionary, so the row's constant filter is copied
    // first. The copy lives until the loaded objects have been checked.
    PlistDictionary filter = c.filter.value_or(PlistDictionary());
    const auto loaded =
        Properties::propertyArray2ArrayWithClassFilter(c.elements, c.className, c.filter ? &filter : nullptr);
    // If no element survives, the loop below checks nothing, so this comparison carries the rows
    // that expect an empty result.
    EXPECT_EQ(tags(loaded), c.kept);
    for (const auto &object : loaded)
        EXPECT_EQ(std::static_pointer_cast<Probe>(object)->sawFilter(), c.filter.has_value())
            << "the reader is handed the same filter";
}

// Gives the braces in the tables a pair type to convert to, so keys become QString and values
// PlistValue, nested dictionaries included.
PlistDictionary dict(std::initializer_list<std::pair<const QString, PlistValue>> pairs)
{
    return PlistDictionary(pairs);
}

// These must match the registered names letter for letter, because the class name selects both the
// factory and the filter rule.
const QString kDesignItem = QStringLiteral("DesignItem");
const QString kBaseFrame = QStringLiteral("BaseFrame");
const QString kLabelItem = QStringLiteral("LabelItem");

// Design items: "DN" names the label shape, else "sid" inside "DE".
const PlistArray designItems{
    element("dn-cd", dict({{"DN", "cd"}})),
    element("de-cd", dict({{"DE", dict({{"sid", "cd"}})}})),
    element("dn-wins", dict({{"DN", "dvd"}, {"DE", dict({{"sid", "cd"}})}})),
    element("no-id"),
};
// Frames: "OL" is the layer, missing means 0.
const PlistArray frames{
    element("ol-0", dict({{"OL", 0}})),
    element("ol-missing"),
    element("ol-1", dict({{"OL", PlistValue::real(1.0)}})),
    element("ol-2", dict({{"OL", 2}})),
};
// Label items: "sid" inside "LE" is the media.
const PlistArray labelItems{
    element("media-a", dict({{"LE", dict({{"sid", "A"}})}})),
    element("le-without-sid", dict({{"LE", dict({{"xx", "A"}})}})),
    element("media-b", dict({{"LE", dict({{"sid", "B"}})}})),
};

INSTANTIATE_TEST_SUITE_P(
    Table, PropertiesFilter,
    ::testing::Values(
        FilterCase{"NoFilterKeepsAll", kDesignItem, designItems, std::nullopt,
                   {"dn-cd", "de-cd", "dn-wins", "no-id"}},
        FilterCase{"DiNamesAbsent", kDesignItem, designItems, PlistDictionary(),
                   {"dn-cd", "de-cd", "dn-wins", "no-id"}},
        FilterCase{"DiNamesEmpty", kDesignItem, designItems, dict({{"di_names", PlistArray()}}), {"no-id"}},
        FilterCase{"DiNamesMatchDnBeforeDe", kDesignItem, designItems,
                   dict({{"di_names", PlistArray{"cd"}}}), {"dn-cd", "de-cd", "no-id"}},
        FilterCase{"DiNamesMatchDn", kDesignItem, designItems, dict({{"di_names", PlistArray{"dvd", "x"}}}),
                   {"dn-wins", "no-id"}},
        FilterCase{"LayerIdsAbsent", kBaseFrame, frames, dict({{"di_names", PlistArray()}}),
                   {"ol-0", "ol-missing", "ol-1", "ol-2"}},
        FilterCase{"LayerIdsEmpty", kBaseFrame, frames, dict({{"layer_ids", PlistArray()}}), {}},
        FilterCase{"LayerIdsZeroKeepsMissing", kBaseFrame, frames,
                   dict({{"layer_ids", PlistArray{PlistValue::real(0.0)}}}), {"ol-0", "ol-missing"}},
        FilterCase{"LayerIdsMatchAcrossNumberKinds", kBaseFrame, frames,
                   dict({{"layer_ids", PlistArray{1, PlistValue::real(2.0)}}}), {"ol-1", "ol-2"}},
        FilterCase{"LiMediaAbsent", kLabelItem, labelItems, PlistDictionary(),
                   {"media-a", "le-without-sid", "media-b"}},
        FilterCase{"LiMediaEmptyKeepsOnlyWithoutSid", kLabelItem, labelItems,
                   dict({{"li_media", PlistArray()}}), {"le-without-sid"}},
        FilterCase{"LiMediaMatch", kLabelItem, labelItems, dict({{"li_media", PlistArray{"B"}}}),
                   {"le-without-sid", "media-b"}},
        // Other classes ignore the filter's lists.
        FilterCase{"OtherClassIgnoresLists", QStringLiteral("ProbeA"), frames,
                   dict({{"layer_ids", PlistArray()}, {"di_names", PlistArray()}}),
                   {"ol-0", "ol-missing", "ol-1", "ol-2"}}),
    [](const ::testing::TestParamInfo<FilterCase> &info) { return std::string(info.param.name); });
} // namespace
