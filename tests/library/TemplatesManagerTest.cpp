/*
 * Tests the template library against a tree of real packages on disk: listing, filtering,
 * categories, lookup, additions and removal. The fixture writes built-in packages into private
 * resources and the user's own into a fresh data folder, and only then creates one library for
 * templates and one for images, which read them. A library keeps state between calls, namely its
 * main list, the last filtered list with its filters, and the saved template an addition is made
 * from, so the order of calls within a test matters. Tests that write or remove compare folder
 * listings from before and after, to show that the installed packages stay untouched.
 */
#include "Compression.h"
#include "ImageCodec.h"
#include "LibraryFiles.h"
#include "LibraryFixture.h"
#include "MyImage.h"
#include "TemplatesManager.h"
#include "TestSupport.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QStandardPaths>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace LibraryFixture;

namespace {

const QByteArray kDocz = Compression::gzipDeflate("template data");

// Keeps the order of the list, so comparing titles also checks how the packages are sorted.
QStringList titlesOf(const TemplatesManager::Packages &packages)
{
    QStringList titles;
    for (const OneTemplate::Ptr &package : packages)
        titles.append(package->getTitle());
    return titles;
}

// Every file below a folder, for comparing a tree before and after.
QStringList treeOf(const QString &folder)
{
    QStringList files;
    // Folders and hidden entries are included, so an empty folder or a temporary file left behind
    // under a dotted name also shows up as a difference.
    QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files.append(it.next().mid(folder.size()));
    // The iterator promises no order; without sorting, two listings of one unchanged tree could
    // differ.
    files.sort();
    return files;
}

// A library tree: built-in templates, shapes and images in nested group
// folders, one template with a capitalised extension, the user's own
// template and a preview holder in the user's folder.
class Library : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = freshDataFolder();
        const QString templates = resources.folder() + QStringLiteral("/Data/Templates");
        const QString user = data + QStringLiteral("/Data/Templates/Custom.fld");
        const auto tmpl = [](const QString &path, const PlistDictionary &metadata) {
            makePackage(path, {{QStringLiteral("docz"), kDocz}, {QStringLiteral("info.xml"), xmlPlist(metadata)}});
        };
        tmpl(templates + QStringLiteral("/Top.qvxtmp"),
             info({QStringLiteral("Birthday")}, {QStringLiteral("Party")},
                  {QStringLiteral("CDDisc"), QStringLiteral("CDCover")}, QStringLiteral("Top")));
        tmpl(templates + QStringLiteral("/A.fld/B.fld/Nested.qvxtmp"),
             info({QStringLiteral("Sound and Music")}, {}, {QStringLiteral("DVDCover")}, QStringLiteral("Nested")));
        // The category is in small letters, unlike that of "Top", and there are no design
        // elements. Filters by category must therefore find both, while filters by element must
        // leave this one out.
        tmpl(templates + QStringLiteral("/A.fld/NoDe.qvxtmp"),
             info({QStringLiteral("birthday")}, {QStringLiteral("Cake")}, {}, QStringLiteral("NoDe")));
        tmpl(templates + QStringLiteral("/Caps.QVXTMP"), info({QStringLiteral("Birthday")}, {}, {}, QStringLiteral("Caps")));
        // No categories, sub-categories or elements: the package belongs in the main list but in
        // none of the filtered ones.
        tmpl(templates + QStringLiteral("/Custom.fld/Held.qvxtmp"), info({}, {}, {}, QStringLiteral("Held")));
        tmpl(user + QStringLiteral("/Mine.qvxtmp"),
             info({QStringLiteral("My Cover Design")}, {QStringLiteral("CUSTOM")}, {QStringLiteral("CDDisc")},
                  QStringLiteral("Mine")));
        // The same file name as the built-in "Held", but only previews and no document, so it must
        // not be listed as a template itself. The sizes 9 and 7 differ to tell the general preview
        // from the one of the element.
        makePackage(user + QStringLiteral("/Held.qvxtmp"),
                    {{QStringLiteral("preview"), jp2Bytes({9, 9}, Qt::red)},
                     {QStringLiteral("DE/CDDisc"), jp2Bytes({7, 7}, Qt::red)}});

