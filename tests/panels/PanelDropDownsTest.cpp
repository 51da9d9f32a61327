/*
 * Opens and closes drop-down choosers under an owner button in a bare panel, then checks their
 * geometry, their entries, the owner's text and what the panel is told. A test fills the chooser's
 * list before awakeFromNib(), which puts the restored or first name on the owner. From then on
 * animate() toggles between open and closed, and settle() must run before the end of a slide is
 * checked. DropDownPanel sets the slide duration shared by all choosers to 0 and puts the default
 * back when it goes.
 */
#include "AnimationView.h"
#include "BaseHiliteButton.h"
#include "FontTypeAnimationView.h"
#include "ImageTypeAnimationView.h"
#include "MenuListButton.h"
#include "TextTypeAnimationView.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// A Step 2 panel that records what its barcode-type list tells it.
class RecordingPanel : public AnimationView {
    Q_OBJECT
public:
    using AnimationView::AnimationView;
    // Q_INVOKABLE puts the method into the meta-object, so it can be called by name through a
    // plain base pointer. One entry is recorded per slide: false for opening, true for closing.
    Q_INVOKABLE void openBarcodeTypePopup(bool closing) { popups << closing; }
    Q_INVOKABLE void setCategory(const QString &category) { categories << category; }
    QList<bool> popups;
    QStringList categories;
};

class ListedBarcodeTypes : public BarcodeTypeAnimationView {
public:
    using BarcodeTypeAnimationView::BarcodeTypeAnimationView;
    // While this is unset the chooser lists what its base class finds. Any set value replaces that
    // list, even an empty one, and it has to be set before awakeFromNib().
    std::optional<QStringList> names;
    std::optional<QStringList> listNames() const override
    {
        return names ? names : BarcodeTypeAnimationView::listNames();
    }
};

// Work started by an event of one pass may be delivered only in a later one, hence several passes.
// Nothing here waits for time to go by, so this is enough only with the slide duration of 0 that
// DropDownPanel sets.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

QStringList titles(TemplateCategoryAnimationView *chooser)
{
    QStringList shown;
    for (BaseHiliteButton *entry : chooser->entries())
        shown << entry->text();
    return shown;
}

// A panel 600 high with an owner button; the chooser is built by the test.
struct DropDownPanel {
    DropDownPanel()
    {
        // The duration is static and so holds for every AnimationView in the process, which is why
        // the destructor has to reset it.
        AnimationView::setSlideDuration(0);
        panel.setGeometry(0, 0, 260, 600);
        owner = new MenuListButton(&panel);
        owner->setHilite(false);
        // Its bottom edge 300 above the panel's bottom.
        owner->setGeometry(20, 276, 180, 24);
        panel.show();
    }
    ~DropDownPanel() { AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds); }
    // Puts the closed chooser exactly over its owner and connects the two and the panel. It also
    // removes the chooser's saved choice, so it must run before awakeFromNib(), and a test that
    // needs a saved choice has to write it afterwards or do without attach().
    template <typename Chooser> Chooser *attach(Chooser *chooser)
    {
        chooser->setGeometry(owner->geometry());
        owner->setAnimationView(chooser);
        chooser->setBav(&panel);
        UserDefaults::standardUserDefaults().removeObjectForKey(chooser->userDefaultsKey());
        chooser->show();
        return chooser;
    }

    RecordingPanel panel;
    MenuListButton *owner = nullptr;
};
} // namespace

// The list grows below its owner to the height of all its names and shrinks
// back onto the owner; the panel hears each slide before it starts.
TEST(BarcodeTypeAnimationView, opensBelowItsOwnerToTheListsHeight)
{
    // Rows are 24 high with 1 added for the whole list: 3 * 24 + 1 = 73 and 8 * 24 + 1 = 193. The
    // top is the owner's bottom edge, 276 + 24 = 300.
    const std::pair<int, int> cases[] = {{3, 73}, {8, 193}};
    for (const auto &[count, height] : cases) {
        DropDownPanel p;
        auto *chooser = p.attach(new ListedBarcodeTypes(&p.panel));
        QStringList names;
        for (int k = 0; k < count; ++k)
            names << QStringLiteral("Type %1").arg(k);
        chooser->names = names;
        chooser->awakeFromNib();
        EXPECT_EQ(p.owner->text(), QStringLiteral("Type 0")) << "no saved type: the first of the list";
        EXPECT_EQ(chooser->geometry(), p.owner->geometry());
        chooser->animate();
        settle();
        EXPECT_EQ(chooser->geometry(), QRect(20, 300, 180, height)) << count;
        chooser->animate();
        settle();
        EXPECT_EQ(chooser->geometry(), p.owner->geometry()) << count;
        EXPECT_EQ(p.panel.popups, (QList<bool>{false, true}));
        EXPECT_EQ(titles(chooser).size(), count);
    }
}

