/*
 * Checks how category names from the installed resource and from the user's own copy are read as
 * one list, and which requests to add or write names are refused. The fixture puts small private
 * resources and a fresh data folder under each of its tests, so the expected lists can be written
 * out in full. Names go in through XMLUtils or TemplatesManager, come back through
 * readAllCategories, and the user's file is then read on its own to see what was stored. The last
 * test uses no fixture and compares the program's real lists with each other and with the code
 * that reads them.
 */
#include "LibraryFixture.h"
#include "LibraryNames.h"
#include "TemplatesManager.h"
#include "XMLUtils.h"

#include "BaseFrame.h"
#include "PlistSerialization.h"
#include "Resources.h"

#include <QDir>
#include <QFile>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// A file that can't be opened gives the same empty array as an empty one.
QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class CategoryLists : public ::testing::Test {
protected:
    // Runs after the resources member is built. Without a fresh folder, names added by one test
    // would be listed in the next.
    void SetUp() override { freshDataFolder(); }

    // "Broken" exists but holds a string, which gives the tests a key that is present and still
    // has no list. Of the format categories, the first has "and" both as a word and inside one.
    PrivateResources resources{{
        {QStringLiteral("categories.xml"),
         xmlPlist({{QStringLiteral("ImageCategories"), PlistArray{QStringLiteral("Dance"), QStringLiteral("Love")}},
                   {QStringLiteral("BundleCategories"), PlistArray{QStringLiteral("Tints")}},
                   {QStringLiteral("Broken"), QStringLiteral("not a list")}})},
        {QStringLiteral("formatcategories.xml"),
         xmlPlist({{QStringLiteral("FormatCategories"),
                    PlistArray{PlistDictionary{{QStringLiteral("category"), QStringLiteral("Brand and Band")}},
                               PlistDictionary{{QStringLiteral("category"), QStringLiteral("Second")}}}}})},
    }};
};

TEST_F(CategoryLists, AdditionsGoToTheUsersCopyAndAreListedAfterTheInstalledNames)
{
    // Taken before the additions, so that the comparison further down would show a write to the
    // resource.
    const QByteArray installed = fileBytes(XMLUtils::getCategoriesDictionaryPath());
    EXPECT_TRUE(XMLUtils::addImageCategoryName(QStringLiteral("Jazz")));
    // A name already there is accepted and stored again: both calls answer yes and Jazz is listed
    // twice.
    EXPECT_TRUE(XMLUtils::addImageCategoryName(QStringLiteral("Jazz")));
    EXPECT_TRUE(XMLUtils::addBundleCategoryName(QStringLiteral("Stripes")));
    EXPECT_EQ(TemplatesManager::readAllCategories(LibraryNames::kImageCategories),
              QStringList({QStringLiteral("Dance"), QStringLiteral("Love"), QStringLiteral("Jazz"),
                           QStringLiteral("Jazz")}));
    EXPECT_EQ(TemplatesManager::readAllCategories(LibraryNames::kBundleCategories),
              QStringList({QStringLiteral("Tints"), QStringLiteral("Stripes")}));
    // The installed resource is never written; the user's copy holds only
    // the additions, and Python reads it.
    EXPECT_EQ(fileBytes(XMLUtils::getCategoriesDictionaryPath()), installed);
    // The keys stand in alphabetical order here, although the image names were added first.
    EXPECT_EQ(plistlibJson(XMLUtils::getUserCategoriesDictionaryPath()),
              QByteArray(R"({"BundleCategories": ["Stripes"], "ImageCategories": ["Jazz", "Jazz"]})"));
}

TEST_F(CategoryLists, AKeyWithoutAListTakesNoName)
{
    // Three ways to have no list: a key that is absent, one whose value is a string, and an empty
    // key.
    for (const QString &key : {QStringLiteral("Missing"), QStringLiteral("Broken"), QString()})
        EXPECT_FALSE(XMLUtils::addCategoryName(key, QStringLiteral("Jazz"))) << key.toStdString();
    // A refused name must not leave an empty user's copy behind.
    EXPECT_FALSE(QFile::exists(XMLUtils::getUserCategoriesDictionaryPath()));
    // A key unknown to both files gives no list at all, which callers can tell from an empty one.
    EXPECT_FALSE(TemplatesManager::readAllCategories(QStringLiteral("Missing")));
}

TEST_F(CategoryLists, WritingAListKeepsWhatTheResourceDoesNotHold)
{
    // Starts with the installed names in their own order, so the installed part followed by the
    // user's part gives the same list back.
    const QStringList wanted{QStringLiteral("Dance"), QStringLiteral("Love"), QStringLiteral("Swing"),
                             QStringLiteral("Love")};
    EXPECT_TRUE(TemplatesManager::writeAllCategories(LibraryNames::kImageCategories, wanted));
    EXPECT_EQ(TemplatesManager::readAllCategories(LibraryNames::kImageCategories), wanted);
    // A new key lives in the user's copy alone.
    EXPECT_TRUE(TemplatesManager::writeAllCategories(QStringLiteral("Moods"), {QStringLiteral("Calm")}));
    EXPECT_EQ(TemplatesManager::readAllCategories(QStringLiteral("Moods")), QStringList{QStringLiteral("Calm")});
    // The resource's Dance and Love account for the first two of the four names, so Swing and the
    // second Love are stored. A repeated name is therefore not dropped just because the resource
    // holds it once.
    EXPECT_EQ(plistlibJson(XMLUtils::getUserCategoriesDictionaryPath()),
              QByteArray(R"({"ImageCategories": ["Swing", "Love"], "Moods": ["Calm"]})"));
}

