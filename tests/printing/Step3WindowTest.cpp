#include "../editor/DocumentFixture.h"
#include "PrintingFixture.h"

#include "CustomPageView.h"
#include "DocumentController.h"
#include "FormatPreview.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "LayerItem.h"
#include "MyWindow.h"
#include "PrintingFactory.h"
#include "Step3PageArea.h"
#include "TestSupport.h"

#include "DesignItemView.h"
#include "Pasteboard.h"

#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTest>


// The document window's Step 3 with the printing library's views: a sheet
// of two discs, a booklet sheet and a printer's disc tray, each in normal
// and edit mode, light and dark, at the start size and a small laptop's
// size. The pictures go to "screenshots" beside the test program.
class Step3Window : public DocumentTest {
protected:
    void SetUp() override
    {
        DocumentTest::SetUp();
        PrintingFactory::install();
    }
    void TearDown() override
    {
        PrintingFactory::uninstall();
        DocumentTest::TearDown();
    }
};

TEST_F(Step3Window, showsTheSheetWithItsDesignsInEveryMode)
{
    const QPalette light = QApplication::palette();
    DocumentController controller;
    Document *document = controller.newDocument();
    DocElement *content = document->curDocElement();
    content->initDocElement(QString());
    content->setDocName(DocElement::kProjectName, QStringLiteral("CD/DVD"));
    QList<DesignItem *> items;
    const std::pair<const char *, QColor> designs[] = {{"CDDisc", QColor(0x2a, 0x6f, 0xd6)},
                                                       {"CDBooklet", QColor(0xe0, 0x7a, 0x1f)}};
    for (const auto &[sid, colour] : designs) {
        DesignItem *item = content->addDesignElement(DesignElement::findDesignElementByID(QString::fromLatin1(sid)).get());
        ASSERT_TRUE(item);
        const double layer = item->getSelectedLayer()->getID();
        item->addFrames({filledRect(QRectF(-20, -20, 400, 700), colour, layer),
                         filledRect(QRectF(60, 60, 120, 60), Qt::white, layer)});
        items.append(item);
    }
    content->setSelectedDesignItem(items.first());
    MyWindow *window = document->documentWindow();
    window->setMinimumSize(0, 0);
    window->show();
    Step3PageArea *area = window->findChild<Step3PageArea *>();
    ASSERT_TRUE(area);
    document->changeStepTo(3);
    QApplication::processEvents();
    EXPECT_EQ(area->designItems()->thumbnails().size(), content->getDesignItems().size());

    const char *products[] = {"Avery Zweckform L6015 (A4)", "Avery CD Booklet (Letter)", "Epson Tray Type 2 (CD Tray)"};
    for (const char *name : products) {
        const auto catalogue = LabelElement::findLabelElementByName(QString::fromLatin1(name));
        ASSERT_TRUE(catalogue) << name;
        LabelItem *item = content->addLabelElement(catalogue.get());
        CustomPageView *page = area->page();
        page->setLabelElement(item->getLabelElement());
        for (const bool dark : {false, true}) {
            QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
            for (const QSize size : {QSize(1300, 800), QSize(1024, 700)}) {
                window->resize(size);
                for (const bool edit : {false, true}) {
                    page->setEditMode(edit);
                    QApplication::processEvents();
                    const QImage picture = window->grab().toImage();
                    const QString shot = QStringLiteral("step3-%1-%2-%3-%4x%5.png")
                                             .arg(QString::fromLatin1(name).section(QLatin1Char(' '), 0, 2).simplified()
                                                      .replace(QLatin1Char(' '), QLatin1Char('-')))
                                             .arg(edit ? QStringLiteral("edit") : QStringLiteral("normal"))
                                             .arg(dark ? QStringLiteral("dark") : QStringLiteral("light"))
                                             .arg(size.width())
                                             .arg(size.height());
                    SCOPED_TRACE(shot.toStdString());
                    EXPECT_TRUE(TestSupport::keepPicture(picture, shot));
                    // The whole paper fits the page's scroll area.
                    const QSize visible = area->pageScrollArea()->viewport()->size();
                    EXPECT_LE(page->width(), visible.width() + 1);
                    EXPECT_LE(page->height(), visible.height() + 1);
                    EXPECT_EQ(area->modeButton()->isChecked(), edit);
                }
            }
        }
    }
    QApplication::setPalette(light);
}

namespace {
// A drop of the design item's thumbnail as the window system delivers it:
// enter, move and drop at the page's view point; whether the page took it.
bool dropThumbnail(CustomPageView *page, const DesignItem *item, const QPoint &at)
{
    QMimeData data;
    data.setData(Pasteboard::mimeType(DesignElement::getDragType()), CustomPageView::draggedIdentifier(item->getID()));
    QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &enter);
    QDragMoveEvent move(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &move);
    if (!enter.isAccepted() || !move.isAccepted())
        return false;
    QDropEvent drop(QPointF(at), Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(page, &drop);
    return drop.isAccepted();
}

// How many pixels of two pictures of one size differ clearly (by more than
// a quarter of a colour channel).
int clearlyDiffering(const QImage &a, const QImage &b)
{
    int count = 0;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const QColor p = a.pixelColor(x, y), q = b.pixelColor(x, y);
            if (std::max({std::abs(p.red() - q.red()), std::abs(p.green() - q.green()), std::abs(p.blue() - q.blue())}) > 64)
                ++count;
        }
    return count;
}

// The page's view point of a point of the page (in points).
QPoint viewPoint(const CustomPageView *page, const QPointF &pagePoint)
{
    return ((pagePoint - page->pageBounds().topLeft()) * page->getZoomValue()).toPoint();
}
} // namespace