        const QString images = resources.folder() + QStringLiteral("/Data/Images/Backgrounds.fld");
        const auto image = [](const QString &path, const PlistDictionary &metadata) {
            makePackage(path, {{QStringLiteral("doc"), pngBytes({40, 40}, Qt::blue)},
                               {QStringLiteral("info.xml"), xmlPlist(metadata)}});
        };
        // The prefix "Background_" marks categories that are listed apart from the others. "Bg2"
        // below has one of each kind and so appears on both sides.
        image(images + QStringLiteral("/Bg1.qvximg"),
              info({QStringLiteral("Background_Background")}, {QStringLiteral("Tints")}, {}, QStringLiteral("Bg1")));
        image(images + QStringLiteral("/Bg2.qvximg"),
              info({QStringLiteral("Background_Dark Layer"), QStringLiteral("Dance")}, {QStringLiteral("Patterns")}, {},
                   QStringLiteral("Bg2")));
        // Lies directly in the images folder and not in a group folder, so the reading has to
        // cover both levels.
        image(resources.folder() + QStringLiteral("/Data/Images/Clip.qvximg"),
              info({QStringLiteral("Dance")}, {QStringLiteral("Tints")}, {}, QStringLiteral("Clip")));
        makePackage(resources.folder() + QStringLiteral("/Data/Shapes/Basic.fld/Star.qvxshp"),
                    {{QStringLiteral("doc"), "shape data"},
                     {QStringLiteral("info.xml"), xmlPlist(info({QStringLiteral("Stars")}, {}, {}, QStringLiteral("Star")))}});
        // The table that turns a project type into design elements: CD stands for CDDisc and DVD
        // for DVDCover. The filters by project are answered through it.
        writeFile(resources.folder() + QStringLiteral("/formattypes.xml"),
                  xmlPlist({{QStringLiteral("FormatTypes"),
                             PlistArray{PlistDictionary{{QStringLiteral("type"), QStringLiteral("CD")},
                                                        {QStringLiteral("designElements"),
                                                         PlistArray{QStringLiteral("CDDisc")}}},
                                        PlistDictionary{{QStringLiteral("type"), QStringLiteral("DVD")},
                                                        {QStringLiteral("designElements"),
                                                         PlistArray{QStringLiteral("DVDCover")}}}}}}));
        // Created last, since the tests use the lists at once, without a call to readTemplates();
        // everything written above must already be on disk.
        templatesLibrary = TemplatesManager::initWithTmpl();
        imagesLibrary = TemplatesManager::initWithImage();
    }

    QString installed(const QString &relative) const { return resources.folder() + relative; }

    // Declared first, so the private resources are in place before the libraries are created and
    // are removed only after them.
    PrivateResources resources;
    QString data;
    TemplatesManager::Ptr templatesLibrary;
    TemplatesManager::Ptr imagesLibrary;
};