TEST_F(CategoryLists, AListThatCannotBeWrittenAnswersNo)
{
    // A folder where the user's copy should be: the write cannot replace it.
    ASSERT_TRUE(QDir().mkpath(XMLUtils::getUserCategoriesDictionaryPath()));
    EXPECT_FALSE(TemplatesManager::writeAllCategories(LibraryNames::kImageCategories, {QStringLiteral("X")}));
    EXPECT_FALSE(XMLUtils::addImageCategoryName(QStringLiteral("X")));
    // Removed with its contents, so the path is free again for a user's copy.
    QDir(XMLUtils::getUserCategoriesDictionaryPath()).removeRecursively();
}

TEST_F(CategoryLists, TheFirstFormatCategoryShowsTheWordAndAsAnAmpersand)
{
    // "and" inside a word stays.
    EXPECT_EQ(XMLUtils::get1TemplateCategory(), QStringLiteral("Brand & Band"));
    // Takes the place of the fixture's resources until the test ends. With no files to read, the
    // category is a null string and the lists are absent, not empty.
    const PrivateResources none;
    EXPECT_TRUE(XMLUtils::get1TemplateCategory().isNull());
    EXPECT_FALSE(XMLUtils::getCategoriesDictionary());
}

// The resources the program ships.
TEST(InstalledCategoryLists, HoldEveryListTheChoosersAndLibrariesRead)
{
    const std::optional<XMLUtils::CategoryLists> lists = XMLUtils::getCategoriesDictionary();
    // Must stop the test here, as the lines below dereference the lists.
    ASSERT_TRUE(lists);
    // The sizes are lower limits, so a list can grow without a change here; the barcode and text
    // types are held to exact contents or size.
    EXPECT_GE(lists->value(LibraryNames::kTemplateCategories).size(), 12);
    EXPECT_TRUE(lists->value(LibraryNames::kTemplateCategories).contains(QStringLiteral("Sound and Music")));
    // The user's saved templates can be chosen in Step 1 like any other category.
    EXPECT_TRUE(lists->value(LibraryNames::kTemplateCategories).contains(LibraryNames::kMyCoverDesign));
    EXPECT_GE(lists->value(LibraryNames::kShapeCategories).size(), 6);
    EXPECT_GE(lists->value(LibraryNames::kImageCategories).size(), 12);
    EXPECT_TRUE(lists->value(LibraryNames::kImageCategories).contains(QStringLiteral("Dance")));
    EXPECT_GE(lists->value(LibraryNames::kBundleCategories).size(), 4);
    EXPECT_EQ(lists->value(LibraryNames::kBarcodeTypes),
              QStringList({QStringLiteral("Code 128"), QStringLiteral("QR Code"), QStringLiteral("ISMN")}));
    const QStringList textTypes = lists->value(LibraryNames::kTextTypes);
    // Stops the test on a wrong size before the loop indexes up to 7.
    ASSERT_EQ(textTypes.size(), 8);
    // The number of a text type is its place in this list counted from 1: the first name gives 1
    // and the eighth 8. Reordering the list would break that.
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(BaseFrame::convertTextType(textTypes[i]), i + 1) << textTypes[i].toStdString();

    // One format category per template category, in the same order, each
    // naming its preview picture for every project format.
    QFile file(Resources::pathForResource(LibraryNames::kFormatCategoriesResource, LibraryNames::kXmlType));
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const PlistArray entries =
        PlistSerialization::propertyListWithData(file.readAll()).value(LibraryNames::kFormatCategories).toArray();
    QFile typesFile(Resources::pathForResource(QStringLiteral("formattypes"), LibraryNames::kXmlType));
    ASSERT_TRUE(typesFile.open(QIODevice::ReadOnly));
    const PlistArray types =
        PlistSerialization::propertyListWithData(typesFile.readAll()).value(QStringLiteral("FormatTypes")).toArray();
    QStringList categories;
    for (const PlistValue &entry : entries) {
        categories.append(entry.value(QStringLiteral("category")).toString());
        for (const PlistValue &type : types) {
            // The type's name is itself the key under which the category entry keeps its picture,
            // so each category is checked once for every format type.
            const QString picture = entry.value(type.value(QStringLiteral("type")).toString()).toString();
            EXPECT_FALSE(
                Resources::pathForResource(picture, QStringLiteral("png"), QStringLiteral("Formats/Categories")).isEmpty())
                << categories.last().toStdString();
        }
    }
    // Compares order as well as names, so a category added to one resource has to be added at the
    // same place in the other.
    EXPECT_EQ(categories, lists->value(LibraryNames::kTemplateCategories));
}

} // namespace
