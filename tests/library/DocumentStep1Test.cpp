/*
 * Fills Step 1 of a document from template packages written to disk and checks which template is
 * chosen, what the cards and the preview strip show, and when leaving the step asks a question.
 * Packages are written first, then the library is installed, or told to read again, and a document
 * gets its format and category through its stored names. updateStep1 fills the views in the
 * background, so results are read after an event loop has seen the preview pass end. The library
 * and the prompts are shared by the whole process, so a test has to take them down before another
 * sets up its own.
 */
#include "DocElement.h"
#include "Document.h"
#include "DocumentController.h"
#include "DocumentPrompts.h"
#include "BaseFrame.h"
#include "DesignItem.h"
#include "FormatType.h"
#include "LayerItem.h"
#include "MyBezierPath.h"
#include "MyOpenGLView.h"
#include "PanelServices.h"
#include "GlobalFun.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "LibraryServices.h"
#include "MyWindow.h"
#include "PlistSerialization.h"
#include "PreviewPictures.h"
#include "Step1TemplateItemView.h"
#include "Step1TemplateListView.h"
#include "TemplatesManager.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QRegularExpression>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

const QString kMine = QStringLiteral("My Cover Design");

// The user's own CD templates of the titles, each a disc of its own colour,
// in a library installed for the test; a new document of the CD format and
// that category in a window of 1300 x 800.
class DocumentStep1 : public ::testing::Test {
protected:
    // With inBackground the library reads its folders as the program does.
    void makeLibrary(const QStringList &titles, bool inBackground = false)
    {
        // Packages are named by their place in the list, so the first title is P0.qvxtmp and the
        // second P1.qvxtmp. Tests rely on these names when they compare the document's
        // kTemplateName with the card that was picked.
        const QString user = freshDataFolder() + QStringLiteral("/Data/Templates/Custom.fld");
        QByteArray docs[3];
        // Three documents are built once and shared out by i % 3, so 1200 titles cost 1200 small
        // packages but only three runs of templateData. Title 4, for example, gets docs[1], the
        // green disc.
        for (int i = 0; i < 3; ++i)
            docs[i] = templateData({{QStringLiteral("CDDisc"), colours[i]}});
        for (int i = 0; i < titles.size(); ++i)
            makePackage(user + QStringLiteral("/P%1.qvxtmp").arg(i),
                        {{QStringLiteral("doc"), docs[i % 3]},
                         {QStringLiteral("info.xml"),
                          xmlPlist(info({kMine}, {}, {QStringLiteral("CDDisc")}, titles.at(i)))}});
        // The packages must be on disk by now. One written after this call needs readTemplates
        // before it can be counted on, as the strip test below does it.
        LibraryFactory::install(inBackground);
        asked = 0;
        DocumentPrompts::current().choice = [this](QWidget *, const QString &, const QString &, const QString &) {
            ++asked;
            return answer;
        };
    }
    // Tests that loop over cases call this by hand after each one, and the framework calls it
    // again when the body ends. Both steps therefore have to bear being run twice in a row.
    void TearDown() override
    {
        DocumentPrompts::reset();
        LibraryFactory::uninstall();
    }
    // With initialised set, the document stands for one that already holds a design, and leaving
    // Step 1 may then ask a question. Without it the document counts as new, and a pick is opened
    // without asking.
    Document *newDocument(bool initialised)
    {
        Document *document = controller.newDocument();
        DocElement *content = document->curDocElement();
        if (initialised)
            content->initDocElement(QString());
        // Both format names start out equal, which means no format change is pending. Tests make
        // one by setting kProjectNameInited alone to "DVD".
        content->setDocName(DocElement::kProjectName, QStringLiteral("CD"));
        content->setDocName(DocElement::kProjectNameInited, QStringLiteral("CD"));
        content->setDocName(DocElement::kCategoryName, kMine);
        MyWindow *window = document->documentWindow();
        // The window's own minimum size could otherwise keep it larger than the size asked for
        // next.
        window->setMinimumSize(0, 0);
        window->resize(1300, 800);
        // Cards are laid out only in a chooser that has its size.
        window->show();
        QApplication::processEvents();
        return document;
    }
    static Step1TemplateListView *cards(Document *document)
    {
        return dynamic_cast<Step1TemplateListView *>(document->templateListView());
    }
    // Fills Step 1 and waits until the template to show is chosen and the
    // strip shows its previews.
    static void fillStep1(Document *document)
    {
        // A failed ASSERT in this helper returns from the helper alone and not from the test that
        // called it, so callers still check what they need themselves.
        Step1TemplateListView *list = cards(document);
        ASSERT_TRUE(list);
        auto *strip = dynamic_cast<MyOpenGLView *>(document->templatePreView());
        ASSERT_TRUE(strip);
        bool finished = false;
        // The connection is made before updateStep1, so a pass that ends during that call is
        // noticed too.
        const QMetaObject::Connection done =
            QObject::connect(list, &Step1TemplateListView::previewPassFinished, [&] { finished = true; });
        document->updateStep1();
        // The end of the pass is not enough, as the strip may still wait for pictures. EXPECT
        // rather than ASSERT lets a timeout go on to the disconnect below.
        EXPECT_TRUE(processEventsUntil([&] { return finished && !strip->picturesOnTheWay(); }, 30));
        // The lambda writes to a local variable by reference. Left connected, a later pass of the
        // same list would write to it after this function has returned.
        QObject::disconnect(done);
    }
    QString titleOf(const std::shared_ptr<OneTemplateInterface> &item) const
    {
        return LibraryStep1Services::installed()->templateTitle(item);
    }
    // The whole document as bytes. Comparing two of these shows a change anywhere in what would be
    // written, without naming the fields, so take the first one after the test's own edits.
    QByteArray saved(Document *document) const
    {
        return PlistSerialization::dataFromPropertyList(document->writeDictionary(),
                                                        PlistSerialization::Format::Xml);
    }