TEST_F(Library, ListsValidPackagesOfNestedFoldersByTitle)
{
    // Five titles from seven packages on disk: "Caps" is left out for its extension, and "Held"
    // appears once although two folders have that name.
    EXPECT_EQ(titlesOf(templatesLibrary->mainList()),
              QStringList({QStringLiteral("Held"), QStringLiteral("Mine"), QStringLiteral("Nested"),
                           QStringLiteral("NoDe"), QStringLiteral("Top")}));
    EXPECT_EQ(titlesOf(imagesLibrary->mainList()),
              QStringList({QStringLiteral("Bg1"), QStringLiteral("Bg2"), QStringLiteral("Clip")}));
    EXPECT_EQ(titlesOf(TemplatesManager::initWithShape()->mainList()), QStringList{QStringLiteral("Star")});
    // The holder in the user's folder lends the built-in package its previews.
    const OneTemplate::Ptr held = templatesLibrary->findByFileName(QStringLiteral("Held.qvxtmp"), false);
    ASSERT_TRUE(held);
    // The path is the built-in one: the user's folder supplies the pictures, while the package
    // itself stays the installed one.
    EXPECT_EQ(held->filePath(), installed(QStringLiteral("/Data/Templates/Custom.fld/Held.qvxtmp")));
    ASSERT_TRUE(held->previewImage(QString()));
    EXPECT_EQ(held->previewImage(QString())->size(), QSizeF(9, 9));
    EXPECT_EQ(held->previewImage(QStringLiteral("CDDisc"))->size(), QSizeF(7, 7));
    // Capital letters in the extension: not listed, though a package path.
    EXPECT_FALSE(templatesLibrary->findByFileName(QStringLiteral("Caps.QVXTMP"), false));
    EXPECT_FALSE(OneTemplate::path2TemplatePath(installed(QStringLiteral("/Data/Templates/Caps.QVXTMP"))).isEmpty());
}

TEST_F(Library, FiltersIgnoreCaseAndKnowWhatAllMeans)
{
    struct FilterCase {
        const char *name;
        // Held back as a function and run inside the loop, because each filter replaces the
        // library's filtered list; run while the table is built, only the last result would be
        // left to check.
        std::function<TemplatesManager::Packages()> filter;
        QStringList titles;
        QString selCategory;
        QString selSubCategory;
    };
    TemplatesManager &t = *templatesLibrary;
    const QString birthday = QStringLiteral("birthday");
    // "all" is an ordinary name when filtering by category, so it finds nothing, but as a
    // sub-category ALL, empty and null lift the restriction, and filteredByDE() takes it as any
    // category. Without category and names, filteredByADE() gives the packages that list elements
    // at all: "Mine", "Nested" and "Top", but not "NoDe" or "Held".
    const FilterCase cases[] = {
        {"category in small letters", [&] { return t.filteredByCategory(birthday); },
         {QStringLiteral("NoDe"), QStringLiteral("Top")}, birthday, QString()},
        {"category all is a name", [&] { return t.filteredByCategory(QStringLiteral("all")); }, {}, {}, {}},
        {"sub-category ALL", [&] { return t.filteredBySubCategory(birthday, QStringLiteral("ALL")); },
         {QStringLiteral("NoDe"), QStringLiteral("Top")}, birthday, QString()},
        {"sub-category empty", [&] { return t.filteredBySubCategory(birthday, QStringLiteral("")); },
         {QStringLiteral("NoDe"), QStringLiteral("Top")}, birthday, QString()},
        {"sub-category nil", [&] { return t.filteredBySubCategory(birthday, QString()); },
         {QStringLiteral("NoDe"), QStringLiteral("Top")}, birthday, QString()},
        {"sub-category in capitals", [&] { return t.filteredBySubCategory(birthday, QStringLiteral("PARTY")); },
         {QStringLiteral("Top")}, birthday, QStringLiteral("PARTY")},
        {"design elements, nil category and names", [&] { return t.filteredByADE(QString(), std::nullopt); },
         {QStringLiteral("Mine"), QStringLiteral("Nested"), QStringLiteral("Top")}, {}, {}},
        {"design element of any category", [&] { return t.filteredByDE(QStringLiteral("ALL"), QStringLiteral("cdcover")); },
         {QStringLiteral("Top")}, {}, {}},
        {"design element of a category",
         [&] { return t.filteredByDE(QStringLiteral("SOUND AND MUSIC"), QStringLiteral("DVDCover")); },
         {QStringLiteral("Nested")}, {}, {}},
        {"project CD", [&] { return t.filteredByProject(QStringLiteral("Birthday"), QStringLiteral("cd")); },
         {QStringLiteral("Top")}, {}, {}},
        {"project DVD", [&] { return t.filteredByProject(QStringLiteral("sound and music"), QStringLiteral("DVD")); },
         {QStringLiteral("Nested")}, {}, {}},
    };
    for (const FilterCase &c : cases) {
        SCOPED_TRACE(c.name);
        const TemplatesManager::Packages found = c.filter();
        EXPECT_EQ(titlesOf(found), c.titles);
        // The answer is also kept in the library, and must be the same list in the same order.
        EXPECT_EQ(titlesOf(t.filteredList()), c.titles);
        // Only the category and sub-category filters mark the packages they find; the other cases
        // leave this null and are skipped. The mark is the name as it was asked for, "birthday",
        // even on "Top", whose own category is "Birthday".
        if (!c.selCategory.isNull()) {
            for (const OneTemplate::Ptr &package : found) {
                EXPECT_EQ(package->getSelCategoryName(), c.selCategory);
                EXPECT_EQ(package->getSelSubCategoryName(), c.selSubCategory);
            }
        }
    }
    // These are what the last case of the table left behind, in the spelling it used. A case added
    // after "project DVD" would change both values.
    EXPECT_EQ(t.categoryFilter(), QStringLiteral("sound and music"));
    EXPECT_EQ(t.projectFilter(), QStringLiteral("DVD"));
    // Of the two birthday packages only "NoDe" has the sub-category "Cake", so the match ignores
    // case on both levels.
    EXPECT_EQ(t.getTemplateTitles(birthday, QStringLiteral("cake")), QStringList{QStringLiteral("NoDe")});
    EXPECT_EQ(t.getTemplateByTitle(QStringLiteral("TOP"), birthday, QString())->getTitle(), QStringLiteral("Top"));
}

