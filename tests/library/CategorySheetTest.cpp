/*
 * Drives the category sheet as a user would and checks what reaches the package, the category
 * lists and the folders on disk. A modal sheet blocks its caller, so the steps are queued on a
 * timer first and run inside the sheet's own event loop; other tests work on a sheet that is never
 * shown and call its buttons directly. The fixture connects OneTemplate to the real sheet and
 * clears the choice remembered from earlier sheets, since both outlive a single test. The last
 * test draws the sheet in both palettes and keeps the pictures.
 */
#include "CategoriesModalDialog.h"

#include "LibraryFixture.h"
#include "OneTemplate.h"
#include "TemplatesManager.h"
#include "TestSupport.h"
#include "XMLUtils.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// The sheet on screen, wherever it was made.
CategoriesModalDialog *shownSheet()
{
    // Visibility matters: a sheet that was made but not shown, or is already closed, may also be
    // among the top-level widgets.
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (auto *sheet = qobject_cast<CategoriesModalDialog *>(widget); sheet && sheet->isVisible())
            return sheet;
    return nullptr;
}

// Runs what the user does once the sheet is up, then whatever it was
// started with; a sheet the steps leave open is cancelled, failing the test.
int whileShown(const std::function<int()> &show, const std::function<void(CategoriesModalDialog &)> &steps)
{
    // Queued before show() is called, because show() returns only when the sheet closes. The timer
    // fires once the sheet's event loop runs, and by then the sheet can be found.
    QTimer::singleShot(0, [steps] {
        CategoriesModalDialog *sheet = shownSheet();
        if (!sheet) {
            ADD_FAILURE() << "no sheet shown";
            return;
        }
        steps(*sheet);
        if (sheet->isVisible()) {
            ADD_FAILURE() << "the sheet stayed open";
            // An open sheet would keep show() from returning, and the test would hang instead of
            // failing.
            sheet->closeDialog(CategoriesModalDialog::kCancel);
        }
    });
    // Passes on the sheet's answer, 1 after OK and 0 after Cancel in the tests below.
    return show();
}

// The name may be found in any column, but the check box is in column 0 of its row. The assertion
// leaves only this helper, so after a failure the caller's steps still go on.
void tick(QTableWidget *table, const QString &name)
{
    const QList<QTableWidgetItem *> found = table->findItems(name, Qt::MatchExactly);
    ASSERT_FALSE(found.isEmpty()) << name.toStdString();
    table->item(found.first()->row(), 0)->setCheckState(Qt::Checked);
}

// Sends a mouse click to the button widget, unlike pressButton, which the tests call on sheets
// that are not shown.
void click(CategoriesModalDialog &sheet, int tag)
{
    QTest::mouseClick(sheet.button(tag), Qt::LeftButton);
}

// Members are built before SetUp runs, so the private resources are in place when the folder is
// made and the managers are created.
class CategorySheet : public ::testing::Test {
protected:
    void SetUp() override
    {
        data = freshDataFolder();
        // The last confirmed ticks are kept from one sheet to the next, so without this a test
        // would start with the ticks of the one before.
        CategoriesModalDialog::resetRememberedForTesting();
        // OneTemplate asks for categories through this hook, which is shared by all templates;
        // TearDown clears it for the tests that follow.
        OneTemplate::setCategorySheet(&CategoriesModalDialog::showForPackage);
        // Gives the library one group folder of its own, to tell apart from the folders the user
        // makes.
        ASSERT_TRUE(QDir().mkpath(resources.folder() + QStringLiteral("/Data/Templates/Basic.fld")));
        templates = TemplatesManager::initWithTmpl();
        images = TemplatesManager::initWithImage();
    }
    void TearDown() override { OneTemplate::setCategorySheet(nullptr); }

    PrivateResources resources{programResources({QStringLiteral("categories.xml")})};
    QString data;
    TemplatesManager::Ptr templates;
    TemplatesManager::Ptr images;
};

