/*
 * Tests how the template library behaves while its packages are still being read in the
 * background. The fixture writes a large set of built-in templates and one user template, then
 * each test creates its own manager and acts before the scan can end. Questions about the whole
 * library must wait for the last package, while the filtered list answers with what has arrived
 * and grows through notices from the event loop. Saving during the scan must still avoid file
 * names that are already taken.
 */
#include "Compression.h"
#include "LibraryFixture.h"
#include "TemplatesManager.h"

#include <QDir>
#include <QFileInfo>
#include <QObject>

#include <algorithm>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// Large enough that a scan is still running when a test asks its first question; the isScanning
// assertions depend on that. It gives 15 group folders, G00 to G14, of 100 packages each.
constexpr int kScanned = 1500;
const QString kLastCategory = QStringLiteral("Only Last");

// A template library read on a thread of its own: 1,500 built-in templates
// in group folders, read in name order, whose titles run the other way, and
// the user's folder, read last, whose one template alone has the category
// "Only Last".
class LibraryScan : public ::testing::Test {
protected:
    // Everything must be on disk before a test creates a manager, because creating it starts the
    // scan. The resources member is constructed earlier, so its folder is already in use here.
    void SetUp() override
    {
        data = freshDataFolder();
        const QByteArray docz = Compression::gzipDeflate("template data");
        const QString templates = resources.folder() + QStringLiteral("/Data/Templates");
        // For i = 1234 this writes G12.fld/T1234.qvxtmp with the title "Title 0266". The zero
        // padding makes text order equal number order, which the title checks rely on.
        for (int i = 0; i < kScanned; ++i)
            makePackage(templates + QStringLiteral("/G%1.fld/T%2.qvxtmp").arg(i / 100, 2, 10, QLatin1Char('0')).arg(i, 4, 10, QLatin1Char('0')),
                        {{QStringLiteral("docz"), docz},
                         {QStringLiteral("info.xml"),
                          xmlPlist(info({QStringLiteral("Birthday")}, {}, {QStringLiteral("CDDisc")},
                                        QStringLiteral("Title %1").arg(kScanned - i, 4, 10, QLatin1Char('0'))))}});
        makePackage(data + QStringLiteral("/Data/Templates/Custom.fld/Last.qvxtmp"),
                    {{QStringLiteral("docz"), docz},
                     {QStringLiteral("info.xml"),
                      xmlPlist(info({kLastCategory}, {}, {QStringLiteral("CDDisc")}, QStringLiteral("Last one")))}});
        // Links the project type CD to the CDDisc element that every package here names, so
        // filtering by CD can return all 1,501 packages.
        writeFile(resources.folder() + QStringLiteral("/formattypes.xml"),
                  xmlPlist({{QStringLiteral("FormatTypes"),
                             PlistArray{PlistDictionary{{QStringLiteral("type"), QStringLiteral("CD")},
                                                        {QStringLiteral("designElements"),
                                                         PlistArray{QStringLiteral("CDDisc")}}}}}}));
    }

    PrivateResources resources;
    QString data;
};