TEST_F(Library, ListsCategoriesAndSubCategories)
{
    // "Dance" is listed by both "Bg2" and "Clip" but must come out once. With true the background
    // categories are given instead, without their prefix.
    EXPECT_EQ(imagesLibrary->getAllCategories(false), QStringList{QStringLiteral("Dance")});
    EXPECT_EQ(imagesLibrary->getAllCategories(true),
              QStringList({QStringLiteral("Background"), QStringLiteral("Dark Layer")}));
    // ALL is put in front of the sorted names. The names come from every package of the category:
    // "Patterns" from "Bg2" and "Tints" from "Clip".
    EXPECT_EQ(imagesLibrary->getAllSubCategories(QStringLiteral("dance")),
              QStringList({QStringLiteral("ALL"), QStringLiteral("Patterns"), QStringLiteral("Tints")}));
    // A category no package has still offers ALL, so the answer is never an empty list.
    EXPECT_EQ(imagesLibrary->getAllSubCategories(QStringLiteral("Nothing")), QStringList{QStringLiteral("ALL")});
    // A library image's preview is made on demand, as the preview maker does.
    imagesLibrary->setCreatePreviewJob([](OneTemplate &package) { package.makePreviewImageFromDocPath(); });
    // Both names must match in one package. "Bg1" has "Tints" without "Dance" and "Bg2" has
    // "Dance" without "Tints", which leaves "Clip".
    const QList<TemplatesManager::PreviewEntry> previews =
        imagesLibrary->getPreviewImagesBySubCategory(QStringLiteral("Dance"), QStringLiteral("Tints"));
    ASSERT_EQ(previews.size(), 1);
    EXPECT_EQ(previews[0].path, installed(QStringLiteral("/Data/Images/Clip.qvximg")));
    EXPECT_EQ(previews[0].image->size(), QSizeF(40, 40));
}

