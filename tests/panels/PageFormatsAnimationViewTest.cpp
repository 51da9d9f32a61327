#include "BaseHiliteButton.h"
#include "ChooserServices.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocElement.h"
#include "DocPref.h"
#include "DocumentWindowFixture.h"
#include "Document.h"
#include "DocumentChoosersFactory.h"
#include "DocumentController.h"
#include "DocumentLayout.h"
#include "LabelElement.h"
#include "MyWindow.h"
#include "PageFormatsAnimationView.h"
#include "TestSupport.h"

#include <QApplication>
#include <QLabel>
#include <QTest>

#include <gtest/gtest.h>

namespace {
// The Step 3 page as the chooser sees it: what it was told, and whether
// the Step 3 buttons were showing when it was told.
struct RecordingPage : Step3PageSnapshotInterface {
    QWidget *buttons = nullptr;
    QList<std::pair<bool, bool>> calls;
    void setStopDraw(bool stop) override { calls.append({stop, buttons && !buttons->isHidden()}); }
};

class PageFormatsChooser : public DocumentWindowFixture {
protected:
    void SetUp() override
    {
        DocumentWindowFixture::SetUp();
        DocElement *content = document->curDocElement();
        content->initDocElement(QString());
        DesignItem *disc =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        ASSERT_TRUE(disc);
        content->setSelectedDesignItem(disc);
        // The page gives the disc a label item on entering Step 3: the last
        // product holding a disc.
        const auto products = content->getLabelElementsByAllDesignItems();
        sheet = products.size() - 1;
        while (sheet > 0 && !products.at(sheet)->hasDesignElement(QStringLiteral("CDDisc")))
            --sheet;
        ASSERT_GT(sheet, 0);
        content->setSelectedLabelItem(content->addLabelElement(products.at(sheet).get()));
        document->changeStepTo(Document::kStepPrint);
        settle();
        chooser = find<PageFormatsAnimationView>("_pfaView");
        ASSERT_TRUE(chooser);
    }

    PageFormatsAnimationView *chooser = nullptr;
    qsizetype sheet = 0;
};
} // namespace

// Entering Step 3 lists the products that hold the disc, the selected one
// highlighted and on the owner; the list shows its top when it overflows.
TEST_F(PageFormatsChooser, listsTheProductsOfTheDesignItems)
{
    const auto products = document->curDocElement()->getLabelElementsByAllDesignItems();
    const QList<BaseHiliteButton *> entries = chooser->entries();
    ASSERT_FALSE(entries.isEmpty());
    EXPECT_EQ(entries.size(), products.size());
    ASSERT_TRUE(chooser->selectedButton());
    EXPECT_TRUE(chooser->selectedButton()->hilite());
    EXPECT_EQ(chooser->selectedButton(), entries.at(sheet));
    EXPECT_EQ(chooser->getButton()->text(), chooser->selectedButton()->text());
    EXPECT_TRUE(chooser->text1()->text().startsWith(QStringLiteral("Format:\n")));
    EXPECT_FALSE(chooser->imgView()->pixmap().isNull());
    // Rows 24 apart from the top; more than fit: the list grows and shows
    // its top.
    EXPECT_EQ(entries.at(1)->geometry(), QRect(0, 24, 260, 24));
    QWidget *list = chooser->buttonView();
    ASSERT_GT(24 * entries.size(), list->parentWidget()->height());
    EXPECT_EQ(list->height(), 24 * entries.size());
    EXPECT_EQ(list->y(), 0);
}

TEST_F(PageFormatsChooser, showsThePaperSizeInTheUsersUnit)
{
    const std::shared_ptr<DocPref> preferences = DocPref::getDocPref();
    ASSERT_TRUE(preferences);
    const int units = preferences->units();
    preferences->setUnits(3);
    EXPECT_EQ(chooser->changeTitle(QStringLiteral("Letter Plain")), QStringLiteral("Letter Plain"));
    const QString paper = chooser->text2()->text();
    EXPECT_TRUE(paper.contains(QStringLiteral("Width: 215.90 mm"))) << paper.toStdString();
    EXPECT_TRUE(paper.contains(QStringLiteral("Height: 279.40 mm"))) << paper.toStdString();
    EXPECT_EQ(chooser->text1()->text(), QStringLiteral("Format:\nLetter Plain"));
    // An unknown product changes nothing but comes back.
    EXPECT_EQ(chooser->changeTitle(QStringLiteral("No Such Sheet")), QStringLiteral("No Such Sheet"));
    EXPECT_EQ(chooser->text2()->text(), paper);
    preferences->setUnits(units);
}

// The buttons go before the opening slide and come back, with the page
// drawing from the model, only once the closing slide has ended.
TEST_F(PageFormatsChooser, freezesThePageWhileOpen)
{
    RecordingPage page;
    page.buttons = chooser->step3ButtonsView();
    ASSERT_TRUE(page.buttons);
    chooser->setStep3Page(&page);
    chooser->animate();
    EXPECT_TRUE(page.buttons->isHidden());
    EXPECT_EQ(page.calls, (QList<std::pair<bool, bool>>{{true, false}}));
    settle();
    chooser->animate();
    EXPECT_TRUE(page.buttons->isHidden()) << "still sliding";
    EXPECT_EQ(page.calls.size(), 1);
    settle();
    EXPECT_FALSE(page.buttons->isHidden());
    EXPECT_EQ(page.calls, (QList<std::pair<bool, bool>>{{true, false}, {false, true}}));
    chooser->setStep3Page(nullptr);
}

// A choice of another product adds it as a page of the document.
TEST_F(PageFormatsChooser, aChoiceBecomesTheShownPage)
{
    const QList<BaseHiliteButton *> entries = chooser->entries();
    BaseHiliteButton *other = nullptr;
    for (BaseHiliteButton *entry : entries)
        if (entry != chooser->selectedButton())
            other = entry;
    ASSERT_TRUE(other);
    chooser->animate();
    settle();
    QTest::mouseClick(other, Qt::LeftButton);
    settle();
    const LabelElement *shown = document->curDocElement()->getSelectedLabelElement();
    ASSERT_TRUE(shown);
    EXPECT_EQ(shown->getID(), other->text());
    EXPECT_EQ(chooser->getButton()->text(), other->text());
}

TEST_F(PageFormatsChooser, pictures)
{
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        chooser->animate();
        settle();
        EXPECT_TRUE(TestSupport::keepPicture(window->grab().toImage(),
                                             QStringLiteral("chooser-step3-%1.png").arg(dark ? "dark" : "light")));
        chooser->animate();
        settle();
    }
    QApplication::setPalette(light);
}
