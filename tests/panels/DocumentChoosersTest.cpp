/*
 * Drives the format and category choosers of Step 1 in a document window with synthetic hovers and
 * clicks, then checks what the choosers show and what the document's content holds. The first test
 * goes from choice to content and then back, from changed content to the shown title; the second
 * opens, hovers, pictures and closes each chooser under both palettes. Positions, opened state and
 * content are read only after settle(), because a chooser finishes its slide and hands on its
 * choice while events run.
 */
#include "AnimationView.h"
#include "DocumentWindowFixture.h"
#include "AnimationViewMenus.h"
#include "BaseHiliteButton.h"
#include "DocElement.h"
#include "Document.h"
#include "DocumentChoosersFactory.h"
#include "DocumentController.h"
#include "FormatsAnimationView.h"
#include "MenuListButton.h"
#include "MyWindow.h"
#include "TestSupport.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QEnterEvent>
#include <QTest>

#include <gtest/gtest.h>

namespace {
class ChoosersInWindow : public DocumentWindowFixture {
protected:
    // Delivers the enter event straight to the entry, so the hover does not depend on where the
    // real pointer is. sendEvent returns after the entry has handled it.
    static void hover(QWidget *entry)
    {
        QEnterEvent enter(QPointF(5, 5), QPointF(5, 5), QPointF(5, 5));
        QCoreApplication::sendEvent(entry, &enter);
    }
    // Compares the shown text exactly, so a category has to be asked for with "&" and not "and".
    // Null when nothing matches, which callers assert on before clicking.
    static BaseHiliteButton *entryTitled(TemplateCategoryAnimationView *chooser, const QString &title)
    {
        for (BaseHiliteButton *entry : chooser->entries())
            if (entry->text() == title)
                return entry;
        return nullptr;
    }
};
} // namespace

// A new document's window shows the two Step 1 owners with the saved or
// first format and category; a choice reaches the document's content once
// the chooser has closed, and the owners go with Step 1.
TEST_F(ChoosersInWindow, step1ChoicesReachTheDocument)
{
    auto *formats = find<FormatsAnimationView>("_formats");
    auto *templates = find<TemplateCategoryAnimationView>("_templates");
    auto *formatsOwner = find<MenuListButton>("formatsButton");
    ASSERT_TRUE(formats && templates && formatsOwner);
    EXPECT_TRUE(formatsOwner->isVisible());
    // "CD" and "Birthday" are the first entries, expected here because the fixture has removed the
    // saved titles.
    EXPECT_EQ(formatsOwner->text(), QStringLiteral("CD"));
    EXPECT_EQ(templates->selectedTitle(), QStringLiteral("Birthday"));
    EXPECT_TRUE(AnimationViewMenus::menus().contains(formats));

    QTest::mouseClick(formatsOwner, Qt::LeftButton);
    settle();
    ASSERT_TRUE(formats->opened());
    EXPECT_EQ(formats->y(), 0) << "an open chooser hangs from the top of Step 1";
    BaseHiliteButton *dvd = entryTitled(formats, QStringLiteral("DVD"));
    ASSERT_TRUE(dvd);
    hover(dvd);
    QTest::mouseClick(dvd, Qt::LeftButton);
    settle();
    EXPECT_FALSE(formats->opened());
    EXPECT_LT(formats->y(), 0);
    EXPECT_EQ(document->curDocElement()->getDocName(DocElement::kProjectName), QStringLiteral("DVD"));

    // Opens the category chooser directly instead of through its owner button.
    templates->animate();
    settle();
    BaseHiliteButton *sound = entryTitled(templates, QStringLiteral("Sound & Music"));
    ASSERT_TRUE(sound);
    QTest::mouseClick(sound, Qt::LeftButton);
    settle();
    EXPECT_EQ(document->curDocElement()->getDocName(DocElement::kCategoryName), QStringLiteral("Sound and Music"));
    EXPECT_EQ(templates->selectedTitle(), QStringLiteral("Sound & Music"));

    // The category as the content keeps it, shown with the word "and" as
    // "&" only.
    document->curDocElement()->setDocName(DocElement::kCategoryName, QStringLiteral("Standard and Brand"));
    // The content was changed behind the chooser's back, so the title follows only once Step 1 is
    // told to read it again.
    document->updateStep1();
    EXPECT_EQ(templates->selectedTitle(), QStringLiteral("Standard & Brand"));

    document->curDocElement()->initDocElement(QString());
    document->changeStepTo(Document::kStepEditor);
    settle();
    EXPECT_FALSE(formatsOwner->isVisible());
}

// Pictures of each Step 1 chooser open over its place, an entry under the
// mouse, light and dark.
TEST_F(ChoosersInWindow, step1ChooserPictures)
{
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        settle();
        for (const char *name : {"_formats", "_templates"}) {
            auto *chooser = find<TemplateCategoryAnimationView>(name);
            ASSERT_TRUE(chooser);
            chooser->animate();
            settle();
            ASSERT_TRUE(chooser->opened());
            // value(1) gives null for a list of fewer than two entries, where at(1) would stop the
            // program; the assertion below then reports it.
            BaseHiliteButton *entry = chooser->entries().value(1);
            ASSERT_TRUE(entry);
            hover(entry);
            settle();
            const QImage picture = window->grab().toImage();
            EXPECT_TRUE(TestSupport::keepPicture(
                picture, QStringLiteral("chooser-step1%1-%2.png").arg(QString::fromLatin1(name), dark ? "dark" : "light")));
            EXPECT_FALSE(chooser->imgView()->pixmap().isNull()) << name << " previews the entry under the mouse";
            // animate() toggles, so this closes the chooser before the next one is pictured.
            chooser->animate();
            settle();
        }
    }
    QApplication::setPalette(light);
}