    const QColor colours[3] = {Qt::red, Qt::green, Qt::blue};
    // The controller outlives TearDown, since the fixture is destroyed after it. Tests close their
    // documents themselves, while the library is still installed.
    DocumentController controller;
    int asked = 0;
    int answer = 1;
};

TEST_F(DocumentStep1, ANewDocumentShowsTheFirstTemplateButTheBlankCoverOnlyWhenAlone)
{
    struct Case {
        QStringList titles;
        QString shown; // empty: nothing
    };
    // In the first case the blank cover is listed first, yet "Birthday" is chosen. The blank cover
    // still has its card, so two cards are expected there, and none for the empty library.
    const Case cases[] = {
        {{QStringLiteral(" Blank Cover"), QStringLiteral("Birthday")}, QStringLiteral("Birthday")},
        {{QStringLiteral(" Blank Cover")}, QStringLiteral(" Blank Cover")},
        {{}, QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.titles.join(QLatin1Char(',')).toStdString());
        makeLibrary(c.titles);
        Document *document = newDocument(false);
        fillStep1(document);
        // Nothing chosen gives a null pointer, which is turned into an empty string to match the
        // empty entry of the last case. titleOf is not called for it.
        const auto selected = document->getSelectedTemplate();
        EXPECT_EQ(selected ? titleOf(selected) : QString(), c.shown);
        EXPECT_EQ(cards(document)->cards().size(), c.titles.size());
        document->close();
        // The next case installs its own library, so this one has to go first.
        TearDown();
    }
}