// As a user meets Step 3 with two disc designs on a sheet of two discs: a
// thumbnail dropped in the middle of a disc (where the dragged picture's
// centre is) prints there; a click in the middle of a disc selects it, and
// the selection shows; Assign then prints the chosen design on it, and with
// nothing selected on every disc.
TEST_F(Step3Window, aDesignDroppedOrAssignedPrintsOnThePositionItWasGiven)
{
    DocumentController controller;
    Document *document = controller.newDocument();
    DocElement *content = document->curDocElement();
    content->initDocElement(QString());
    content->setDocName(DocElement::kProjectName, QStringLiteral("CD/DVD"));
    const QColor blue(0x2a, 0x6f, 0xd6), orange(0xe0, 0x7a, 0x1f);
    QList<DesignItem *> items;
    for (const QColor &colour : {blue, orange}) {
        DesignItem *item =
            content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        ASSERT_TRUE(item);
        item->addFrames({filledRect(QRectF(-20, -20, 400, 400), colour, item->getSelectedLayer()->getID())});
        items.append(item);
    }
    content->setSelectedDesignItem(items.first());
    MyWindow *window = document->documentWindow();
    window->setMinimumSize(0, 0);
    window->resize(1300, 760);
    window->show();
    Step3PageArea *area = window->findChild<Step3PageArea *>();
    ASSERT_TRUE(area);
    document->changeStepTo(3);
    const auto sheet = LabelElement::findLabelElementByName(QStringLiteral("Avery Zweckform L6015 (A4)"));
    ASSERT_TRUE(sheet);
    CustomPageView *page = area->page();
    page->setLabelElement(content->addLabelElement(sheet.get())->getLabelElement());
    QApplication::processEvents();
    const QList<DesignElement::Ptr> positions = page->getDesignElements();
    ASSERT_EQ(positions.size(), 2);
    const auto middle = [&](int index) { return viewPoint(page, positions.at(index)->getFrameT().center()); };
    // A point of the disc's ring, between the hole and the rim.
    const auto ring = [&](int index) {
        const QRectF frame = positions.at(index)->getFrameT();
        return viewPoint(page, frame.center() + QPointF(0, frame.height() * 0.35));
    };
    const auto shownAt = [&](const QPoint &at) {
        QApplication::processEvents();
        return page->grab().toImage().pixelColor(at);
    };
    const auto near = [](const QColor &a, const QColor &b) {
        return std::abs(a.red() - b.red()) < 12 && std::abs(a.green() - b.green()) < 12 && std::abs(a.blue() - b.blue()) < 12;
    };

    // Dropped on the middle of the second disc.
    ASSERT_TRUE(dropThumbnail(page, items.at(1), middle(1)));
    EXPECT_EQ(positions.at(1)->getPrintingMode(), items.at(1)->getID());
    EXPECT_TRUE(near(shownAt(ring(1)), orange)) << shownAt(ring(1)).name().toStdString();

    // The selection shows: a click on the middle of the second disc selects
    // it, and the page then looks different around that disc only.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(4, 4));
    const QImage unselected = page->grab().toImage();
    QTest::mouseClick(page, Qt::LeftButton, {}, middle(1));
    ASSERT_EQ(page->selectedIndex(), 1);
    QApplication::processEvents();
    const QImage selected = page->grab().toImage();
    TestSupport::keepPicture(window->grab().toImage(), QStringLiteral("step3-selected-position.png"));
    const auto around = [&](int index) {
        return page->rect().intersected(QRect(middle(index), QSize(1, 1)).marginsAdded(QMargins(120, 120, 120, 120)));
    };
    // A mark all round the disc, not a hairline.
    const double rim = 3.14 * positions.at(1)->getFrameT().width() * page->getZoomValue();
    EXPECT_GT(clearlyDiffering(unselected.copy(around(1)), selected.copy(around(1))), 2 * rim);
    EXPECT_EQ(TestSupport::largestDifference(unselected.copy(around(0)), selected.copy(around(0))), 0);

    // Assign: the blue design on the selected second disc only.
    for (DesignItemView *thumbnail : area->designItems()->thumbnails())
        if (thumbnail->getDesignItem().get() == items.at(0))
            QTest::mouseClick(thumbnail, Qt::LeftButton, {}, thumbnail->rect().center());
    ASSERT_EQ(content->getSelectedDesignItem(), items.at(0));
    QTest::mouseClick(area->assignButton(), Qt::LeftButton);
    EXPECT_EQ(positions.at(0)->getPrintingMode(), CustomPageView::kDefaultMode);
    EXPECT_EQ(positions.at(1)->getPrintingMode(), items.at(0)->getID());
    EXPECT_TRUE(near(shownAt(ring(1)), blue));

    // Nothing selected: the orange design on every disc.
    QTest::mouseClick(page, Qt::LeftButton, {}, QPoint(4, 4));
    ASSERT_EQ(page->selectedIndex(), -1);
    for (DesignItemView *thumbnail : area->designItems()->thumbnails())
        if (thumbnail->getDesignItem().get() == items.at(1))
            QTest::mouseClick(thumbnail, Qt::LeftButton, {}, thumbnail->rect().center());
    QTest::mouseClick(area->assignButton(), Qt::LeftButton);
    for (int index : {0, 1}) {
        EXPECT_EQ(positions.at(index)->getPrintingMode(), items.at(1)->getID());
        EXPECT_TRUE(near(shownAt(ring(index)), orange)) << index;
    }
}
