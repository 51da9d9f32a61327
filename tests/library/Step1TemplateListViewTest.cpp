/*
 * Tests the template chooser of the first step: the arithmetic that lays cards out in pages, the
 * page dots with their arrows, and the list widget that uses both. The layout and dot tests call
 * plain functions with numbers. The widget tests build a Chooser, whose list gets its templates
 * before its layout, then drive it by keys, page changes or the remove menu and read back the
 * selection, the page and the hidden cards. Card pictures are made in the background, so tests
 * that look at them first run the event loop until the work has ended.
 */
#include "BaseColoredButton.h"
#include "FormatType.h"
#include "GlobalFun.h"
#include "LibraryFactory.h"
#include "LibraryFixture.h"
#include "LibraryFiles.h"
#include "MyImage.h"
#include "PackageFormat.h"
#include "PreviewPictures.h"
#include "Step1Layout.h"
#include "Step1TemplateItemView.h"
#include "Step1TemplateListView.h"
#include "TemplatesManager.h"
#include "TestSupport.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QKeyEvent>
#include <QStandardPaths>

#include <gtest/gtest.h>

using namespace LibraryFixture;

namespace {

// The card size the expected numbers are worked out from. The bounds used most, 4 * 128 + 30 by 2
// * 140 + 20, are 542 by 300 and hold 4 columns and 2 rows.
const QSizeF kCard(128, 140);

TEST(Step1Layout, CardsFillPagesFromTheTopLeftWithCappedGaps)
{
    struct Case {
        const char *what;
        QSizeF bounds;
        int count;
        int columns, rows, pageCount;
        double stepX;
        QList<double> firstRowX;
    };
    // The columns are the whole cards that fit, and the spare width is shared among the gaps of a
    // row. For ten cards 542 - 512 leaves 30 for 3 gaps, so the step is 128 + 10. For three cards
    // in 644 the spare 260 over 2 gaps would be 130 and is held at 10; in 392 the spare 8 gives 4.
    // One card has no gap, so its step is the bare card width.
    const Case cases[] = {
        // 4 x 2 with 10 and 20 points to spare: 8 a page, two pages.
        {"ten on four by two", {4 * 128 + 30, 2 * 140 + 20}, 10, 4, 2, 2, 128 + 10, {0, 138, 276, 414}},
        // Fewer templates than columns: the gap between them, at most 10.
        {"three in room for five", {5 * 128 + 4, 140}, 3, 5, 1, 1, 128 + 10, {0, 138, 276}},
        {"three just over the room for three", {3 * 128 + 8, 140}, 3, 3, 1, 1, 128 + 4, {0, 132, 264}},
        {"one alone", {900, 300}, 1, 7, 2, 1, 128, {0}},
        // A small gap is kept as it is; the spare room stays on the right.
        {"small gaps", {4 * 128 + 15, 140}, 9, 4, 1, 3, 128 + 5, {0, 133, 266, 399}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const Step1Layout layout = Step1Layout::compute(c.bounds, kCard, c.count);
        EXPECT_EQ(layout.columns, c.columns);
        EXPECT_EQ(layout.rows, c.rows);
        EXPECT_EQ(layout.pageCount, c.pageCount);
        EXPECT_DOUBLE_EQ(layout.stepX, c.stepX);
        const QList<QRectF> frames = layout.pageFrames(c.bounds, kCard, c.count, 0);
        for (int i = 0; i < c.firstRowX.size(); ++i) {
            EXPECT_DOUBLE_EQ(frames.at(i).x(), c.firstRowX.at(i)) << i;
            EXPECT_DOUBLE_EQ(frames.at(i).y(), 0) << i;
        }
    }
    // totalPages is the number of the last page counted from 0, so it is 1 where pageCount is 2.
    // Card 9 falls on page 9 / 8 = 1, which holds the two cards left over. Card 4 opens the second
    // row, and its y shows that the 20 points between the rows are not held to 10 as the gaps
    // across are.
    const Step1Layout ten = Step1Layout::compute({4 * 128 + 30, 2 * 140 + 20}, kCard, 10);
    EXPECT_EQ(ten.totalPages, 1);
    EXPECT_EQ(ten.pageOf(9), 1);
    EXPECT_EQ(ten.pageFrames({542, 300}, kCard, 10, 1).size(), 2);
    EXPECT_DOUBLE_EQ(ten.pageFrames({542, 300}, kCard, 10, 0).at(4).y(), 140 + 20);

    // A card 120 wide does not fit into 100, so there is no column at all. The layout is then
    // empty and gives no frames, however many templates there are.
    const Step1Layout narrow = Step1Layout::compute({100, 400}, {120, 140}, 5);
    EXPECT_TRUE(narrow.isEmpty());
    EXPECT_TRUE(narrow.pageFrames({100, 400}, {120, 140}, 5, 0).isEmpty());
}

TEST(Step1PageDots, EveryPageHasOneDotInOrderAcrossTheWindows)
{
    // Each pair of width and page count is walked from the first window of dots to the last, as a
    // user pressing the right arrow would do. The dots met on the way are collected in `seen`.
    for (double width = 0; width <= 700; width += 13) {
        for (int pages = 1; pages <= 40; ++pages) {
            SCOPED_TRACE(QStringLiteral("width %1, %2 pages").arg(width).arg(pages).toStdString());
            QList<int> seen;
            int window = 0;
            // The walk ends at the window without a right arrow. The bound on the steps ends it
            // too if that arrow never went away, and the comparison of `seen` would then fail
            // instead of the test hanging.
            for (int step = 0; step <= pages; ++step) {
                // buttons() may change the window it is handed, so it gets a copy; a window that
                // exists must come back unchanged.
                int shown = window;
                const QList<Step1PageButton> buttons = Step1PageDots::buttons(10, width, pages, shown);
                ASSERT_EQ(shown, window);
                bool more = false;
                for (const Step1PageButton &button : buttons) {
                    if (button.kind == Step1PageButton::Dot) {
                        ASSERT_LT(button.page, pages);
                        seen.append(button.page);
                    }
                    more = more || button.kind == Step1PageButton::RightArrow;
                    // A left arrow appears exactly when there is a window before this one, and
                    // then only as the first button.
                    EXPECT_EQ(button.kind == Step1PageButton::LeftArrow, window > 0 && &button == &buttons.first());
                }
                // A dot counts as 41 wide when deciding whether all fit, but the dots stand 32
                // apart. With width 416, ten pages need 410 and fit; the row is centred on 10 +
                // 208 = 218, so the first dot is at 218 - 160 = 58.
                if (41 * pages <= width) {
                    // All fit: centred, no arrows.
                    EXPECT_DOUBLE_EQ(buttons.first().x + 32 * pages / 2.0, 10 + width / 2);
                    EXPECT_FALSE(more);
                } else {
                    // Arrows count towards the limit as dots do. At width 104 only 104 / 41 = 2
                    // would fit, yet three are allowed, enough for both arrows and one dot, so
                    // that paging still moves on in a very narrow bar.
                    EXPECT_LE(buttons.size(), std::max(3, int(width / 41)));
                }
                if (!more)
                    break;
                ++window;
            }
            QList<int> all;
            for (int page = 0; page < pages; ++page)
                all.append(page);
            // Equal lists mean that no page was skipped, repeated or put out of order where one
            // window ends and the next begins.
            EXPECT_EQ(seen, all);
            // A window past the last is brought back.
            int beyond = pages + 5;
            for (const Step1PageButton &button : Step1PageDots::buttons(10, width, pages, beyond))
                EXPECT_LT(button.page, pages);
        }
    }
}

// A chooser of 4 x 2 CD cards with the templates "T0", "T1", ...
struct Chooser {
    // The window owns the list and the bar as their parent, so neither is deleted by hand. It is
    // declared first because both are built with its address.
    QWidget window;
    Step1TemplateListView *list = new Step1TemplateListView(&window);
    QWidget *bar = new QWidget(&window);

    explicit Chooser(int count, const QList<OneTemplate::Ptr> &given = {})
    {
        window.resize(900, 700);
        bar->setGeometry(0, 650, 900, 24);
        list->setButtonListView(bar);
        // The size is set before the layout is computed, and it gives pages of 8 cards: cards 0 to
        // 7 are on page 0, card 8 opens page 1.
        list->setGeometry(0, 0, 4 * 128 + 30, 2 * 140 + 20);
        QList<OneTemplate::Ptr> templates = given;
        for (int i = 0; i < count; ++i) {
            // These templates exist in memory only, with a title and no package behind them, so
            // there is no stored preview to load.
            auto item = std::make_shared<OneTemplate>();
            item->addTitle(QStringLiteral("T%1").arg(i));
            templates.append(item);
        }
        list->setTemplatesArray(templates);
        list->recalcLayout(FormatType::getFormatType(QStringLiteral("CD")));
    }
    // Waits for the background work before the widgets go, since the members are destroyed only
    // after this body has run.
    ~Chooser() { waitForPass(); }
    void waitForPass()
    {
        // Once the list reports no work, the events still queued are run as well, so results
        // posted at the very end have reached the cards.
        processEventsUntil([this] { return list->backgroundProcess() == 0; }, 20);
        QCoreApplication::processEvents();
    }
    void key(int code)
    {
        // Sent straight to the list, the key is handled before key() returns and needs neither a
        // shown window nor the keyboard focus.
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(list, &press);
    }
};

TEST(Step1TemplateListView, ArrowKeysMoveTheHighlightAndTurnThePage)
{
    struct Case {
        const char *what;
        int selected; // -1: none
        int key;
        int expected;
        int page;
    };
    // Ten cards in rows of four: down adds 4 and up takes 4 away, so 5 goes to 9 on page 1 and
    // back. From 7, down would be 11, past the last card 9, and the highlight stays. Left and
    // right differ when nothing is selected: left takes card 0, right leaves the list without a
    // selection.
    const Case cases[] = {
        {"down on card 5 turns the page", 5, Qt::Key_Down, 9, 1},
        {"up from the second page turns back", 9, Qt::Key_Up, 5, 0},
        {"left with nothing takes the first", -1, Qt::Key_Left, 0, 0},
        {"left on the first stays", 0, Qt::Key_Left, 0, 0},
        {"right with nothing does nothing", -1, Qt::Key_Right, -1, 0},
        {"right on the last does nothing", 9, Qt::Key_Right, 9, 1},
        {"right onto the next page", 7, Qt::Key_Right, 8, 1},
        {"down past the last does nothing", 7, Qt::Key_Down, 7, 0},
        {"space does nothing", 3, Qt::Key_Space, 3, 0},
        {"return without a document stays", 3, Qt::Key_Return, 3, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        Chooser chooser(10);
        ASSERT_EQ(chooser.list->cards().size(), 10);
        // These two calls must already show the page of the selected card: "right on the last does
        // nothing" expects page 1 though its key changes nothing.
        if (c.selected >= 0) {
            chooser.list->selectTemplateItemByIndex(c.selected);
            chooser.list->recalcLayoutPage(true);
        }
        chooser.key(c.key);
        EXPECT_EQ(chooser.list->getTemplateItemByIndex(), c.expected);
        EXPECT_EQ(chooser.list->selectedPage(), c.page);
        if (c.expected >= 0) {
            // isHidden() tells whether the card itself was hidden. isVisible() would be false for
            // every card here, as the window is never shown.
            EXPECT_FALSE(chooser.list->cards().at(c.expected)->isHidden());
        }
        // A turn of the page has to hide the old cards as well as show the new ones: 8 are left
        // showing on page 0 and 2 on page 1.
        int shown = 0;
        for (Step1TemplateItemView *card : chooser.list->cards())
            shown += !card->isHidden();
        EXPECT_EQ(shown, c.page == 0 ? 8 : 2);
    }
}

TEST(Step1TemplateListView, TheBarShowsOneDotPerPageAndTheDotsTurnPages)
{
    Chooser two(10);
    QList<BaseColoredButton *> dots = two.bar->findChildren<BaseColoredButton *>();
    ASSERT_EQ(dots.size(), 2);
    EXPECT_FALSE(two.bar->isHidden());
    // Pages count from 0, so this is the second one, which begins with card 8.
    two.list->pageSelected(1);
    EXPECT_EQ(two.list->selectedPage(), 1);
    EXPECT_FALSE(two.list->cards().at(8)->isHidden());
    EXPECT_TRUE(two.list->cards().at(0)->isHidden());

    // Three cards fill less than one page; with nothing to turn, the whole bar is hidden and not
    // just left without dots.
    Chooser one(3);
    EXPECT_TRUE(one.bar->isHidden());
}

TEST(Step1TemplateListView, CardsWithoutStoredPreviewsAreComposedOffTheMainThreadForTheShownPageOnly)
{
    Chooser chooser(10);
    bool finished = false;
    // The pass starts while the chooser is built, before this connection is made. The wait below
    // therefore relies on the end being reported later, once the event loop runs.
    QObject::connect(chooser.list, &Step1TemplateListView::previewPassFinished, [&] { finished = true; });
    // A layout request during the pass makes it run once more, not twice.
    chooser.list->recalcLayoutPage(false);
    ASSERT_TRUE(processEventsUntil([&] { return finished; }, 20));
    EXPECT_EQ(chooser.list->backgroundProcess(), 0);
    for (int i = 0; i < 10; ++i) {
        Step1TemplateItemView *card = chooser.list->cards().at(i);
        // Page 0 holds cards 0 to 7. Cards 8 and 9 stay without a picture, so a long category
        // costs no more than the page on show.
        EXPECT_EQ(card->hasComposedImage(), i < 8) << i;
    }
    // The card image: the background at the top, the title under it.
    const QImage card = chooser.list->cards().at(0)->previewImage();
    ASSERT_FALSE(card.isNull());
    // The size is compared in points, the pixels divided by the device ratio, so the check holds
    // on screens of any density.
    EXPECT_EQ(card.deviceIndependentSize(), kCard);
    TestSupport::keepPicture(card, QStringLiteral("step1-card.png"));
    // Counts the clearly drawn pixels in the lowest 18 points, where the title stands. At a ratio
    // of 2 that is rows 244 to 279 of 280; faint pixels, with an alpha of 100 or less, are not
    // counted.
    int titleInk = 0;
    for (int y = int((140 - 18) * card.devicePixelRatio()); y < card.height(); ++y)
        for (int x = 0; x < card.width(); ++x)
            titleInk += qAlpha(card.pixel(x, y)) > 100;
    EXPECT_GT(titleInk, 0);
}

// Templates "S0", "S1", ... whose stored previews are JPEG 2000 pictures of
// 700 x 700 pixels, one of each colour.
QList<OneTemplate::Ptr> storedPreviewTemplates(const QList<QColor> &colours)
{
    const QString folder = TestSupport::makeTempDir();
    QList<OneTemplate::Ptr> templates;
    for (int i = 0; i < colours.size(); ++i) {
        const QString path = folder + QStringLiteral("/S%1.qvxtmp").arg(i);
        // The package holds a preview and nothing else, so a picture on its card can come from the
        // stored preview only.
        makePackage(path, {{PackageFormat::kPreview, jp2Bytes(QSize(700, 700), colours.at(i))}});
        const OneTemplate::Ptr item = OneTemplate::templateAt(path);
        item->addTitle(QStringLiteral("S%1").arg(i));
        templates.append(item);
    }
    return templates;
}

// A card with a stored preview shows its background until the preview,
// decoded on a thread of the pool for the well, arrives; it is then the
// card a decode on the spot at that size gives. Pictures of cards left by a
// quick change of category never reach the cards shown.
TEST(Step1TemplateListView, StoredPreviewsArriveDecodedForTheWellAsOnTheSpot)
{
    // The picture store is shared by the whole process. Without clearing it, pictures left by an
    // earlier test could answer at once and there would be nothing to wait for.
    PreviewPictures::shared().clear();
    Chooser chooser(0, storedPreviewTemplates({Qt::red, Qt::red, Qt::red}));
    Step1TemplateItemView *first = chooser.list->cards().at(0);
    // grab() paints the card although the window is not shown. The paint must return without the
    // picture, which is still being decoded, and must not wait for it.
    first->grab();
    EXPECT_FALSE(first->hasComposedImage());
    EXPECT_NE(chooser.list->backgroundProcess(), 0);
    // The category changes before the pictures have arrived.
    const QList<OneTemplate::Ptr> shown = storedPreviewTemplates({Qt::blue, Qt::green});
    // The new templates go in first, then the old cards are cleared, then new ones are laid out.
    // `first` is one of the replaced cards and is not used again from here on.
    chooser.list->setTemplatesArray(shown);
    chooser.list->clearSubviews();
    chooser.list->recalcLayout(FormatType::getFormatType(QStringLiteral("CD")));
    chooser.waitForPass();
    // The list's own pass and the shared store finish separately, so both are waited for. By then
    // the red pictures of the first category have had their chance to arrive at a wrong card.
    ASSERT_TRUE(processEventsUntil([] { return PreviewPictures::shared().pending() == 0; }, 20));
    ASSERT_EQ(chooser.list->cards().size(), 2);
    for (Step1TemplateItemView *card : chooser.list->cards()) {
        ASSERT_TRUE(card->hasComposedImage());
        const PreviewPictures::Request request = card->pictureRequest();
        const OneTemplate::Image onTheSpot = card->item()->previewImageAt(request.name, request.shown);
        ASSERT_TRUE(onTheSpot);
        // More than twice the well each way, the preview is decoded smaller.
        EXPECT_EQ(onTheSpot->image().width(), 350);
        // The comparison is exact. Look, size and decoded picture are the same on both sides, so a
        // difference could come only from the way through the background thread.
        EXPECT_EQ(card->previewImage(),
                  Step1TemplateItemView::composeCard(card->look(), QSizeF(card->size()), onTheSpot->image()));
        // And looks as the card of the whole preview does.
        const QImage today = Step1TemplateItemView::composeCard(card->look(), QSizeF(card->size()));
        const QRectF well = Step1TemplateItemView::insetRect(QStringLiteral("CD_BACK"), QRectF(QPointF(0, 0), kCard));
        const QPoint middle = (well.center() * today.devicePixelRatio()).toPoint();
        // Scaling from 350 pixels and from 700 may round differently, so the colours may differ
        // slightly.
        EXPECT_TRUE(near(colourAt(card->previewImage(), middle), colourAt(today, middle), 2));
    }
    // The first card shown now is blue. Red here would mean that a picture asked for by the first
    // category had landed on it.
    Step1TemplateItemView *card = chooser.list->cards().at(0);
    EXPECT_TRUE(near(colourAt(card->previewImage(),
                              (QPointF(kCard.width() / 2, kCard.height() / 2) * card->previewImage().devicePixelRatio())
                                  .toPoint()),
                     Qt::blue, 24));
    // Selected once composed, the card is composed again with the title of
    // a selected card.
    chooser.list->selectTemplateItem(card->item());
    // Painting makes the card take up its changed look; without it previewImage() could still be
    // the one composed before the selection.
    card->grab();
    const PreviewPictures::Request request = card->pictureRequest();
    EXPECT_EQ(card->previewImage(),
              Step1TemplateItemView::composeCard(card->look(), QSizeF(card->size()),
                                                 card->item()->previewImageAt(request.name, request.shown)->image()));
    EXPECT_TRUE(card->look().selected);
}

// The user's own templates "Mine0" ... "Mine4" in the user's folder, with the
// library installed for the run of the test.
class UserTemplates : public ::testing::Test {
protected:
    void SetUp() override
    {
        const QString user = freshDataFolder() + QStringLiteral("/Data/Templates/Custom.fld");
        for (int i = 0; i < 5; ++i)
            makePackage(user + QStringLiteral("/Mine%1.qvxtmp").arg(i),
                        {{QStringLiteral("doc"), QByteArray("data")},
                         {QStringLiteral("info.xml"),
                          xmlPlist(info({QStringLiteral("My Cover Design")}, {}, {QStringLiteral("CDDisc")},
                                        QStringLiteral("Mine%1").arg(i)))}});
        LibraryFactory::install();
        library = std::dynamic_pointer_cast<TemplatesManager>(GlobalFun::tmplManger());
        ASSERT_TRUE(library);
        mine = library->filteredByCategory(QStringLiteral("My Cover Design"));
        ASSERT_EQ(mine.size(), 5);
    }
    void TearDown() override
    {
        // The question handler is static and refers to local variables of the test, so it must not
        // stay behind when they are gone.
        Step1TemplateListView::setRemovalQuestion(nullptr);
        LibraryFactory::uninstall();
    }
    std::shared_ptr<TemplatesManager> library;
    QList<OneTemplate::Ptr> mine;
};

TEST_F(UserTemplates, RemovingAskedForTemplatesMovesThemToTheTrashAndKeepsASensibleSelection)
{
    struct Case {
        const char *what;
        int selected;
        int removed;
        bool confirmed;
        int expected;
    };
    // The highlight stays with its template where that is possible. With 3 selected, removing 1
    // moves the template to index 2; removing 3 itself falls back to 2. With 0 selected and
    // removed there is none before it, so the new first card is taken.
    const Case cases[] = {
        {"the selected card selects the one before", 3, 3, true, 2},
        {"an earlier card keeps the same template", 3, 1, true, 2},
        {"a later card keeps the index", 1, 3, true, 1},
        {"the first selected keeps the first", 0, 0, true, 0},
        {"no answer removes nothing", 2, 2, false, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case takes a template away, so the folder is filled and the library installed anew;
        // `mine` has five entries again before the next chooser is built.
        SetUp();
        Chooser chooser(0, mine);
        QString asked;
        Step1TemplateListView::setRemovalQuestion([&](QWidget *, const QString &title) {
            asked = title;
            return c.confirmed;
        });
        chooser.list->selectTemplateItemByIndex(c.selected);
        Step1TemplateItemView *card = chooser.list->cards().at(c.removed);
        // Read before the removal, which takes the card out of the list.
        const QString path = card->item()->filePath();
        EXPECT_TRUE(card->hasRemoveMenu());
        card->rightmenu();
        EXPECT_EQ(asked, QStringLiteral("Mine%1").arg(c.removed));
        EXPECT_EQ(QFileInfo::exists(path), !c.confirmed);
        EXPECT_EQ(chooser.list->cards().size(), c.confirmed ? 4 : 5);
        EXPECT_EQ(chooser.list->getSelectedIndex(), c.expected);
        if (c.confirmed) {
            EXPECT_TRUE(QFileInfo(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
                                  QStringLiteral("/Trash/files/") + QFileInfo(path).fileName())
                            .isDir());
        }
        TearDown();
    }
    // Templates that do not come from the user's folder offer no removal. This local chooser hides
    // the fixture's member of the same name.
    Chooser library(2);
    EXPECT_FALSE(library.list->cards().at(0)->hasRemoveMenu());
}

} // namespace
