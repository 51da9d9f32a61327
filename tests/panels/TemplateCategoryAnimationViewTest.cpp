/*
 * Drives two choosers, one for categories and one for formats, inside a fixture window that loads
 * an XML file and exposes the chooser, its owner, the preview and the recorded choices. Tests that
 * look at entries call initButtons first, since their checks depend on a filled list. Mouse
 * behaviour depends on state: slide opens the chooser, hover then takes effect, and a click shows
 * up in the choices after settle. Title helpers are checked separately for the mapping between
 * "and" and "&".
 */
#include "BaseHiliteButton.h"
#include "ChooserFixture.h"
#include "ChooserTitle.h"
#include "FormatsAnimationView.h"
#include "SeparatorView.h"
#include "TemplateCategoryAnimationView.h"

#include <QEnterEvent>

#include <gtest/gtest.h>

namespace {
// Titles come in the order of entries, so comparing the result checks sequence as well as wording.
QStringList entryTitles(TemplateCategoryAnimationView *chooser)
{
    QStringList titles;
    for (BaseHiliteButton *entry : chooser->entries())
        titles << entry->text();
    return titles;
}

// The event is sent directly to the widget and handled before the call returns, so the caller can
// check the state on the next line without a real pointer.
void hover(QWidget *entry)
{
    QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
    QCoreApplication::sendEvent(entry, &enter);
}

// The brightest grey of the picture.
int brightest(const QImage &picture)
{
    // Starting at 0 means a picture without pixels gives 0.
    int best = 0;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x)
            best = std::max(best, qGray(picture.pixel(x, y)));
    return best;
}
} // namespace

TEST(ChooserTitle, writesTheWordAndAsAmpersandOnly)
{
    // "Brand and Band" changes only its middle word, though both names around it end in the same
    // letters. A leading "and" counts as a word too.
    const std::pair<const char *, const char *> cases[] = {
        {"Sound and Music", "Sound & Music"},
        {"Standard", "Standard"},
        {"Brand and Band", "Brand & Band"},
        {"and more", "& more"},
        {"Android", "Android"},
    };
    for (const auto &[name, shown] : cases) {
        EXPECT_EQ(ChooserTitle::shown(QString::fromUtf8(name)), QString::fromUtf8(shown)) << name;
        EXPECT_TRUE(ChooserTitle::same(QString::fromUtf8(name), QString::fromUtf8(shown))) << name;
    }
}

// Both forms of list show "and" as "&" between words only; a dictionary
// without a title takes no row; the raw name stays for lookups.
TEST(TemplateCategoryAnimationView, listsShowTheirNamesWithAmpersands)
{
    const QString sound = QStringLiteral("Sound & Music");
    const QString standard = QStringLiteral("Standard");
    const QString brand = QStringLiteral("Brand & Band");
    struct Case {
        const char *fixture;
        QStringList titles;
        // Row of the last entry, counted from 0 and including separator rows.
        int lastRow;
    };
    const Case cases[] = {
        {"category-dictionaries.xml", {sound, standard, brand}, 2},
        // The separator takes a row.
        {"category-strings.xml", {standard, sound, brand}, 3},
    };
    for (const Case &c : cases) {
        ChooserWindow<TemplateCategoryAnimationView> w(QString::fromUtf8(c.fixture));
        w.chooser->initButtons();
        EXPECT_EQ(entryTitles(w.chooser), c.titles) << c.fixture;
        // Rows are 32 high: row 2 starts at 64, and with a separator the last entry moves to row
        // 3, at 96.
        EXPECT_EQ(w.chooser->entries().last()->y(), c.lastRow * 32) << c.fixture;
        // Without a saved title the owner shows the list's first entry.
        EXPECT_EQ(w.owner->text(), c.titles.first()) << c.fixture;
        // The raw name stays behind the shown title.
        for (BaseHiliteButton *entry : w.chooser->entries())
            EXPECT_EQ(entry->rawTitle(), ChooserTitle::raw(entry->text()));
        // A second fill adds nothing.
        const int count = int(w.chooser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size());
        // Direct children include separators, so a repeated one would change the count just as a
        // repeated entry would.
        w.chooser->addButtons();
        EXPECT_EQ(int(w.chooser->findChildren<QWidget *>(Qt::FindDirectChildrenOnly).size()), count) << c.fixture;
    }
}