// A package lists at most 1,000 categories (and sub-categories, and design
// items), the first ones; the names of all packages are gathered in a time
// that grows with their number, not its square.
TEST_F(Library, APackageListsAtMostAThousandCategoriesGatheredInLinearTime)
{
    const QString folder = TestSupport::makeTempDir();
    // Gives numbered names from `first` on: prefix "Name " with 2000 and 1000 gives "Name 2000" to
    // "Name 2999". Separate ranges for each package keep the names from repeating.
    const auto names = [](const QString &prefix, int first, int count) {
        QStringList list;
        for (int index = first; index < first + count; ++index)
            list.append(prefix + QString::number(index));
        return list;
    };
    makePackage(folder + QStringLiteral("/Many.qvxtmp"),
                {{QStringLiteral("docz"), kDocz},
                 {QStringLiteral("info.xml"),
                  xmlPlist(info(names(QStringLiteral("Category "), 0, 38000), names(QStringLiteral("Sub "), 0, 38000),
                                names(QStringLiteral("CD"), 0, 38000), QStringLiteral("Many")))}});
    // 40,000 names in all, none listed twice.
    for (int package = 0; package < 40; ++package)
        makePackage(folder + QStringLiteral("/Part%1.qvxtmp").arg(package),
                    {{QStringLiteral("docz"), kDocz},
                     {QStringLiteral("info.xml"), xmlPlist(info(names(QStringLiteral("Name "), package * 1000, 1000),
                                                                {}, {}, QStringLiteral("Part")))}});
    TemplatesManager &t = *templatesLibrary;
    // Taken before the reading, because the new folder is added to what the library already holds;
    // "Top" is still found further down.
    const qsizetype before = t.getAllCategories(false).size();
    t.readTemplates(folder);

    const OneTemplate::Ptr many = t.findByFileName(QStringLiteral("Many.qvxtmp"), false);
    ASSERT_TRUE(many);
    // The first thousand, compared by their ends (a failure prints less).
    const auto firstThousand = [](const std::optional<QStringList> &list, const QString &prefix) {
        // Size, first and last name together show that the list was cut at the end: "Category 0"
        // to "Category 999" out of 38,000. A missing list fails as well.
        return list && list->size() == 1000 && list->first() == prefix + QStringLiteral("0")
            && list->last() == prefix + QStringLiteral("999");
    };
    EXPECT_TRUE(firstThousand(many->categories(), QStringLiteral("Category ")));
    EXPECT_TRUE(firstThousand(many->subCategories(), QStringLiteral("Sub ")));
    EXPECT_TRUE(firstThousand(many->de(), QStringLiteral("CD")));
    // A short list is neither cut nor reordered by the limit.
    const OneTemplate::Ptr top = t.findByFileName(QStringLiteral("Top.qvxtmp"), false);
    ASSERT_TRUE(top);
    EXPECT_EQ(top->de(), QStringList({QStringLiteral("CDDisc"), QStringLiteral("CDCover")}));

    // Gathered against a set, not against every name gathered before: 41,000
    // names compared pairwise would hold this test for minutes.
    const QStringList all = t.getAllCategories(false);
    // "Many" adds 1000 of its 38,000 names and the other packages 40 times 1000, none of which the
    // library had before.
    EXPECT_EQ(all.size(), before + 1000 + 40000);
    // Each name once, all of them.
    EXPECT_EQ(QSet<QString>(all.cbegin(), all.cend()).size(), all.size());
    // One name from the end of each range: package 39 covers 39000 to 39999, and "Category 999" is
    // the last one "Many" may keep.
    EXPECT_TRUE(all.contains(QStringLiteral("Name 39999")) && all.contains(QStringLiteral("Category 999")));
}

TEST_F(Library, LooksPackagesUpByNameAndPath)
{
    const QString top = installed(QStringLiteral("/Data/Templates/Top.qvxtmp"));
    // A path to a file inside a package finds the package.
    EXPECT_EQ(templatesLibrary->findByFilePath(top + QStringLiteral("/docz"), false)->getTitle(), QStringLiteral("Top"));
    // This path begins with the same characters but leads into "Top.qvxtmpx", another folder.
    // Comparing the bare beginning of the text would take it for "Top", so the match has to end at
    // a separator.
    EXPECT_FALSE(templatesLibrary->findByFilePath(top + QStringLiteral("x/docz"), false));
    EXPECT_EQ(templatesLibrary->findByFilePathLastPart(QStringLiteral("B.fld/Nested.qvxtmp"), false)->getTitle(),
              QStringLiteral("Nested"));
    // The same name with true is not found here, where no filter has been run yet.
    EXPECT_FALSE(templatesLibrary->findByFileName(QStringLiteral("Top.qvxtmp"), true));
    // Searches the folders on disk, not a library's list, and goes down through nested groups.
    EXPECT_EQ(TemplatesManager::findByFileName2(installed(QStringLiteral("/Data/Templates")),
                                                QStringLiteral("Nested.qvxtmp")),
              installed(QStringLiteral("/Data/Templates/A.fld/B.fld/Nested.qvxtmp")));
    EXPECT_TRUE(TemplatesManager::findByFileName2(installed(QStringLiteral("/Data/Templates")), QString()).isNull());
}