// No names are injected here, so the text on the owner comes from the class's own listNames().
TEST(BarcodeTypeAnimationView, takesTheInstalledBarcodeTypes)
{
    DropDownPanel p;
    auto *chooser = p.attach(new BarcodeTypeAnimationView(&p.panel));
    chooser->awakeFromNib();
    EXPECT_EQ(p.owner->text(), QStringLiteral("Code 128"));
}

// With an entry container the font list reaches down to 10 above the
// panel's bottom when the families fill it, and is as high as its families
// otherwise; the text area shows again only after the closing slide.
TEST(FontTypeAnimationView, opensIntoTheRoomBelowItsOwner)
{
    // The room is 600 - 300 - 10 = 290. A hundred families at 32 each need far more and are cut to
    // it; five need 5 * 32 = 160 and fit.
    const std::pair<int, int> cases[] = {{100, 290}, {5, 160}};
    for (const auto &[count, height] : cases) {
        DropDownPanel p;
        // The text area and the container live on the stack but have parents. Being declared after
        // p they are destroyed first and leave their parents, which would otherwise try to delete
        // them.
        QWidget textArea(&p.panel);
        auto *chooser = new FontTypeAnimationView(&p.panel);
        QWidget container(chooser);
        chooser->setButtonView(&container);
        chooser->setTvContentsScrollView(&textArea);
        QStringList families;
        for (int k = 0; k < count; ++k)
            families << QStringLiteral("Family %1").arg(k);
        chooser->setFontFamilies(families);
        p.attach(chooser);
        chooser->awakeFromNib();
        // The container is one row higher than its families: for 5 of them it is 192, while the
        // open chooser is only 160.
        EXPECT_EQ(container.height(), 32 * (count + 1));
        chooser->animate();
        // Checked before settle(), because the text area has to go at once and not when the slide
        // ends.
        EXPECT_TRUE(textArea.isHidden());
        settle();
        EXPECT_EQ(chooser->geometry(), QRect(20, 300, 180, height)) << count;
        chooser->animate();
        EXPECT_TRUE(textArea.isHidden()) << "still sliding";
        settle();
        EXPECT_FALSE(textArea.isHidden());
        EXPECT_TRUE(chooser->isHidden());
    }
}

TEST(FontTypeAnimationView, aChosenFamilyIsShownAgainAfterARestart)
{
    {
        DropDownPanel p;
        auto *chooser = p.attach(new FontTypeAnimationView(&p.panel));
        chooser->setFontFamilies({QStringLiteral("Alpha Sans"), QStringLiteral("Beta Serif")});
        chooser->awakeFromNib();
        chooser->animate();
        settle();
        QTest::mouseClick(chooser->entries().at(1), Qt::LeftButton);
        settle();
        EXPECT_EQ(p.owner->text(), QStringLiteral("Beta Serif"));
    }
    // attach() is left out here since it would remove the choice saved by the first chooser. This
    // chooser gets no families either, so the name on the owner comes from the saved value.
    DropDownPanel p;
    auto *chooser = new FontTypeAnimationView(&p.panel);
    chooser->setGeometry(p.owner->geometry());
    p.owner->setAnimationView(chooser);
    chooser->awakeFromNib();
    EXPECT_EQ(p.owner->text(), QStringLiteral("Beta Serif"));
}