TEST_F(CategorySheet, CancelChangesNothingAndOkWaitsForACategory)
{
    OneTemplate &scratch = *images->savedTmpl();
    // The reference taken above stays in use after this, so the clearing has to empty the same
    // object and not replace it.
    images->clearSavedTmplData();
    const int cancelled = whileShown([&] { return scratch.showDlgCategories(nullptr, false, QStringLiteral("Sea")); },
                                     [](CategoriesModalDialog &sheet) {
                                         EXPECT_EQ(sheet.tField()->text(), QStringLiteral("Sea"));
                                         tick(sheet.tableCategory(), QStringLiteral("Dance"));
                                         click(sheet, CategoriesModalDialog::kCancel);
                                     });
    // After Cancel the package has no category list at all, even though Dance was ticked and a
    // title was filled in.
    EXPECT_EQ(cancelled, 0);
    EXPECT_FALSE(scratch.categories());
    EXPECT_TRUE(images->savedFolder().isEmpty());

    const int confirmed = whileShown([&] { return scratch.showDlgCategories(nullptr, false); },
                                     [](CategoriesModalDialog &sheet) {
                                         // OK with nothing ticked must leave the sheet open; the
                                         // same click succeeds once Dance is ticked.
                                         click(sheet, CategoriesModalDialog::kOK);
                                         EXPECT_TRUE(sheet.isVisible()) << "nothing ticked: the sheet stays";
                                         tick(sheet.tableCategory(), QStringLiteral("Dance"));
                                         tick(sheet.tableSubCategory(), QStringLiteral("Tints"));
                                         QTest::keyClicks(sheet.tField(), QStringLiteral("Waves"));
                                         click(sheet, CategoriesModalDialog::kOK);
                                     });
    EXPECT_EQ(confirmed, 1);
    EXPECT_EQ(scratch.categories(), QStringList{QStringLiteral("Dance")});
    EXPECT_EQ(scratch.subCategories(), QStringList{QStringLiteral("Tints")});
    // The exact title shows that Sea, offered in the cancelled sheet, was not carried into this
    // one.
    EXPECT_EQ(scratch.getTitle(), QStringLiteral("Waves"));
}

TEST_F(CategorySheet, ASecondSheetTicksTheLastChoiceAndThePackagesOwnCategories)
{
    // An empty second key makes a sheet with a single table, so the sub-category table is null
    // below.
    const auto first = CategoriesModalDialog::initWithKey(QStringLiteral("TemplateCategories"), QString());
    ASSERT_TRUE(first);
    EXPECT_EQ(first->categoryNames().last(), QStringLiteral("Layout"));
    EXPECT_EQ(first->categoryOnOff().count(QStringLiteral("1")), 0);
    EXPECT_FALSE(first->tableSubCategory());
    // Confirming this sheet is what makes Wedding the remembered choice for the next one.
    EXPECT_EQ(whileShown([&] { return first->showDialogForWindow(nullptr); },
                         [](CategoriesModalDialog &sheet) {
                             tick(sheet.tableCategory(), QStringLiteral("Wedding"));
                             click(sheet, CategoriesModalDialog::kOK);
                         }),
              1);

    OneTemplate &scratch = *templates->savedTmpl();
    templates->clearSavedTmplData();
    // Set after the clearing, which would otherwise remove it, and before the sheet opens, which
    // reads it.
    scratch.addCategoryName(QStringLiteral("Sports"));
    QStringList ticked;
    whileShown([&] { return scratch.showDlgCategories(nullptr, true); },
               [&ticked](CategoriesModalDialog &sheet) {
                   // The two lists run in parallel: entry i of categoryOnOff is "1" when name i is
                   // ticked and "0" when it is not. The names are therefore gathered in the order
                   // of the table, not of the ticking.
                   for (qsizetype i = 0; i < sheet.categoryNames().size(); ++i)
                       if (sheet.categoryOnOff().at(i) == QStringLiteral("1"))
                           ticked.append(sheet.categoryNames().at(i));
                   click(sheet, CategoriesModalDialog::kCancel);
               });
    EXPECT_EQ(ticked, (QStringList{QStringLiteral("Wedding"), QStringLiteral("Sports")}));
    // Wedding was ticked only in the sheet, so Cancel leaves the package with Sports alone.
    EXPECT_EQ(scratch.categories(), QStringList{QStringLiteral("Sports")});
}