TEST_F(Library, AdditionsGoToTheUsersFolderUnderUniqueNames)
{
    // Compared again at the end of the test, after every kind of addition has been made.
    const QStringList before = treeOf(resources.folder());
    const QString images = data + QStringLiteral("/Data/Images/Custom.fld");
    const QByteArray png = pngBytes({160, 40}, Qt::green);
    // The same bytes twice make two packages: a taken name gets a number and what is there is
    // never overwritten.
    EXPECT_TRUE(imagesLibrary->addTemplateCustom2(png, QStringLiteral("Background_Background"), true));
    EXPECT_TRUE(imagesLibrary->addTemplateCustom2(png, QStringLiteral("Background_Background"), true));
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("/image.qvximg/docz")));
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("/image(1).qvximg/docz")));
    // Only the file name carries the number; the title inside stays "image". The text is compared
    // whole, so an additional key would fail too.
    EXPECT_EQ(plistlibJson(images + QStringLiteral("/image(1).qvximg/info.xml")),
              QByteArray(R"({"Categories": ["Background_Background"], "SubCategories": ["CUSTOM"], )"
                         R"("Titles": {"English": "image"}, "Type": "image"})"));
    // The stored preview is smaller than the picture: 160 by 40 becomes 80 by 20, with the
    // proportions kept.
    EXPECT_EQ(opjDecoded(ImageCodec::readFileData(images + QStringLiteral("/image.qvximg/preview"))).size(),
              QSize(80, 20));

    // Files keep their names; a title from data never leaves the folder.
    const QString dropped = TestSupport::makeTempDir();
    writeFile(dropped + QStringLiteral("/sunset.png"), png);
    writeFile(dropped + QStringLiteral("/ocean.jpeg.png"), png);
    // Given a folder, the library adds each picture in it as a package of its own.
    EXPECT_TRUE(imagesLibrary->addTemplateCustom(QUrl::fromLocalFile(dropped), QStringLiteral("Dance"), true));
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("/sunset.qvximg")));
    // Only the last extension is taken off, so "ocean.jpeg.png" keeps its ".jpeg".
    EXPECT_TRUE(QFileInfo::exists(images + QStringLiteral("/ocean.jpeg.qvximg")));
    EXPECT_EQ(OneTemplate::initWithPath(images + QStringLiteral("/sunset.qvximg"))->getOriginalFileName(),
              QStringLiteral("sunset.png"));
    // An addition takes its title and categories from the saved template, so the data of the one
    // before is cleared first.
    imagesLibrary->clearSavedTmplData();
    imagesLibrary->savedTmpl()->addCategoryName(QStringLiteral("Dance"));
    imagesLibrary->savedTmpl()->addTitle(QStringLiteral("../../../escape\x01"));
    imagesLibrary->setSavedFolder(QStringLiteral("../Up"));
    EXPECT_TRUE(imagesLibrary->addTemplate(false, png, QByteArray()));
    // Neither the title nor the group folder can lead out of the custom folder: the slashes are
    // gone, no name starts with a dot, and the control character at the end is dropped.
    EXPECT_EQ(imagesLibrary->savedTmpl()->filePath(), images + QStringLiteral("/_Up.fld/_._._escape.qvximg"));
    imagesLibrary->setSavedFolder(QString());

    // Templates without a title.
    TemplatesManager &t = *templatesLibrary;
    t.clearSavedTmplData();
    t.savedTmpl()->addCategoryName(QStringLiteral("My Cover Design"));
    t.savedTmpl()->addTitle(QStringLiteral(""));
    const QString user = data + QStringLiteral("/Data/Templates/Custom.fld");
    // Two additions from the same saved data: the file names fall back on "template_", and the
    // second one is numbered.
    EXPECT_TRUE(t.addTemplate(false, QByteArray("data"), QByteArray()));
    EXPECT_TRUE(t.addTemplate(false, QByteArray("data"), QByteArray()));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/template_.qvxtmp/docz")));
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/template_(1).qvxtmp/docz")));
    // The fallback is for the file name only; the title of the saved template is not changed by
    // it.
    EXPECT_EQ(t.savedTmpl()->getTitle(), QStringLiteral(""));
    EXPECT_EQ(OneTemplate::initWithPath(user + QStringLiteral("/template_.qvxtmp"))->getDocData(), QByteArray("data"));
    // Read again from disk, to show that a package made under the fallback name counts as a valid
    // template.
    t.readTemplates();
    EXPECT_TRUE(t.findByFileName(QStringLiteral("template_(1).qvxtmp"), false));

    // Nothing of it went into the installed library.
    EXPECT_EQ(treeOf(resources.folder()), before);
}