TEST_F(DocumentStep1, ALargeLibraryFillsStep1AsItsScanGoesOnUnderTheBusySign)
{
    constexpr int kTemplates = 1200;
    QStringList titles;
    // The number is padded to four digits, as in "Template 0007", so that order by text and order
    // by number agree and titles.first() is also the first in sorted order.
    for (int i = 0; i < kTemplates; ++i)
        titles.append(QStringLiteral("Template %1").arg(i, 4, 10, QLatin1Char('0')));
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        SCOPED_TRACE(dark ? "dark" : "light");
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        const QString look = dark ? QStringLiteral("dark") : QStringLiteral("light");
        makeLibrary(titles, true);
        Document *document = newDocument(false);
        const std::shared_ptr<TemplatesManagerInterface> library = document->templManager();
        // A scan that was already over would leave nothing to observe, and the checks on the
        // interim state below would have no meaning.
        ASSERT_TRUE(library->isScanning());
        Step1TemplateListView *list = cards(document);
        auto *window = dynamic_cast<MyWindow *>(list->window());
        ASSERT_TRUE(window);
        document->updateStep1();
        QObject watcher;
        QList<qsizetype> shownDuring;
        bool spinning = true;
        bool finished = false;
        QImage during;
        // While the scan runs, the callback comes with done false and notes the number of cards at
        // that moment. The flag spinning is and-ed, so one report without the busy sign keeps it
        // false to the end, and during keeps the picture of the latest report.
        library->observeScan(&watcher, [&](bool done) {
            if (!done) {
                shownDuring.append(list->cards().size());
                spinning = spinning && list->showsScan() && window->spinCount() > 0;
                during = window->grab().toImage();
            }
            finished = done;
        });
        ASSERT_TRUE(processEventsUntil([&] { return finished; }, 60));
        TestSupport::keepPicture(during, QStringLiteral("step1-scanning-%1.png").arg(look));
        // Without a single interim report, spinning would still hold its starting value of true
        // and prove nothing. This has to be ruled out before it is read.
        ASSERT_FALSE(shownDuring.isEmpty());
        EXPECT_GT(shownDuring.first(), 0);
        EXPECT_LT(shownDuring.first(), kTemplates) << "the first templates show before the scan ends";
        EXPECT_TRUE(spinning) << "the busy sign turns while the scan runs";
        EXPECT_EQ(list->cards().size(), kTemplates);
        EXPECT_FALSE(list->showsScan());
        // The cards are complete when the scan ends, but previews may still be in work. The spin
        // count is therefore waited for and not read at once.
        EXPECT_TRUE(
            processEventsUntil([&] { return list->backgroundProcess() == 0 && window->spinCount() == 0; }, 30))
            << "the busy sign stops with the scan";
        QApplication::processEvents();
        TestSupport::keepPicture(window->grab().toImage(), QStringLiteral("step1-scanned-%1.png").arg(look));
        const auto selected = document->getSelectedTemplate();
        EXPECT_EQ(selected ? titleOf(selected) : QString(), titles.first());
        document->close();
        TearDown();
    }
    // The palette belongs to the whole application and would otherwise stay dark for the tests
    // that follow.
    QApplication::setPalette(light);
}