TEST_F(CategorySheet, ANewFolderIsMadeSafelyInTheUsersFolderAndChosen)
{
    const QString user = data + QStringLiteral("/Data/Templates/Custom.fld");
    struct Case {
        const char *typed;
        const char *folder;
    };
    // A typed ".fld" is not doubled, so Garden.fld becomes the folder Garden.fld shown as Garden.
    // In "../Up/.." the dots are gone and each slash is an underscore, which leaves the single
    // name _Up_ inside the user's folder instead of a path leading out of it.
    const Case cases[] = {{"Party", "Party"}, {"Garden.fld", "Garden"}, {"../Up/..", "_Up_"}};
    for (const Case &c : cases) {
        const auto sheet = CategoriesModalDialog::initWithKey(QStringLiteral("TemplateCategories"), QString());
        sheet->setScanPath(resources.folder() + QStringLiteral("/Data/Templates"));
        sheet->setUserFolder(user);
        // Fills the popup from the two paths set just before, so it has to come after them.
        sheet->updateFolderPopup();
        sheet->tFolderField()->setText(QString::fromUtf8(c.typed));
        sheet->pressButton(CategoriesModalDialog::kAddFolder);
        const QString folder = QString::fromUtf8(c.folder);
        EXPECT_TRUE(QFileInfo(user + QLatin1Char('/') + folder + QStringLiteral(".fld")).isDir()) << c.typed;
        EXPECT_EQ(sheet->tFolderPopup()->currentText(), folder) << c.typed;
        // The first entry is empty and stands for no folder.
        EXPECT_EQ(sheet->tFolderPopup()->itemText(0), QString()) << c.typed;
        EXPECT_NE(sheet->tFolderPopup()->findText(QStringLiteral("Basic")), -1) << "the library's own folders";
    }
    // The three new folders went to the user's side, and the library still holds just the one made
    // in SetUp.
    EXPECT_EQ(QDir(resources.folder() + QStringLiteral("/Data/Templates")).entryList(QDir::Dirs | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("Basic.fld")});

    // A package added through the sheet lands in the chosen folder and is listed.
    templates->clearSavedTmplData();
    // Counts the sheets seen. If none came up the steps would be skipped silently, and the count
    // of 0 would show it.
    int shown = 0;
    QTimer::singleShot(0, [&shown] {
        if (CategoriesModalDialog *sheet = shownSheet()) {
            ++shown;
            EXPECT_NE(sheet->tFolderPopup()->findText(QStringLiteral("Party")), -1);
            sheet->tFolderPopup()->setCurrentText(QStringLiteral("Party"));
            tick(sheet->tableCategory(), QStringLiteral("Birthday"));
            QTest::keyClicks(sheet->tField(), QStringLiteral("Cake"));
            click(*sheet, CategoriesModalDialog::kOK);
        }
    });
    // Opens the sheet itself and waits for it, so the steps above run during this call.
    EXPECT_TRUE(templates->addTemplate(false, QByteArray("document"), QByteArray()));
    EXPECT_EQ(shown, 1);
    // The chosen folder gives Party.fld and the typed title Cake.qvxtmp, with the document inside
    // as docz.
    EXPECT_TRUE(QFileInfo::exists(user + QStringLiteral("/Party.fld/Cake.qvxtmp/docz")));
    templates->readTemplates();
    EXPECT_TRUE(templates->findByFileName(QStringLiteral("Cake.qvxtmp"), false));

    // The maintenance commands write the library in place, except into a
    // group folder the user made.
    templates->setWritesInPlace(true);
    templates->setSavedFolder(QStringLiteral("Party"));
    // Party exists in the user's folder, so the path stays there even when writing in place; Basic
    // exists only in the library and resolves there.
    EXPECT_EQ(templates->getTemplatePath(QStringLiteral("Pie")), user + QStringLiteral("/Party.fld/Pie.qvxtmp"));
    templates->setSavedFolder(QStringLiteral("Basic"));
    EXPECT_EQ(templates->getTemplatePath(QStringLiteral("Pie")),
              resources.folder() + QStringLiteral("/Data/Templates/Basic.fld/Pie.qvxtmp"));
    templates->setWritesInPlace(false);
}