TEST(TemplateCategoryAnimationView, hoveringAnOpenChooserPreviewsTheRawCategory)
{
    ChooserWindow<TemplateCategoryAnimationView> w(QStringLiteral("category-dictionaries.xml"));
    w.chooser->initButtons();
    // The lookup accepts the shown title with "&". A category without a picture gives a null
    // string.
    EXPECT_EQ(w.chooser->imageForCategory(QStringLiteral("Sound & Music")), QStringLiteral("PreviewSound"));
    EXPECT_TRUE(w.chooser->imageForCategory(QStringLiteral("Standard")).isNull());

    BaseHiliteButton *sound = w.chooser->entries().first();
    hover(sound);
    EXPECT_FALSE(sound->hilite()) << "a closed chooser ignores the mouse";
    EXPECT_EQ(w.chooser->selectedButton(), nullptr);

    // The same hover is repeated after opening, so the open state is the only difference between
    // the two results.
    w.slide();
    ASSERT_TRUE(w.chooser->opened());
    hover(sound);
    EXPECT_TRUE(sound->hilite());
    EXPECT_EQ(w.chooser->selectedButton(), sound);
}

TEST(TemplateCategoryAnimationView, aSeparatorIsAnInsetLineThatIgnoresTheMouse)
{
    ChooserWindow<TemplateCategoryAnimationView> w(QStringLiteral("category-strings.xml"));
    w.chooser->initButtons();
    const QList<SeparatorView *> lines = w.chooser->findChildren<SeparatorView *>();
    // Stops the test here unless there is exactly one separator, because first needs a non-empty
    // list.
    ASSERT_EQ(lines.size(), 1);
    SeparatorView *line = lines.first();
    // The separator is the third row, at 2 * 32 = 64. Its line is inset by 20 on both sides, 240 -
    // 40 = 200, and lies at half the row height, 16.
    EXPECT_EQ(line->geometry(), QRect(0, 64, 240, 32));
    EXPECT_EQ(line->lineRect(), QRectF(20, 16, 200, 1));
    EXPECT_TRUE(line->testAttribute(Qt::WA_TransparentForMouseEvents));
}

// A click on an entry closes the chooser; the owner takes the title and
// tells the document only once the slide has ended.
TEST(TemplateCategoryAnimationView, aChoiceReachesTheOwnerAfterTheSlide)
{
    ChooserWindow<TemplateCategoryAnimationView> w(QStringLiteral("category-strings.xml"));
    w.chooser->initButtons();
    w.slide();
    BaseHiliteButton *brand = w.chooser->entries().last();
    ASSERT_EQ(brand->text(), QStringLiteral("Brand & Band"));
    // Hovering first gives the entry a highlight, so the last two checks show that closing clears
    // it.
    hover(brand);
    QTest::mouseClick(brand, Qt::LeftButton);
    EXPECT_TRUE(w.choices.isEmpty());
    w.settle();
    EXPECT_FALSE(w.chooser->opened());
    EXPECT_EQ(w.choices, QStringList{QStringLiteral("Brand & Band")});
    EXPECT_FALSE(brand->hilite());
    EXPECT_EQ(w.chooser->selectedButton(), nullptr);
}

TEST(TemplateCategoryAnimationView, thePresentChoiceDrawsInALighterGrey)
{
    ChooserWindow<TemplateCategoryAnimationView> w(QStringLiteral("category-strings.xml"));
    w.chooser->initButtons();
    // The owner may hold the raw name; the entry shows "&".
    w.chooser->selectTitle(QStringLiteral("Sound and Music"));
    const QList<BaseHiliteButton *> entries = w.chooser->entries();
    ASSERT_EQ(entries[1]->text(), QStringLiteral("Sound & Music"));
    // The brightest pixel stands for the drawn text. The limits of 170 and 110 leave a wide gap,
    // so small rendering differences do not matter.
    const int chosen = brightest(entries[1]->grab().toImage());
    const int plain = brightest(entries[0]->grab().toImage());
    EXPECT_GE(chosen, 170);
    EXPECT_LE(plain, 110);
}

TEST(FormatsAnimationView, aSavedTitleNotListedShowsTheLastFormat)
{
    // Nothing saved gives the first format, a listed title gives itself, and an unlisted one falls
    // back to the last.
    const std::pair<QString, QString> cases[] = {
        {QString(), QStringLiteral("CD")},
        {QStringLiteral("DVD"), QStringLiteral("DVD")},
        {QStringLiteral("Cassette"), QStringLiteral("DVD")},
    };
    for (const auto &[saved, shown] : cases) {
        ChooserWindow<FormatsAnimationView> w(QStringLiteral("format-types.xml"));
        // The title has to be saved before initButtons, which the owner's text is checked after. A
        // null string means that nothing is saved at all.
        if (!saved.isNull())
            w.chooser->saveDefaults(saved);
        w.chooser->initButtons();
        EXPECT_EQ(w.owner->text(), shown) << saved.toStdString();
    }
    ChooserWindow<FormatsAnimationView> w(QStringLiteral("format-types.xml"));
    EXPECT_TRUE(w.chooser->changeTitle(QStringLiteral("CD")) == QStringLiteral("CD"));
    EXPECT_FALSE(w.preview->pixmap().isNull()) << "the format's picture is the preview";
}