TEST_F(DocumentStep1, LeavingStep1AsksBeforeADesignIsReplaced)
{
    struct Case {
        const char *what;
        bool initialised;
        bool pickSecond;
        bool formatChanged;
        int answer; // 1 "Proceed", 2 "Leave Current"
        int questions;
        bool opened;
    };
    // The columns are initialised, pickSecond, formatChanged, answer, questions and opened. The
    // second and third cases differ in the answer alone, and the last one picks no other card, so
    // its question comes from the format names only.
    const Case cases[] = {
        {"a new document opens the pick at once", false, true, false, 1, 0, true},
        {"Leave Current keeps the design", true, true, false, 2, 1, false},
        {"Proceed opens the pick", true, true, false, 1, 1, true},
        {"a format change alone asks", true, false, true, 2, 1, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeLibrary({QStringLiteral("First"), QStringLiteral("Second")});
        answer = c.answer;
        Document *document = newDocument(c.initialised);
        DocElement *content = document->curDocElement();
        // The design is said to come from P0, the package of "First". That card is then the chosen
        // one after filling, and picking "Second" is a real change.
        if (c.initialised)
            content->setDocName(DocElement::kTemplateName, QStringLiteral("P0.qvxtmp"));
        fillStep1(document);
        ASSERT_TRUE(document->getSelectedTemplate());
        EXPECT_EQ(titleOf(document->getSelectedTemplate()), QStringLiteral("First"));
        if (c.pickSecond) {
            Step1TemplateListView *list = cards(document);
            // The card is handed to the list directly, together with its index, in place of a
            // mouse click. Index 1 is "Second", whose package is P1.qvxtmp.
            list->itemSelected(list->cards().at(1), 1);
        }
        if (c.formatChanged)
            content->setDocName(DocElement::kProjectNameInited, QStringLiteral("DVD"));
        // Taken after the pick and the format change, so these edits are part of the bytes and a
        // later difference can come only from leaving the step.
        const QByteArray before = saved(document);
        document->changeStepTo(Document::kStepEditor);
        EXPECT_EQ(asked, c.questions);
        // An opened pick shows in two ways: the template name becomes P1.qvxtmp and the written
        // document differs. When the design is kept, its bytes must be the same to the last one.
        if (c.opened) {
            EXPECT_EQ(content->getDocName(DocElement::kTemplateName), QStringLiteral("P1.qvxtmp"));
            EXPECT_NE(saved(document), before);
        } else {
            EXPECT_EQ(saved(document), before);
        }
        document->close();
        TearDown();
    }
}

TEST_F(DocumentStep1, ProceedWithoutAChosenCardKeepsTheTemplate)
{
    makeLibrary({QStringLiteral("First")});
    Document *document = newDocument(true);
    DocElement *content = document->curDocElement();
    // No package has this name, so no card can be highlighted for it. The differing format name
    // below is what makes leaving the step ask.
    content->setDocName(DocElement::kTemplateName, QStringLiteral("Gone.qvxtmp"));
    content->setDocName(DocElement::kProjectNameInited, QStringLiteral("DVD"));
    fillStep1(document);
    // A document never saved has no package to show in place of its template.
    EXPECT_FALSE(document->getSelectedTemplate());
    const QByteArray before = saved(document);
    // answer still has its starting value 1, "Proceed". The question comes once, but with no
    // template chosen there is nothing to open, and the name and the bytes stay as they were.
    document->changeStepTo(Document::kStepEditor);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(content->getDocName(DocElement::kTemplateName), QStringLiteral("Gone.qvxtmp"));
    EXPECT_EQ(saved(document), before);
    document->close();
}

TEST_F(DocumentStep1, ChoosingTheShownFormatOrCategoryRebuildsNothing)
{
    makeLibrary({QStringLiteral("First"), QStringLiteral("Second")});
    Document *document = newDocument(false);
    fillStep1(document);
    Step1TemplateListView *list = cards(document);
    // These are pointers to the card widgets. Equal lists mean that the very same widgets are
    // still there, where comparing titles would also pass after a rebuild.
    const QList<Step1TemplateItemView *> before = list->cards();
    document->documentFormatChanged(QStringLiteral("CD"));
    document->templateCayegoryChanged(kMine);
    EXPECT_EQ(list->cards(), before);
    // Another category, one no template has, rebuilds the cards.
    document->templateCayegoryChanged(QStringLiteral("No Such Category"));
    EXPECT_TRUE(list->cards().isEmpty());
    document->close();
}

// The strip shows the template whose card is highlighted; a category
// where none is highlighted leaves it empty, though the document's own
// template lies in another category.
TEST_F(DocumentStep1, TheStripIsEmptyWhenNoCardOfTheCategoryIsHighlighted)
{
    makeLibrary({QStringLiteral("First")});
    // userFolder and readTemplates are reached through the concrete manager, hence the cast from
    // what GlobalFun hands out.
    const auto library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
    ASSERT_TRUE(library);
    makePackage(library->userFolder() + QStringLiteral("/Elsewhere.qvxtmp"),
                {{QStringLiteral("doc"), templateData({{QStringLiteral("CDDisc"), Qt::blue}})},
                 {QStringLiteral("info.xml"),
                  xmlPlist(info({QStringLiteral("Photo")}, {}, {QStringLiteral("CDDisc")}, QStringLiteral("Memories")))}});
    // The package was added after the library was installed, so the folders have to be read again
    // before a document can find it.
    ASSERT_TRUE(library->readTemplates());
    Document *document = newDocument(true);
    DocElement *content = document->curDocElement();
    content->setDocName(DocElement::kTemplateName, QStringLiteral("Elsewhere.qvxtmp"));
    content->setDocName(DocElement::kCategoryName, QStringLiteral("Photo"));
    fillStep1(document);
    auto *strip = dynamic_cast<MyOpenGLView *>(document->templatePreView());
    ASSERT_TRUE(strip);
    ASSERT_TRUE(document->getSelectedTemplate());
    // First the opposite state is established: the document's template lies in the shown category,
    // its card is highlighted and the strip has tiles. The empty strip below is then known to come
    // from the change of category.
    EXPECT_EQ(strip->currentTemplate(), document->getSelectedTemplate());
    EXPECT_GT(strip->numTiles(), 0);

    // "First" lies in this category and gets a card, but the document's template is
    // Elsewhere.qvxtmp, so that card is not highlighted in its place.
    document->templateCayegoryChanged(kMine);
    fillStep1(document);
    EXPECT_FALSE(document->getSelectedTemplate());
    EXPECT_FALSE(strip->currentTemplate());
    EXPECT_EQ(strip->numTiles(), 0);
    document->close();
}

// A designed document whose template has left the library shows its own
// package in the strip; a never-saved one has none to show.
TEST_F(DocumentStep1, ADocumentWhoseTemplateLeftTheLibraryShowsItsOwnPackage)
{
    makeLibrary({QStringLiteral("First")});
    Document *document = newDocument(true);
    DocElement *content = document->curDocElement();
    // The design gets an element of its own, so the saved package has something to preview.
    content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    content->setDocName(DocElement::kTemplateName, QStringLiteral("Gone.qvxtmp"));
    const QString package = QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("Mine.") + Document::fileNameExtensionForType());
    QString error;
    // Saving gives the document a package on disk, which is what the strip falls back on. It has
    // to happen before Step 1 is filled.
    ASSERT_TRUE(document->saveToURL(package, &error)) << error.toStdString();
    fillStep1(document);
    auto *strip = dynamic_cast<MyOpenGLView *>(document->templatePreView());
    ASSERT_TRUE(strip);
    const std::shared_ptr<OneTemplateInterface> shown = strip->currentTemplate();
    ASSERT_TRUE(shown);
    // Canonical paths resolve symbolic links, so a temporary folder reached by two different
    // spellings still compares equal.
    EXPECT_EQ(QFileInfo(LibraryStep1Services::installed()->templatePath(shown)).canonicalFilePath(),
              QFileInfo(package).canonicalFilePath());
    EXPECT_FALSE(document->getSelectedTemplate()) << "no card stands for it";
    document->close();
}