TEST_F(Library, AChoiceThatMustBeShownNeedsTheCategorySheet)
{
    TemplatesManager &t = *templatesLibrary;
    t.clearSavedTmplData(); // no categories: the sheet must be shown
    const QString user = data + QStringLiteral("/Data/Templates/Custom.fld");
    const QStringList before = treeOf(user);
    // No sheet has been set yet, so nobody can supply the missing category. The addition is
    // refused before anything is written, as the unchanged listing shows.
    EXPECT_FALSE(t.addTemplate(false, QByteArray("data"), QByteArray()));
    EXPECT_EQ(treeOf(user), before);
    // Stands in for the dialogue. It fills in the package before it is stored, so the title given
    // here also becomes the file name, and returning 1 accepts the choice.
    OneTemplate::setCategorySheet([](OneTemplate &package, QWidget *, bool, const QString &, const QString &catKey,
                                     const QString &) {
        EXPECT_EQ(catKey, QStringLiteral("TemplateCategories"));
        package.addCategoryName(QStringLiteral("Birthday"));
        package.addTitle(QStringLiteral("Chosen"));
        return 1;
    });
    EXPECT_TRUE(t.addTemplate(true, QByteArray("data"), QByteArray()));
    // The sheet is static and would serve later tests as well, so it is taken away at once. The
    // check above it is not a fatal one, so this line is reached even if the addition fails.
    OneTemplate::setCategorySheet(nullptr);
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/Chosen.qvxtmp/info.xml")));
}