TEST_F(CategorySheet, NamesAddedInTheSheetGoUnderItsOwnKeys)
{
    const auto sheet = CategoriesModalDialog::initWithKey(QStringLiteral("TemplateCategories"), QString());
    sheet->tCategoryField()->setText(QStringLiteral("Anniversary"));
    sheet->pressButton(CategoriesModalDialog::kAddCategory);
    // A new name goes to the end of the table, unticked, with its on/off entry added along with it
    // so that the two lists keep the same length.
    EXPECT_EQ(sheet->categoryNames().last(), QStringLiteral("Anniversary"));
    EXPECT_EQ(sheet->categoryOnOff().last(), QStringLiteral("0"));
    EXPECT_EQ(sheet->tableCategory()->rowCount(), sheet->categoryNames().size());
    EXPECT_TRUE(XMLUtils::readList(QStringLiteral("TemplateCategories"))->contains(QStringLiteral("Anniversary")));
    // Guards against the name being stored under a fixed key instead of the one the sheet was made
    // with.
    EXPECT_FALSE(XMLUtils::readList(QStringLiteral("ImageCategories"))->contains(QStringLiteral("Anniversary")));

    const auto imageSheet = CategoriesModalDialog::initWithKey(QStringLiteral("ImageCategories"),
                                                               QStringLiteral("BundleCategories"));
    imageSheet->tSubCategoryField()->setText(QStringLiteral("Stripes"));
    imageSheet->pressButton(CategoriesModalDialog::kAddSubCategory);
    EXPECT_TRUE(XMLUtils::readList(QStringLiteral("BundleCategories"))->contains(QStringLiteral("Stripes")));
    EXPECT_EQ(imageSheet->subCategoryNames()->last(), QStringLiteral("Stripes"));
    // A key without a list gives no sheet, so callers must check the result before using it.
    EXPECT_FALSE(CategoriesModalDialog::initWithKey(QStringLiteral("NoSuchList"), QString()));
}

// The sheet as the user sees it, in the light and the dark palette.
TEST_F(CategorySheet, Pictures)
{
    // The palette belongs to the whole application and is put back at the end, or later tests
    // would run in the dark one.
    const QPalette original = QApplication::palette();
    for (bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : original);
        for (const bool withSubCategories : {true, false}) {
            const auto sheet = withSubCategories
                                 ? CategoriesModalDialog::initWithKey(QStringLiteral("ImageCategories"),
                                                                      QStringLiteral("BundleCategories"))
                                 : CategoriesModalDialog::initWithKey(QStringLiteral("TemplateCategories"), QString());
            sheet->setScanPath(resources.folder() + QStringLiteral("/Data/Templates"));
            sheet->setFolderName(QStringLiteral("Basic"));
            sheet->updateFolderPopup();
            sheet->tField()->setText(QStringLiteral("Disco Ball"));
            sheet->tickCategories({QStringLiteral("Dance"), QStringLiteral("Party"), QStringLiteral("Wedding")});
            // Also called on the sheet made without sub-categories, which has no table to tick.
            sheet->tickSubCategories({QStringLiteral("Gradients")});
            const QImage picture = sheet->grab().toImage();
            // The whole sheet has to fit on a screen of 1366 by 768 pixels.
            EXPECT_LE(picture.width(), 1366);
            EXPECT_LE(picture.height(), 768);
            // Samples the background near the lower left corner, in the third row from the bottom:
            // y is 497 in a picture 500 pixels high. Lightness runs from 0 to 255, so below 128
            // counts as dark and must agree with the palette set.
            EXPECT_EQ(picture.pixelColor(2, picture.height() - 3).lightness() < 128, dark);
            // Gives each of the four combinations its own file, for example
            // category-sheet-images-dark.png.
            const QString name = QStringLiteral("category-sheet-%1-%2.png")
                                     .arg(withSubCategories ? QStringLiteral("images") : QStringLiteral("templates"),
                                          dark ? QStringLiteral("dark") : QStringLiteral("light"));
            EXPECT_TRUE(TestSupport::keepPicture(picture, name));
        }
    }
    QApplication::setPalette(original);
}

} // namespace
