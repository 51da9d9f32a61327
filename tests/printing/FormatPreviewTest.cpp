#include "PrintingFixture.h"

#include "DesignItemView.h"
#include "FormatPreview.h"
#include "LayerItem.h"
#include "NotificationCenter.h"
#include "Step3PageArea.h"

#include <QScrollArea>
#include <QScrollBar>
#include <QTest>

namespace {
bool backgroundVisible(const DesignItem &item)
{
    return !item.getLayersArray().isEmpty() && item.getLayersArray().first()->isVisible();
}
} // namespace

using FormatPreviewTest = PrintingFixture;

// A disc and a booklet share one scale, the smaller of their fitting
// scales, so the disc is drawn narrower than the list when the booklet is
// the wider shape.
TEST_F(FormatPreviewTest, thumbnailsShareTheSmallerFittingScale)
{
    FormatPreview list;
    list.setDocElement(content.get());
    list.fillDesignItemsView();
    const QList<DesignItemView *> thumbnails = list.thumbnails();
    ASSERT_EQ(thumbnails.size(), 2);
    const float width = FormatPreview::kListWidth - 20 - 2;
    const float discScale = width / float(disc->getDesignElement()->getFrameT().width());
    const float bookletScale = width / float(booklet->getDesignElement()->getFrameT().width());
    EXPECT_FLOAT_EQ(list.thumbnailScale(), std::min({discScale, bookletScale, 1.0f}));
    EXPECT_EQ(thumbnails.at(0)->getDesignItem().get(), disc);
    // Each thumbnail is its shape's height at the scale and 24 for the title,
    // 12 apart.
    EXPECT_NEAR(thumbnails.at(0)->height(),
                disc->getDesignElement()->getFrameT().height() * list.thumbnailScale() + 24, 1);
    EXPECT_NEAR(thumbnails.at(1)->y(), thumbnails.at(0)->geometry().bottom() + 1 + 12, 1);
}

// Drawing a thumbnail and making either drag picture leave the design
// item's changed flag, bleeds and background visibility as they were.
TEST_F(FormatPreviewTest, drawingAndDraggingChangeNothingOnTheDesignItem)
{
    show(twoDiscs());
    disc->setPrintBleeds(9);
    disc->setVisibleBackgroundLayer(false);
    disc->setDirty(false);
    ASSERT_FALSE(backgroundVisible(*disc));
    FormatPreview list;
    list.setDocElement(content.get());
    list.setCustomPageView(page.get());
    list.fillDesignItemsView();
    DesignItemView *thumbnail = list.thumbnails().at(0);
    QImage picture(thumbnail->size(), QImage::Format_ARGB32_Premultiplied);
    picture.fill(Qt::transparent);
    {
        QPainter painter(&picture);
        thumbnail->drawThumbnail(painter);
    }
    EXPECT_FALSE(thumbnail->dragPicture().isNull());
    page->setEditMode(true);
    EXPECT_TRUE(thumbnail->editMode());
    EXPECT_FALSE(thumbnail->dragPicture().isNull());
    EXPECT_FALSE(disc->isDirty());
    EXPECT_EQ(disc->getPrintBleeds(), 9);
    EXPECT_FALSE(backgroundVisible(*disc));
}

// A thumbnail holds its design item weakly: once the document lets go of
// it, the thumbnail shows and does nothing.
TEST_F(FormatPreviewTest, thumbnailsOutliveTheirDesignItems)
{
    FormatPreview list;
    list.setDocElement(content.get());
    list.fillDesignItemsView();
    DesignItemView *thumbnail = list.thumbnails().at(1);
    content->removeDesignItem(booklet);
    document.undo.removeAllActions();
    EXPECT_EQ(thumbnail->getDesignItem(), nullptr);
    QImage picture(thumbnail->size(), QImage::Format_ARGB32_Premultiplied);
    QPainter painter(&picture);
    thumbnail->drawThumbnail(painter);
    EXPECT_TRUE(thumbnail->dragPicture().isNull());
}

// A double click on the thumbnail of a design item whose label product the
// document lacks adds the catalogue's product and shows it on the page.
TEST_F(FormatPreviewTest, doubleClickSelectsAndAnnouncesTheDesignItem)
{
    content->addLabelElement(twoDiscs().get());
    Step3PageArea area;
    area.resize(1000, 700);
    area.page()->initDocElement(content.get());
    area.designItems()->setDocElement(content.get());
    area.designItems()->fillDesignItemsView();
    area.show();
    DesignItemView *thumbnail = area.designItems()->thumbnails().at(1);
    DesignItem *told = nullptr;
    QObject observer;
    NotificationCenter::defaultCenter().addObserver(
        &observer, DesignItemView::kDoubleClickDINotification, [&told](const Notification &notification) {
            if (const auto *item = notification.objectAs<DesignItem *>())
                told = *item;
        });
    QTest::mouseDClick(thumbnail, Qt::LeftButton);
    EXPECT_EQ(content->getSelectedDesignItem(), booklet);
    // The document shows the design item's product (its Step 3 controller).
    EXPECT_EQ(told, booklet);
}

// Scrolling the last thumbnail into view goes to the end of the list and
// never past it; one in view does not scroll.
TEST_F(FormatPreviewTest, scrollingStopsAtTheEndOfTheList)
{
    for (int more = 0; more < 4; ++more)
        addItem(QStringLiteral("CDDisc"));
    QScrollArea area;
    auto *list = new FormatPreview;
    area.setWidget(list);
    list->setScrollArea(&area);
    area.resize(FormatPreview::kListWidth + 20, 300);
    list->setDocElement(content.get());
    list->fillDesignItemsView();
    area.show();
    QScrollBar *bar = area.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(list->thumbnails().at(0)->scrollDIFrameToVisible(), -1);
    const int target = list->thumbnails().last()->scrollDIFrameToVisible();
    EXPECT_EQ(target, bar->maximum());
    QTRY_COMPARE(bar->value(), bar->maximum());
    bar->setValue(bar->maximum());
    EXPECT_EQ(list->thumbnails().at(0)->scrollDIFrameToVisible(), 0);
}

// "Remove Element" asks first and removes undoably; a design item that may
// not be removed is neither asked about nor removed.
TEST_F(FormatPreviewTest, removeElementAsksAndHonoursTheDeleteFlag)
{
    show(twoDiscs());
    FormatPreview list;
    list.setDocElement(content.get());
    list.setCustomPageView(page.get());
    page->setFormatPreview(&list);
    list.fillDesignItemsView();
    booklet->setDelete(false);
    list.thumbnails().at(1)->deleteDesingItem();
    EXPECT_TRUE(questions.isEmpty());
    EXPECT_EQ(content->getDesignItems().size(), 2);
    booklet->setDelete(true);
    answer = false;
    list.thumbnails().at(1)->deleteDesingItem();
    EXPECT_EQ(content->getDesignItems().size(), 2);
    answer = true;
    list.thumbnails().at(1)->deleteDesingItem();
    EXPECT_EQ(questions.size(), 2);
    EXPECT_EQ(content->getDesignItems().size(), 1);
    EXPECT_EQ(list.thumbnails().size(), 1);
    document.undo.undo();
    EXPECT_EQ(content->getDesignItems().size(), 2);
}
