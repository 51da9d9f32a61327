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

#include <QApplication>
#include <QPushButton>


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