TEST_F(Library, OnlyPackagesInsideTheUsersFolderAreRemoved)
{
    TemplatesManager &t = *templatesLibrary;
    const OneTemplate::Ptr top = t.findByFileName(QStringLiteral("Top.qvxtmp"), false);
    // Every refused removal below has to leave this listing as it is, so the files are checked and
    // not only the answers.
    const QStringList installedBefore = treeOf(resources.folder());
    EXPECT_FALSE(t.removeTemplate(top));
    // A link in the user's folder to a built-in package is not followed.
    const QString link = data + QStringLiteral("/Data/Templates/Custom.fld/Link.qvxtmp");
    // The link itself lies in the user's folder while its target does not. Judging by the path
    // alone would allow the removal, so the place it leads to has to count.
    ASSERT_TRUE(QFile::link(top->filePath(), link));
    EXPECT_FALSE(t.removeTemplate(OneTemplate::initWithPath(link)));
    // Nor a path that climbs out of it.
    EXPECT_FALSE(t.removeTemplate(OneTemplate::initWithPath(
        data + QStringLiteral("/Data/Templates/Custom.fld/../../../../") +
        QDir(data).relativeFilePath(top->filePath()))));
    EXPECT_EQ(treeOf(resources.folder()), installedBefore);
    EXPECT_TRUE(t.findByFileName(QStringLiteral("Top.qvxtmp"), false));

    const OneTemplate::Ptr mine = t.findByFileName(QStringLiteral("Mine.qvxtmp"), false);
    // Run for its effect: it puts "Mine" into the filtered list, so that the check for an empty
    // list below shows the removal clearing it there too.
    t.filteredByCategory(QStringLiteral("My Cover Design"));
    EXPECT_TRUE(t.removeTemplate(mine));
    // The shared pointer keeps the object alive after the library has dropped it, so its path can
    // still be asked for.
    EXPECT_FALSE(QFileInfo::exists(mine->filePath()));
    // It lies in the trash, whole, for the user to bring back.
    const QString trashed = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                            QStringLiteral("/Trash/files/Mine.qvxtmp");
    EXPECT_TRUE(QFileInfo(trashed).isDir());
    EXPECT_FALSE(t.mainList().contains(mine));
    EXPECT_TRUE(t.filteredList().isEmpty());
    EXPECT_FALSE(t.removeTemplate(nullptr));
    // A new reading finds what is on disk, so a package taken only out of the list in memory would
    // come back here.
    t.readTemplates();
    EXPECT_FALSE(t.findByFileName(QStringLiteral("Mine.qvxtmp"), false));
}

TEST_F(Library, APackageWhoseNameIsNotUtf8IsNamedInTheLog)
{
    const QString folder = TestSupport::makeTempDir();
    // The byte E9 would open a sequence of three bytes in UTF-8, but a full stop follows it, so
    // the name cannot be decoded.
    const QByteArray bad = QFile::encodeName(folder) + "/Caf\xe9.qvxtmp";
    // Made with the system call, as a QString path could not carry the stray byte unchanged.
    ASSERT_EQ(::mkdir(bad.constData(), 0700), 0);
    ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/Good.qvxtmp")));
    // Both packages get the same content, so the name is the only thing that sets them apart.
    for (const QByteArray &package : {bad, QFile::encodeName(folder) + "/Good.qvxtmp"}) {
        const int fd = ::open((package + "/doc").constData(), O_CREAT | O_WRONLY | O_CLOEXEC, 0600);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::write(fd, "data", 4), 4);
        ::close(fd);
    }
    // Begins after the packages are made and before the reading, so the message looked for falls
    // within its life.
    const LogCapture log;
    TemplatesManager &t = *templatesLibrary;
    t.readTemplates(folder);
    // The bad name is reported and passed over; it must not end the reading of the folder for the
    // packages beside it.
    EXPECT_TRUE(t.findByFileName(QStringLiteral("Good.qvxtmp"), false));
    EXPECT_TRUE(log.contains(QStringLiteral("is not valid UTF-8")));
}

TEST_F(Library, AnAdditionIntoAReadOnlyUserFolderAnswersNoAndLeavesNoHalfPackage)
{
    const QString images = data + QStringLiteral("/Data/Images/Custom.fld");
    // The folder has to exist beforehand, or there would be nothing to take the write rights from.
    ASSERT_TRUE(QDir().mkpath(images));
    const QByteArray png = pngBytes({20, 20}, Qt::green);
    bool skipped = false;
    // The whole addition runs while the folder is read-only. The superuser may write regardless of
    // the folder's mode, so those rights have to be given up too, and `skipped` tells when that
    // was not possible.
    const bool added = TestSupport::withoutWriteRights(
        images, [&] { return imagesLibrary->addTemplateCustom2(png, QStringLiteral("Dance"), true); }, &skipped);
    // Checked before the result, which means nothing if the rights were never taken away.
    if (skipped)
        GTEST_SKIP() << "could not give up the superuser's rights";
    EXPECT_FALSE(added);
    // The listing includes folders and hidden files, so not even an empty package folder or a
    // temporary file may be left.
    EXPECT_EQ(treeOf(images), QStringList());
}

} // namespace