// Drums that hold nothing, standing in for the panels' drums in a window.
class EmptyDrum : public QWidget, public BarabanListViewInterface {
public:
    using QWidget::QWidget;
    void setDocElement(DocElement *) override {}
    void setCurDocElement(DocElement *) override {}
    void setType(qint64) override {}
    QWidget *widget() override { return this; }
    // The filter is the one thing that is kept, so that code which sets it can read it back.
    // Everything else is ignored or answered with false or an empty string.
    void setItemsArrayFilter(const QString &filter) override { m_filter = filter; }
    QString itemsArrayFilter() const override { return m_filter; }
    bool hasItems() const override { return false; }
    void dropItems() override {}
    void loadLibraryItems(TemplatesManagerInterface *, const QString &, const QString &) override {}
    void updateBorderState() override {}
    void updateOnOffBtnState() override {}
    void updateIndexByPath() override {}
    bool selectItemByPath(const QString &) override { return false; }
    void setImageToDI() override {}
    void updateSelectedImage() override {}
    void updateAllLayersImage() override {}
    void refreshBaraban(bool) override {}
    void selectBorder() override {}
    void unselectBorder() override {}
    void runPubSlotInterval(double) override {}
    QString addCustomImages(TemplatesManagerInterface *, const QString &, const QStringList &,
                            const QByteArray &) override
    {
        return QString();
    }

private:
    QString m_filter;
};