// Each answer depends on the package read last, or on the full count, so one given early would be
// wrong.
TEST_F(LibraryScan, EveryQuestionAboutTheWholeLibraryWaitsForTheScan)
{
    struct Case {
        const char *what;
        std::function<bool(TemplatesManager &)> answer;
    };
    const Case cases[] = {
        {"a document's template by file name",
         [](TemplatesManager &t) { return t.findByFileName(QStringLiteral("Last.qvxtmp"), false) != nullptr; }},
        {"a layout by title",
         [](TemplatesManager &t) {
             return t.getTemplateByTitle(QStringLiteral("last one"), kLastCategory, QString()) != nullptr;
         }},
        {"the category list", [](TemplatesManager &t) { return t.getAllCategories(false).contains(kLastCategory); }},
        {"the whole list", [](TemplatesManager &t) { return t.mainList().size() == kScanned + 1; }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh manager for each case, since the first answer ends the scan and would leave the
        // later cases nothing to wait for.
        const TemplatesManager::Ptr library = TemplatesManager::initWithTmpl(true);
        ASSERT_TRUE(library->isScanning());
        EXPECT_TRUE(c.answer(*library));
        // The scan being over right after the answer shows that the call itself waited, as no
        // events are processed in between.
        EXPECT_FALSE(library->isScanning());
    }
}

TEST_F(LibraryScan, PackagesComeInSlicesInTitleOrderAndTheEndIsTold)
{
    const TemplatesManager::Ptr library = TemplatesManager::initWithTmpl(true);
    const auto soFar = [&] { return library->filteredByProjectSoFar(QString(), QStringLiteral("CD")); };
    const auto ordered = [](const TemplatesManager::Packages &packages) {
        // Only neighbours are compared, and equal titles pass; a list of none or one counts as
        // ordered.
        for (qsizetype i = 1; i < packages.size(); ++i)
            if (packages.at(i - 1)->getTitle() > packages.at(i)->getTitle())
                return false;
        return true;
    };
    QObject context;
    QList<qsizetype> sizes;
    bool finished = false;
    // Every notice checks the list as it stands at that moment. Reading order is the reverse of
    // title order, so slices that were merely appended would fail the order check.
    library->observeScan(&context, [&](bool done) {
        const TemplatesManager::Packages listed = soFar();
        EXPECT_TRUE(ordered(listed));
        EXPECT_EQ(library->isScanning(), !done);
        sizes.append(listed.size());
        finished = done;
    });
    // The Step 1 filter answers at once with what is listed so far.
    EXPECT_LT(soFar().size(), kScanned + 1);
    // The notices arrive through the event loop, so it has to run here; mainList is called only
    // afterwards because it would wait for the scan and hide the slices.
    ASSERT_TRUE(processEventsUntil([&] { return finished; }, 60));
    EXPECT_GE(sizes.size(), 3) << "a notice for each slice, and one at the end";
    EXPECT_LT(sizes.first(), kScanned + 1);
    EXPECT_EQ(sizes.last(), kScanned + 1);
    // The list may stay the same size between notices but must never shrink.
    EXPECT_TRUE(std::is_sorted(sizes.begin(), sizes.end()));
    const TemplatesManager::Packages all = library->mainList();
    EXPECT_TRUE(ordered(all));
    // "Last one" sorts before every "Title", though it is read last, and "Title 1500" belongs to
    // T0000, the first one read.
    EXPECT_EQ(all.first()->getTitle(), QStringLiteral("Last one"));
    EXPECT_EQ(all.last()->getTitle(), QStringLiteral("Title 1500"));
}

// The clash is over file names, not titles: Last.qvxtmp is titled "Last one" and T1499.qvxtmp is
// titled "Title 0001", yet both names count as taken.
TEST_F(LibraryScan, SavingATemplateDuringTheScanGivesItANameNoPackageHas)
{
    // The scan reaches the user's folder last; a template of the same
    // title is saved before.
    const TemplatesManager::Ptr library = TemplatesManager::initWithTmpl(true);
    ASSERT_TRUE(library->isScanning());
    library->clearSavedTmplData();
    library->savedTmpl()->addTitle(QStringLiteral("Last"));
    EXPECT_TRUE(library->addTemplateCustom2("data", kLastCategory, false));
    EXPECT_EQ(QFileInfo(library->savedTmpl()->filePath()).fileName(), QStringLiteral("Last(1).qvxtmp"));
    // Clears the first template's data so that the second save starts from its own title. This
    // name is taken by a built-in package in G14.fld, not by one in the user's folder.
    library->clearSavedTmplData();
    library->savedTmpl()->addTitle(QStringLiteral("T1499"));
    EXPECT_TRUE(library->addTemplateCustom2("data", kLastCategory, false));
    EXPECT_EQ(QFileInfo(library->savedTmpl()->filePath()).fileName(), QStringLiteral("T1499(1).qvxtmp"));
}

} // namespace