// Background categories never show; the category the image panel keeps
// under "LibraryCategory" is the one the chooser shows; a choice reaches
// the panel.
TEST(ImageTypeAnimationView, listsNoBackgroundCategoryAndRestoresThePanelsCategory)
{
    DropDownPanel p;
    auto *chooser = new ImageTypeAnimationView(&p.panel);
    chooser->setImageCategories({QStringLiteral("Dance"), QStringLiteral("Background_Gradients"),
                                 QStringLiteral("Music")});
    p.attach(chooser);
    // Written after attach(), which removes the value under the chooser's own key, and before
    // awakeFromNib(), after which the owner must show it.
    UserDefaults::standardUserDefaults().setObject(PlistValue(QStringLiteral("Music")),
                                                   QStringLiteral("LibraryCategory"));
    chooser->awakeFromNib();
    EXPECT_EQ(titles(chooser), (QStringList{QStringLiteral("Dance"), QStringLiteral("Music")}));
    EXPECT_EQ(p.owner->text(), QStringLiteral("Music"));
    EXPECT_EQ(chooser->alpha(), 0);

    chooser->animate();
    settle();
    EXPECT_EQ(chooser->alpha(), 1);
    // Two categories remain after the background one is dropped: 2 * 32 + 1 = 65.
    EXPECT_EQ(chooser->geometry(), QRect(20, 300, 180, 65));
    QTest::mouseClick(chooser->entries().at(0), Qt::LeftButton);
    settle();
    EXPECT_EQ(p.panel.categories, QStringList{QStringLiteral("Dance")});
    EXPECT_EQ(chooser->alpha(), 0);
    EXPECT_TRUE(chooser->entries().at(0)->isHidden());
    EXPECT_EQ(chooser->geometry(), p.owner->geometry());
    // The defaults are shared by all tests, so the category is not left behind for the next one.
    UserDefaults::standardUserDefaults().removeObjectForKey(QStringLiteral("LibraryCategory"));
}

TEST(TextTypeAnimationView, listsTheTextRolesDownFromItsOwner)
{
    DropDownPanel p;
    auto *chooser = p.attach(new TextTypeAnimationView(&p.panel));
    chooser->awakeFromNib();
    const QStringList roles = titles(chooser);
    // Stops here on a short list, since first() below needs at least one entry.
    ASSERT_GE(roles.size(), 2);
    EXPECT_EQ(roles.first(), QStringLiteral("MAIN TITLE"));
    EXPECT_EQ(p.owner->text(), QStringLiteral("MAIN TITLE"));
    chooser->animate();
    settle();
    EXPECT_EQ(chooser->geometry(), QRect(20, 300, 180, 32 * int(roles.size()) + 1));
    // Flipped: the first role right below the owner.
    EXPECT_EQ(chooser->entries().first()->y(), 0);
}

// Pictures of the four drop-downs open below their owners, light and dark.
TEST(PanelDropDowns, pictures)
{
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        DropDownPanel p;
        p.panel.setBackColor(dark ? QColor(50, 50, 50) : QColor(Qt::white));
        auto *barcode = new ListedBarcodeTypes(&p.panel);
        p.attach(barcode);
        barcode->names = QStringList{QStringLiteral("Code 128"), QStringLiteral("EAN-13"), QStringLiteral("QR Code")};
        barcode->awakeFromNib();
        // Both lists are open in one picture. The first owner moves to the top, where three rows
        // end at 44 + 73 = 117, well above the second owner at 276. The chooser has to be moved
        // along with it.
        p.owner->setGeometry(20, 20, 180, 24);
        barcode->setGeometry(p.owner->geometry());
        barcode->animate();
        auto *owner2 = new MenuListButton(&p.panel);
        owner2->setGeometry(20, 276, 180, 24);
        owner2->show();
        auto *fonts = new FontTypeAnimationView(&p.panel);
        fonts->setGeometry(owner2->geometry());
        owner2->setAnimationView(fonts);
        fonts->setFontFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("DejaVu Serif"),
                                QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Liberation Sans")});
        fonts->awakeFromNib();
        fonts->animate();
        settle();
        p.panel.resize(260, 600);
        EXPECT_TRUE(TestSupport::keepPicture(p.panel.grab().toImage(),
                                             QStringLiteral("dropdowns-%1.png").arg(dark ? "dark" : "light")));
    }
    // The palette belongs to the whole application and would colour later tests.
    QApplication::setPalette(light);
}

#include "PanelDropDownsTest.moc"