class EmptyDrums : public Step2PanelsFactory {
public:
    Step2PanelViews makeStep2Panels(QWidget *, QWidget *panelWell, Step2ButtonDocument *) override
    {
        Step2PanelViews views;
        // The loop takes the pointers by reference and so fills every slot of drums. The drums are
        // children of panelWell, which deletes them along with itself.
        for (BarabanListViewInterface *&drum : views.drums)
            drum = new EmptyDrum(panelWell);
        return views;
    }
};

// Choosing the text layout "DEFAULT" reads the design items of the template
// again, but the design item's Background layer stays as the user made it.
TEST_F(DocumentStep1, TheDefaultLayoutReloadsTheTemplateAndKeepsTheBackgroundLayer)
{
    // The factory must be in place before the document moves to the editor step, so that its
    // panels are built from the empty drums.
    Step2PanelsFactory::install(std::make_shared<EmptyDrums>());
    const QString user = freshDataFolder() + QStringLiteral("/Data/Templates/Custom.fld");
    makePackage(user + QStringLiteral("/P0.qvxtmp"),
                {{QStringLiteral("doc"), templateData({{QStringLiteral("CDDisc"), Qt::red}}, Qt::yellow)},
                 {QStringLiteral("info.xml"),
                  xmlPlist(info({kMine}, {}, {QStringLiteral("CDDisc")}, QStringLiteral("Layered")))}});
    LibraryFactory::install();
    Document *document = newDocument(false);
    fillStep1(document);
    document->changeStepTo(Document::kStepEditor);
    ASSERT_EQ(document->curDocElement()->getDocName(DocElement::kTemplateName), QStringLiteral("P0.qvxtmp"));
    // Counts the frames on one layer. Layers are addressed by index here, but frames are looked up
    // by the layer's ID, so the index is translated first.
    const auto framesOn = [](DesignItem *item, qint64 layer) {
        return item->getLayerFrames(item->getLayerByIndex(layer)->getID()).size();
    };
    // Adds a rectangle of 20 x 20 as a user's drawing would be. The layer is selected and the
    // frame also carries that layer's ID, which is what framesOn later finds it by.
    const auto addOn = [](DesignItem *item, qint64 layer) {
        item->setSelectedLayerByIndex(layer);
        const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(5, 5, 20, 20));
        const BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(shape.get(), BaseFrame::Rectangle, 0);
        frame->setLayerID(item->getLayerByIndex(layer)->getID());
        item->addFrame(frame);
    };
    DesignItem *item = document->curDesignItem();
    ASSERT_TRUE(item);
    const qsizetype background = framesOn(item, 0);
    const qsizetype layerTwo = framesOn(item, 2);
    // The template brings exactly one frame on this layer. With the two added below there are 3,
    // and the reload has to bring the number back to 1.
    ASSERT_EQ(layerTwo, 1);
    addOn(item, 0);
    addOn(item, 2);
    addOn(item, 2);
    ASSERT_EQ(framesOn(item, 2), layerTwo + 2);

    document->changeBarabanSubCategory(3, QStringLiteral("DEFAULT"));
    // Fetched again, since reading the template's items anew may put another object in the place
    // of the old one.
    item = document->curDesignItem();
    ASSERT_TRUE(item);
    EXPECT_EQ(framesOn(item, 2), layerTwo);
    // The frame added to layer 0 is still there, one more than the template had, while both
    // additions on layer 2 are gone.
    EXPECT_EQ(framesOn(item, 0), background + 1);
    EXPECT_EQ(item->getLayoutName(), QStringLiteral("DEFAULT"));
    document->close();
    // The factory is shared by the process and TearDown does not touch it, so it is taken out
    // here.
    Step2PanelsFactory::install(nullptr);
}

} // namespace

namespace {

// Step 1 of every project format, light and dark, at two window sizes, for
// looking at (kept when TESSALY_KEEP_PICTURES names a folder).
TEST(DocumentStep1Pictures, EveryFormatInBothPalettesAndTwoSizes)
{
    const QString user = freshDataFolder() + QStringLiteral("/Data/Templates/Custom.fld");
    const PlistArray formats = FormatType::getFormatTypeDictionary().value(QStringLiteral("FormatTypes")).toArray();
    ASSERT_FALSE(formats.isEmpty());
    const QColor colours[] = {QColor(0xd9, 0x4f, 0x3d), QColor(0x3d, 0x8f, 0xd9), QColor(0x5a, 0xb0, 0x4c)};
    // Runs on across the formats and is not reset, which keeps the folder names apart: the first
    // format gets S0 to S10, the second S11 to S21.
    int package = 0;
    for (const PlistValue &entry : formats) {
        const FormatType format = FormatType::getFormatType(entry.value(QStringLiteral("type")).toString());
        for (int i = 0; i < 11; ++i, ++package) {
            QList<std::pair<QString, QColor>> items;
            // items.size() is the number of elements so far, so neighbouring elements differ in
            // colour and the packages start at different ones. For i = 1 the third element gets (1
            // + 2) % 3 = 0, the first colour.
            for (const QString &name : format.de())
                items.append({name, colours[(i + items.size()) % 3]});
            makePackage(user + QStringLiteral("/S%1.qvxtmp").arg(package),
                        {{QStringLiteral("doc"), templateData(items)},
                         {QStringLiteral("info.xml"), xmlPlist(info({kMine}, {}, format.de(),
                                                                    QStringLiteral("%1 %2").arg(format.title()).arg(i + 1)))}});
        }
    }
    LibraryFactory::install();
    const QPalette light = QApplication::palette();
    DocumentController controller;
    for (const PlistValue &entry : formats) {
        const QString title = entry.value(QStringLiteral("type")).toString();
        Document *document = controller.newDocument();
        DocElement *content = document->curDocElement();
        content->setDocName(DocElement::kProjectName, title);
        content->setDocName(DocElement::kCategoryName, kMine);
        MyWindow *window = document->documentWindow();
        window->setMinimumSize(0, 0);
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
            for (const QSize size : {QSize(1300, 800), QSize(1024, 700)}) {
                window->resize(size);
                window->show();
                document->changeStepTo(Document::kStepTemplates);
                document->updateStep1();
                auto *list = dynamic_cast<Step1TemplateListView *>(document->templateListView());
                ASSERT_TRUE(list);
                // The result of the wait is not checked. The list's own work and the shared
                // preview queue are counted apart, so both have to reach zero before the picture
                // is complete.
                processEventsUntil(
                    [&] { return list->backgroundProcess() == 0 && PreviewPictures::shared().pending() == 0; }, 30);
                // The spinner goes on the turn after the pass has ended.
                processEventsUntil([&] { return !window->isUpdateSpin(); }, 5);
                QApplication::processEvents();
                QApplication::processEvents();
                EXPECT_FALSE(list->cards().isEmpty()) << title.toStdString();
                QString name = title;
                // Makes the format's name fit for a file name: each run of characters other than
                // ASCII letters and digits becomes one hyphen, so "A / B" would give "A-B".
                name.replace(QRegularExpression(QStringLiteral("[^A-Za-z0-9]+")), QStringLiteral("-"));
                TestSupport::keepPicture(window->grab().toImage(), QStringLiteral("step1-%1-%2-%3x%4.png")
                                                                       .arg(name, dark ? QStringLiteral("dark")
                                                                                       : QStringLiteral("light"))
                                                                       .arg(size.width())
                                                                       .arg(size.height()));
            }
        }
        document->close();
        QApplication::processEvents();
    }
    QApplication::setPalette(light);
    LibraryFactory::uninstall();
}

} // namespace

// A preview pass runs on every Step 1 change and as the program quits: it
// writes nothing to the log.
TEST_F(DocumentStep1, APreviewPassLeavesTheLogQuiet)
{
    makeLibrary({QStringLiteral("Birthday"), QStringLiteral("Road Trip")});
    Document *document = newDocument(false);
    // The capture begins after the document is made, so only messages from filling Step 1 count.
    LogCapture log;
    fillStep1(document);
    // Comparing the joined text and not a count makes a failure print the messages themselves.
    EXPECT_EQ(log.messages().join(QLatin1Char('\n')).toStdString(), "");
    document->close();
}
