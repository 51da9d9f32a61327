/*
 * Drives a document in its print step through the real controller and views and checks what
 * printing, page choice and the print options lead to. The fixture replaces the runner that
 * executes print dialogs and message boxes, so each one handed to it is recorded in a list and
 * answered at once. A test sets a printer list, a destination and the answer to give, triggers an
 * action, and then compares the recorded dialogs, the label pages or the stored defaults with what
 * it expects. Preferences, user defaults and the installed factories are shared by the whole
 * process, so setup puts them in a known state before it makes the document.
 */
#include "../editor/DocumentFixture.h"
#include "PrintingFixture.h"

#include "AnimationView.h"
#include "CalibrationLink.h"
#include "DocPref.h"
#include "DocumentController.h"
#include "DiscPrintingFixture.h"
#include "DiscPrintingRoad.h"
#include "DocumentLayout.h"
#include "LabelElement.h"
#include "LabelItem.h"
#include "MyImage.h"
#include "MyWindow.h"
#include "NotificationCenter.h"
#include "PrintAlertDialog.h"
#include "PrintAnimationView.h"
#include "PrintUnitStepper.h"
#include "PrintingDialogs.h"
#include "PrintingFactory.h"
#include "PrintingPanel.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextField.h"
#include "Step3PageArea.h"
#include "onlyTextClosedButton.h"

#include "../core_ui/ModalDriver.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPrintDialog>
#include <QPushButton>
#include <QSignalSpy>

#include <memory>

// A document with a disc and a booklet design item, the disc selected, in
// Step 3 with the printing library's views. The print dialogs and questions
// are answered by the test.
class Step3Controller : public DocumentTest {
protected:
    // What one dialog looked like at the moment it was run. The dialog may be gone when the test
    // looks, so values are copied out; text and informative are filled for message boxes only,
    // docName for print dialogs only, and window stays null for a dialog without a parent.
    struct Shown {
        QString kind;
        QString text;
        QString informative;
        QWidget *window = nullptr;
        Qt::WindowModality modality = Qt::NonModal;
        bool calibration = false;
        QString docName;
    };

    // The order matters: the factory is installed and the unit, offsets and runner are set before
    // makeDocument() enters the print step, so the views are built on them.
    void SetUp() override
    {
        DocumentTest::SetUp();
        PrintingFactory::install();
        AnimationView::setSlideDuration(0);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        // Tests in this fixture write offsets, bleeds and the printer name to these shared
        // defaults, so each test has to start from zero lengths and no remembered printer.
        for (const char *key : {"Printing OffsetX", "Printing OffsetY", "Printing Bleeds"})
            defaults.setObject(PlistValue(0.0), QString::fromLatin1(key));
        for (const char *key : {"CropMarks", "TrimMarks", "PrinterName"})
            defaults.removeObjectForKey(QString::fromLatin1(key));
        // Unit 2 is inches: the option tests expect texts such as "0.50 in" until they pick
        // another unit.
        DocPref::getDocPref()->setUnits(2);
        // The disc notice shows only where a test answers it.
        DocPref::getDocPref()->setShowCDDirectPrintAlert(false);
        // Stands in for running a dialog. A message box returns alertAnswer, which decides whether
        // the caller goes on; other dialogs return Rejected, so a print dialog ends as if
        // cancelled and no test prints. The order in the list is the order in which the dialogs
        // came up.
        PrintingDialogs::setRunner([this](QDialog &dialog) {
            Shown shown;
            shown.window = dialog.parentWidget() ? dialog.parentWidget()->window() : nullptr;
            shown.modality = dialog.windowModality();
            // Read while the dialog is still open, because the flag is expected to be off again
            // once the print call returns.
            shown.calibration = PrintAnimationView::calibrationFlag();
            if (auto *box = qobject_cast<QMessageBox *>(&dialog)) {
                shown.kind = QStringLiteral("alert");
                shown.text = box->text();
                shown.informative = box->informativeText();
                dialogs.append(shown);
                return int(alertAnswer);
            }
            if (auto *printing = qobject_cast<QPrintDialog *>(&dialog)) {
                shown.kind = QStringLiteral("print");
                shown.docName = printing->printer()->docName();
            } else {
                shown.kind = QStringLiteral("other");
            }
            dialogs.append(shown);
            return int(QDialog::Rejected);
        });
        document = makeDocument();
    }
    void TearDown() override
    {
        // The runner holds a pointer to this fixture, so it must not outlive the test.
        PrintingDialogs::setRunner(nullptr);
        PrintingFactory::uninstall();
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
        DocumentTest::TearDown();
    }

    // Builds a document with both design items and leaves it in the print step. It does not touch
    // the document member, so a test can call it again for a second document while content() and
    // area() still refer to the first.
    Document *makeDocument()
    {
        Document *made = controller.newDocument();
        DocElement *content = made->curDocElement();
        content->initDocElement(QString());
        content->setDocName(DocElement::kProjectName, QStringLiteral("CD/DVD"));
        DesignItem *disc = nullptr;
        // The disc comes first in the list and is the one kept in disc, so it becomes the selected
        // item; swapping the two names would select the booklet and change what the tests start
        // from.
        for (const char *sid : {"CDDisc", "CDBooklet"}) {
            DesignItem *item =
                content->addDesignElement(DesignElement::findDesignElementByID(QString::fromLatin1(sid)).get());
            if (!disc)
                disc = item;
        }
        content->setSelectedDesignItem(disc);
        made->changeStepTo(Document::kStepPrint);
        return made;
    }
    DocElement *content() const { return document->curDocElement(); }
    // Without an argument this looks in the fixture's own document. The result is null if the
    // window holds no such area, and panel() uses it unchecked, so the document must be in the
    // print step.
    Step3PageArea *area(Document *of = nullptr) const
    {
        return (of ? of : document)->documentWindow()->findChild<Step3PageArea *>();
    }
    PrintAnimationView *panel(Document *of = nullptr) const { return area(of)->printOptions(); }
    // Gives an empty string when no label element is selected, so a test that builds on the
    // product's name checks first that it is not empty.
    QString shownProduct() const
    {
        const LabelElement *product = content()->getSelectedLabelElement();
        return product ? product->getID() : QString();
    }
    // Chooses a product as the label-format chooser's owner does: by its title.
    void choose(const QString &product)
    {
        QPushButton owner(product);
        document->pageFormatChanged(&owner);
    }
    // Triggers the menu item's action, as a user's choice does. Tests that only need a destination
    // in place for printing call setSelected() instead.
    void chooseDestination(PrintAnimationView *options, int index)
    {
        options->pbDestination->menuItemAction(options->pbDestination->itemArray().at(index));
    }

    DocumentController controller;
    Document *document = nullptr;
    QList<Shown> dialogs;
    // Read by the runner each time a message box comes up, so it has to be set before the action
    // that asks. Ok lets a disc print go on to paper, Cancel ends it.
    QMessageBox::StandardButton alertAnswer = QMessageBox::Ok;
};

// The pages start as the first product, L6043, Booklet and Letter Plain. Removing the first leaves
// three; removing the shown Letter Plain moves the view to Booklet; removing L6043 leaves one.
TEST_F(Step3Controller, pageButtonsSitCentredAndRemovingAPageShowsItsNeighbour)
{
    ASSERT_EQ(content()->getLabelItems().size(), 1);
    for (const char *name : {"Avery Zweckform L6043 (A4)", "Avery CD Booklet (Letter)", "Letter Plain"})
        choose(QString::fromLatin1(name));
    ASSERT_EQ(content()->getLabelItems().size(), 4);
    QWidget *row = document->windowLayout()->labelElementButtonsView;
    // The buttons are placed by the row's width, so the resize has to come before the update.
    row->resize(400, 30);
    document->updateLabelsElementButtons();
    const QList<onlyTextClosedButton *> buttons = document->pageButtons();
    ASSERT_EQ(buttons.size(), 4);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        // Four buttons of 32 take 128 of the 400, which leaves 272, or 136 on each side; the
        // buttons then start at 136, 168, 200 and 232.
        EXPECT_EQ(buttons[i]->x(), 136 + 32 * i);
        EXPECT_EQ(buttons[i]->width(), 32);
        EXPECT_EQ(buttons[i]->property("tag").toInt(), i);
        EXPECT_EQ(buttons[i]->buttonState()->image(), QStringLiteral("Dot-off"));
        EXPECT_EQ(buttons[i]->buttonState()->alternateImage(), QStringLiteral("Dot-on"));
        EXPECT_EQ(buttons[i]->toolTip(), content()->getLabelItemByIndex(i)->getLabelElement()->getID());
        EXPECT_TRUE(buttons[i]->makeRemoveMenu());
    }
    // A click on a page button shows its product.
    buttons[1]->click();
    EXPECT_EQ(shownProduct(), QStringLiteral("Avery Zweckform L6043 (A4)"));
    EXPECT_EQ(area()->page()->labelElement(), content()->getSelectedLabelElement());

    // Three pages, the last shown: removing it shows the new last one.
    buttons[0]->buttonState()->rightmenu();
    // From here the buttons are read anew from the document each time, since the list taken above
    // still describes four pages.
    ASSERT_EQ(content()->getLabelItems().size(), 3);
    document->pageButtons().last()->click();
    EXPECT_EQ(shownProduct(), QStringLiteral("Letter Plain"));
    document->pageButtons().last()->buttonState()->rightmenu();
    EXPECT_EQ(shownProduct(), QStringLiteral("Avery CD Booklet (Letter)"));
    EXPECT_EQ(area()->page()->labelElement(), content()->getSelectedLabelElement());
    EXPECT_EQ(document->pageButtons().size(), 2);

    // One page offers no "Remove".
    document->pageButtons().first()->buttonState()->rightmenu();
    ASSERT_EQ(document->pageButtons().size(), 1);
    EXPECT_FALSE(document->pageButtons().first()->makeRemoveMenu());
}

// Choosing the product already shown adds nothing, so the count stays at 1. Choosing other, first
// and other then adds a page each time, though two of those products are already present, which
// makes 4.
TEST_F(Step3Controller, chooserAddsAPageForAnotherProductEvenWhenPresent)
{
    const QString first = shownProduct();
    ASSERT_FALSE(first.isEmpty());
    choose(first);
    EXPECT_EQ(content()->getLabelItems().size(), 1);
    const QString other = QStringLiteral("Avery Zweckform L6043 (A4)");
    choose(other);
    choose(first);
    choose(other);
    EXPECT_EQ(content()->getLabelItems().size(), 4);
    EXPECT_EQ(shownProduct(), other);
    EXPECT_EQ(document->pageButtons().size(), 4);
    // A plain page gets one position of the selected disc in its centre.
    choose(QStringLiteral("A4 Plain"));
    const LabelElement *plain = content()->getSelectedLabelElement();
    ASSERT_EQ(plain->getDesignElements().size(), 1);
    const DesignElement *position = plain->getDesignElements().first().get();
    EXPECT_EQ(position->getID(), QStringLiteral("CDDisc"));
    const QRectF frame = position->getFrameT();
    // Lengths are in points, and the centre may be off by one point in either direction.
    EXPECT_NEAR(frame.center().x(), plain->getPageFormat()->getWidth() / 2, 1);
    EXPECT_NEAR(frame.center().y(), plain->getPageFormat()->getHeight() / 2, 1);
}

// A design item double-clicked in the thumbnails: the page shows its
// product, a new page when the document has none; another document's
// design item leaves this document alone.
TEST_F(Step3Controller, doubleClickedDesignItemShowsItsProduct)
{
    DesignItem *booklet = nullptr;
    for (const auto &item : content()->getDesignItems())
        if (item->getDesignElement()->getID() == QLatin1String("CDBooklet"))
            booklet = item.get();
    ASSERT_TRUE(booklet);
    // The second document holds a booklet of its own, so a handler that matched by type rather
    // than by the posted item would change its pages too. Its page count is taken before the post
    // for the comparison below.
    Document *other = makeDocument();
    const qint64 otherPages = other->curDocElement()->getLabelItems().size();
    content()->setSelectedDesignItem(booklet);
    NotificationCenter::defaultCenter().postNotificationName(Document::kDoubleClickDINotification, booklet);
    EXPECT_TRUE(content()->getSelectedLabelElement()->hasDesignElement(QStringLiteral("CDBooklet")));
    EXPECT_EQ(area()->page()->labelElement(), content()->getSelectedLabelElement());
    // The disc's page is still there and the booklet's page was added beside it.
    EXPECT_EQ(document->pageButtons().size(), 2);
    EXPECT_EQ(other->curDocElement()->getLabelItems().size(), otherPages);
}

// Going to the editor and back five times must not leave extra handlers behind: if each entry to
// the print step added one, a single unit change would update the information line several times.
TEST_F(Step3Controller, informationLineAndUnitChangesRunOncePerPost)
{
    for (int entry = 0; entry < 5; ++entry) {
        document->changeStepTo(Document::kStepEditor);
        document->changeStepTo(Document::kStepPrint);
    }
    const DocumentLayout *layout = document->windowLayout();
    EXPECT_EQ(layout->layoutNameLabel->text(),
              shownProduct() + QStringLiteral(" - ") + content()->getSelectedLabelElement()->getPageFormat()->getID());
    EXPECT_TRUE(layout->layoutSizeLabel->text().endsWith(QStringLiteral("in")) ||
                layout->layoutSizeLabel->text().contains(QLatin1Char('x')));
    // Created after the step changes, so that it counts only the updates caused by the unit
    // change.
    QSignalSpy updates(document, &Document::leInfoUpdated);
    // The unit pop-up of the print options: millimetres.
    PrintAnimationView *options = panel();
    const QList<QAction *> units = options->pbMeasure->itemArray();
    // The menu counts from 0 and the stored unit from 1, so entry 2 is stored as unit 3,
    // millimetres.
    options->pbMeasure->menuItemAction(units.at(2));
    EXPECT_EQ(updates.count(), 1);
    EXPECT_EQ(DocPref::getDocPref()->units(), 3);
    EXPECT_TRUE(options->tfOffsetX->text().endsWith(QStringLiteral(" mm")));
    EXPECT_TRUE(options->tfBleeds->text().endsWith(QStringLiteral(" mm")));
    // The element type's image, and the stand-in without a type.
    const QString type = layout->elementTypeLabel->text();
    EXPECT_EQ(layout->elementImage->property("imageName").toString(),
              type.isEmpty() ? Document::kElementIcon : type + QStringLiteral("-icon"));
    // With no position selected there is no element type, so after the update the label is empty
    // and the image falls back to the general icon.
    for (const DesignElement::Ptr &position : content()->getSelectedLabelElement()->getDesignElements())
        position->unselect();
    document->updateLEInfo();
    EXPECT_EQ(layout->elementTypeLabel->text(), QString());
    EXPECT_EQ(layout->elementImage->property("imageName").toString(), Document::kElementIcon);
}

// Paper goes straight to the print dialog. A disc asks first if a printer is listed that cannot
// print discs, and the answer decides whether the print dialog follows; with no printer listed
// there is nothing to ask about.
TEST_F(Step3Controller, printRoadsByDestinationPrinterAndAnswer)
{
    PrintAnimationView *options = panel();
    struct Row {
        const char *name;
        QStringList printers;
        int destination;
        QMessageBox::StandardButton answer;
        QStringList expected;
    };
    const QList<Row> rows{
        {"paper", {"Office"}, 0, QMessageBox::Ok, {"print"}},
        {"disc without a printer", {}, 1, QMessageBox::Ok, {"print"}},
        {"disc, paper accepted", {"Office"}, 1, QMessageBox::Ok, {"alert", "print"}},
        {"disc, paper refused", {"Office"}, 1, QMessageBox::Cancel, {"alert"}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // Records add up over a test, so each row has to start with an empty list.
        dialogs.clear();
        options->initPrinters(row.printers);
        options->pbDestination->setSelected(row.destination);
        alertAnswer = row.answer;
        document->print(nullptr);
        QStringList kinds;
        for (const Shown &shown : dialogs)
            kinds.append(shown.kind);
        EXPECT_EQ(kinds, row.expected);
        if (!dialogs.isEmpty() && dialogs.first().kind == QLatin1String("alert")) {
            EXPECT_EQ(dialogs.first().text, Document::kDiscNotSupported);
            EXPECT_EQ(dialogs.first().informative, Document::kContinueOnPaper);
        }
    }
}

// With the disc road installed and no usable library, the road's own alert
// on the document's window decides whether the sheet goes to paper.
TEST_F(Step3Controller, theDiscRoadOffersPaperOnTheDocumentsWindow)
{
    const DiscLibrarySetting setting{QString()};
    DiscPrintingRoad::install();
    PrintAnimationView *options = panel();
    options->initPrinters({QStringLiteral("Office")});
    options->pbDestination->setSelected(1);
    // Answer 1 takes the sheet to paper and opens the print dialog; answer 2 ends the print with
    // no dialog at all. The question itself does not pass through the fixture's runner, so it is
    // counted in asked.
    for (const int answer : {1, 2}) {
        SCOPED_TRACE(answer);
        dialogs.clear();
        QList<QWidget *> asked;
        DiscPrintingPrompts::current().offerPaper = [&](QWidget *window, const QString &, const QString &) {
            asked.append(window);
            return answer;
        };
        document->print(nullptr);
        ASSERT_EQ(asked.size(), 1);
        EXPECT_EQ(asked.first(), document->documentWindow());
        QStringList kinds;
        for (const Shown &shown : dialogs)
            kinds.append(shown.kind);
        EXPECT_EQ(kinds, answer == 1 ? QStringList{QStringLiteral("print")} : QStringList());
    }
    // The prompt set in the loop refers to variables of the loop body, which no longer exist here,
    // so it has to be replaced before anything can ask again.
    DiscPrintingPrompts::reset();
    DiscPrintingInterface::install(nullptr);
}

// The first document's window is activated while the second one prints, so a question placed on
// the active window instead of the printing document's would be caught. Cancel keeps the record to
// that one question.
TEST_F(Step3Controller, theQuestionBelongsToThePrintingDocumentsWindow)
{
    Document *second = makeDocument();
    document->documentWindow()->show();
    second->documentWindow()->show();
    document->documentWindow()->activateWindow();
    panel(second)->initPrinters({QStringLiteral("Office")});
    panel(second)->pbDestination->setSelected(1);
    alertAnswer = QMessageBox::Cancel;
    second->print(nullptr);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first().window, second->documentWindow());
    EXPECT_EQ(dialogs.first().modality, Qt::WindowModal);
}

TEST_F(Step3Controller, withoutALabelSheetPrintingIsUnavailableAndSaysWhy)
{
    // The list shrinks with each removal, so the loop fetches it anew and takes the first item
    // until none is left.
    while (!content()->getLabelItems().isEmpty())
        content()->removeLabelItem(content()->getLabelItems().first().get());
    document->updateLEInfo();
    QAction print;
    print.setObjectName(QStringLiteral("printDocument"));
    EXPECT_FALSE(document->validateMenuItem(&print));
    for (QAbstractButton *button : panel()->printButtons())
        EXPECT_FALSE(button->isEnabled());
    EXPECT_EQ(panel()->lblInfo->text(), Document::kNothingToPrint);
    // Called directly, past the disabled button and menu item: print() itself must also answer
    // with the alert and not open a print dialog.
    document->print(nullptr);
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_EQ(dialogs.first().kind, QStringLiteral("alert"));
    EXPECT_EQ(dialogs.first().text, Document::kNothingToPrint);
}

// The runner reads the flag while the print dialog is open, and the last check reads it after the
// dialog has been rejected, so the flag must be cleared on a cancelled print as well.
TEST_F(Step3Controller, calibrationPrintFlagIsOnForThePrintOnly)
{
    PrintAnimationView *options = panel();
    QAbstractButton *calibration = nullptr;
    for (QAbstractButton *button : options->printButtons())
        if (button->property("tag").toLongLong() == PrintAnimationView::kCalibrationTag)
            calibration = button;
    ASSERT_TRUE(calibration);
    calibration->click();
    ASSERT_EQ(dialogs.size(), 1);
    EXPECT_TRUE(dialogs.first().calibration);
    EXPECT_FALSE(PrintAnimationView::calibrationFlag());
}

// Going to disc, paper and disc again must add the tray's page on the first change only; the
// second change to disc shows the page that is already there.
TEST_F(Step3Controller, discDestinationShowsTheTrayAddedOnce)
{
    PrintAnimationView *options = panel();
    options->initPrinters({QStringLiteral("Office"), QStringLiteral("Disc Printer")});
    options->pbPrinter->menuItemAction(options->pbPrinter->itemArray().at(1));
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(PrintAnimationView::kPrinterNameKey),
              QStringLiteral("Disc Printer"));
    EXPECT_EQ(options->printerName(), QStringLiteral("Disc Printer"));
    const qint64 before = content()->getLabelItems().size();
    chooseDestination(options, 1);
    chooseDestination(options, 0);
    chooseDestination(options, 1);
    int trays = 0;
    for (const auto &item : content()->getLabelItems())
        trays += item->getLabelElement()->getID() == PrintAnimationView::kDiscTrayProduct ? 1 : 0;
    EXPECT_EQ(trays, 1);
    EXPECT_EQ(content()->getLabelItems().size(), before + 1);
    EXPECT_EQ(shownProduct(), PrintAnimationView::kDiscTrayProduct);
    EXPECT_EQ(document->pageButtons().size(), before + 1);
}

// Choosing the disc shows the disc-printing notice as a sheet on the
// document's window while the preference asks for it; once its box is ticked
// the notice stays away.
TEST_F(Step3Controller, theDiscNoticeShowsUntilItsBoxIsTicked)
{
    // Setup has switched the notice off for the other tests, so this one turns it on again below.
    ModalGuard guard;
    DocPref::getDocPref()->setShowCDDirectPrintAlert(true);
    PrintAnimationView *options = panel();
    options->initPrinters({QStringLiteral("Office")});
    document->documentWindow()->show();
    int shown = 0;
    const auto answer = [&](bool tick) {
        // Must be arranged before the destination changes, since the notice comes up during that
        // change. tick is captured by value because it is gone once answer returns, while shown
        // belongs to the test. With no visible notice the callback does nothing, so the count
        // stays as it was.
        whenShown([&shown, tick, this] {
            PrintAlertDialog *notice = PrintAlertDialog::shared();
            if (!notice || !notice->isVisible())
                return;
            ++shown;
            EXPECT_EQ(notice->parentWidget(), document->documentWindow());
            notice->dontShowBox()->setChecked(tick);
            notice->findChild<QPushButton *>(QStringLiteral("ok"))->click();
        });
    };
    // shownAfter is the running total, not the count for the step: it goes 1, 1, 2, 2, 2, and
    // showAgain turns false for good at the third step, where the box is ticked.
    struct Step {
        int destination;
        bool tick;
        int shownAfter;
        bool showAgain;
    };
    const Step steps[] = {
        {1, false, 1, true}, // shown, left clear
        {0, false, 1, true}, // paper: no notice
        {1, true, 2, false}, // shown, ticked
        {0, false, 2, false},
        {1, false, 2, false}, // not shown again
    };
    for (const Step &step : steps) {
        answer(step.tick);
        chooseDestination(options, step.destination);
        QApplication::processEvents();
        EXPECT_EQ(shown, step.shownAfter);
        EXPECT_EQ(DocPref::getDocPref()->showCDDirectPrintAlert(), step.showAgain);
    }
    EXPECT_EQ(shownProduct(), PrintAnimationView::kDiscTrayProduct);
}

// Print in the calibration dialog prints where the dialog says: with the
// disc tray chosen there, the disc road runs (here it offers paper), not the
// paper print dialog.
TEST_F(Step3Controller, theCalibrationDialogPrintsToItsOwnDestination)
{
    ModalGuard guard;
    CalibrationLink::install();
    PrintAnimationView *options = panel();
    options->initPrinters({QStringLiteral("Office")});
    // With Cancel the disc road stops at its question, so the expected lists differ clearly: an
    // alert alone for the tray, a print dialog alone for paper.
    alertAnswer = QMessageBox::Cancel;
    struct Row {
        const char *name;
        int destination;
        QStringList expected;
    };
    // The last row returns to paper to show that the tray chosen in the row before does not stick.
    const Row rows[] = {
        {"paper", PrintingPanel::kPaper, {QStringLiteral("print")}},
        {"disc tray", PrintingPanel::kDiscTray, {QStringLiteral("alert")}},
        {"paper again", PrintingPanel::kPaper, {QStringLiteral("print")}},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        dialogs.clear();
        // Set up before the dialog is opened below. It fills the dialog's own printer list and
        // destination and presses its OK button; the destination in the print options is left
        // alone, so the result can only come from the dialog.
        whenShown([&row] {
            PrintingPanel *dialog = PrintingPanel::printingPanel();
            ASSERT_TRUE(dialog && dialog->isVisible());
            dialog->initPrinters({QStringLiteral("Office")}, QStringLiteral("Office"));
            dialog->pbDestination->menuItemAction(dialog->pbDestination->itemArray().at(row.destination));
            dialog->buttonPressed(dialog->okButton);
        });
        PrintAnimationView::calibrationOpener()(options, document->documentWindow());
        QStringList kinds;
        for (const Shown &shown : dialogs)
            kinds.append(shown.kind);
        EXPECT_EQ(kinds, row.expected);
    }
    CalibrationLink::uninstall();
}

// Printing to a file proposes the document's name: the print job is named
// after the document, its file name once it has one.
TEST_F(Step3Controller, thePrintJobIsNamedAfterTheDocument)
{
    // The name has a dot inside, so a job name cut at the first dot would show up as a difference;
    // the whole file name with its extension is expected.
    const QString saved =
        QDir(TestSupport::makeTempDir()).filePath(QStringLiteral("Road Trip v1.5.") + Document::kExtension);
    struct Row {
        QString fileName;
        QString docName;
    };
    // The display name is taken here, while the document has no file name yet; the loop then sets
    // the file name for each row before printing.
    const Row rows[] = {
        {QString(), document->displayName()},
        {saved, QFileInfo(saved).fileName()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.docName.toStdString());
        document->setFileName(row.fileName);
        dialogs.clear();
        document->print(nullptr);
        ASSERT_EQ(dialogs.size(), 1);
        EXPECT_EQ(dialogs.first().docName.toStdString(), row.docName.toStdString());
    }
}

// The print options' units, formats and steppers, with their own limits.
TEST_F(Step3Controller, printOptionsShowLengthsInTheDisplayUnit)
{
    PrintAnimationView *options = panel();
    UserDefaults &defaults = UserDefaults::standardUserDefaults();
    // Lengths are stored in points, 72 to the inch, so 36 reads as 0.50 in.
    defaults.setObject(PlistValue(36.0), CustomPageView::kOffsetXKey);
    options->updateOffsets();
    EXPECT_EQ(options->tfOffsetX->text(), QStringLiteral("0.50 in"));
    options->spOffsetX->stepBy(1);
    // One step in inches is 0.025 in, or 1.8 points: 36 becomes 37.8, which is 0.525 in and shows
    // as 0.53.
    EXPECT_NEAR(defaults.doubleForKey(CustomPageView::kOffsetXKey), 37.8, 1e-3);
    EXPECT_EQ(options->tfOffsetX->text(), QStringLiteral("0.53 in"));

    struct Entry {
        RightToolbarTextField *field;
        const char *typed;
        bool accepted;
    };
    // An offset of 1.00 in passes either way and 1.01 does not; bleeds refuse a negative value,
    // and text that is no number is refused. A number without a unit is read in the display unit.
    // Each accepted value must differ from the one shown before it, or the check for a changed
    // text would fail.
    const Entry entries[] = {
        {options->tfOffsetX, "1.00 in", true},  {options->tfOffsetX, "-1.00", true},
        {options->tfOffsetX, "1.01 in", false}, {options->tfOffsetY, "-1.5 in", false},
        {options->tfBleeds, "-0.10 in", false}, {options->tfBleeds, "0.13 in", true},
        {options->tfOffsetY, "abc", false},
    };
    for (const Entry &entry : entries) {
        SCOPED_TRACE(entry.typed);
        const QString before = entry.field->text();
        entry.field->setText(QString::fromLatin1(entry.typed));
        options->controlTextDidEndEditing(entry.field);
        if (entry.accepted)
            EXPECT_NE(entry.field->text(), before);
        else
            EXPECT_EQ(entry.field->text(), before);
    }
    // The refused entries leave the stored values alone: the last accepted offset, -1.00 in, is
    // -72 points, and 0.13 in of bleeds is 0.13 × 72 = 9.36 points.
    EXPECT_NEAR(defaults.doubleForKey(CustomPageView::kOffsetXKey), -72, 1e-3);
    EXPECT_NEAR(defaults.doubleForKey(QStringLiteral("Printing Bleeds")), 9.36, 1e-3);

    // 0.13 in of bleeds render the disc preview with 9.36 points around it,
    // and the design keeps its own bleeds.
    DesignItem *disc = content()->getSelectedDesignItem();
    const float own = disc->getPrintBleeds();
    const QImage preview = options->createObjectImage(5);
    ASSERT_FALSE(preview.isNull());
    const double side = disc->getDesignElement()->getWidth();
    // Bleeds lie on both sides, so 18.72 points are added to the width; at 5 pixels to the point
    // that is about 94 pixels, and 3 are allowed for rounding.
    EXPECT_NEAR(preview.width(), (side + 2 * 9.36) * 5, 3);
    EXPECT_EQ(disc->getPrintBleeds(), own);

    // Centimetres: 28.35 points show as 1.00 cm.
    options->pbMeasure->menuItemAction(options->pbMeasure->itemArray().at(3));
    defaults.setObject(PlistValue(28.35), CustomPageView::kOffsetYKey);
    options->updateOffsets();
    EXPECT_EQ(options->tfOffsetY->text(), QStringLiteral("1.00 cm"));
    EXPECT_DOUBLE_EQ(options->spOffsetY->increment(), 0.05);
}

// Step 3 with the print options open, light and dark: every text of the
// panel and the information line stands out from its background. The
// pictures go to "screenshots" beside the test program.
TEST_F(Step3Controller, printOptionsOpenInBothAppearances)
{
    const QPalette light = QApplication::palette();
    choose(QStringLiteral("Avery Zweckform L6015 (A4)"));
    MyWindow *window = document->documentWindow();
    // Lifts the minimum size so that it cannot override the resize below.
    window->setMinimumSize(0, 0);
    window->resize(1300, 800);
    window->show();
    QApplication::processEvents();
    PrintAnimationView *options = panel();
    area()->printOptionsButton()->doAnimation(true);
    // The slide needs the event loop even with a duration of 0. The limit of 20 rounds makes a
    // panel that never opens fail at the next check instead of hanging the test.
    for (int turn = 0; turn < 20 && (options->isanimating() || !options->opened()); ++turn)
        QApplication::processEvents();
    ASSERT_TRUE(options->opened());
    EXPECT_FALSE(area()->printOptionsButton()->isVisible());
    // QRect's right() is the last column inside the rectangle, so a panel flush with the area's
    // edge ends at width - 1.
    EXPECT_EQ(options->geometry().right(), area()->width() - 1);
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        QApplication::processEvents();
        const QImage picture = window->grab().toImage();
        EXPECT_TRUE(TestSupport::keepPicture(
            picture, dark ? QStringLiteral("step3-print-options-dark.png") : QStringLiteral("step3-print-options-light.png")));
        const QImage panelPicture = options->grab().toImage();
        // A pixel near the panel's lower left corner serves as the background for the labels
        // inside the panel.
        const int background = qGray(panelPicture.pixel(2, panelPicture.height() - 4));
        QList<QLabel *> texts = options->findChildren<QLabel *>();
        texts += document->windowLayout()->infoLine->findChildren<QLabel *>();
        for (QLabel *label : texts) {
            if (label->text().isEmpty() || !label->isVisible())
                continue;
            SCOPED_TRACE(label->text().toStdString());
            const int ink = qGray(label->palette().color(QPalette::WindowText).rgb());
            // Labels of the information line lie outside the panel, so their background is read
            // from the window: the label's rectangle is moved from its parent's coordinates to the
            // window's, and the top left pixel of that part is used.
            const int behind = label->window() == window && label->parentWidget() != options &&
                                       !options->isAncestorOf(label)
                                   ? qGray(window->grab(label->geometry().translated(label->parentWidget()->mapTo(window, QPoint()))).toImage().pixel(0, 0))
                                   : background;
            // Compares grey levels from 0 to 255; black text on a grey of 91 passes, on 90 it does
            // not.
            EXPECT_GT(std::abs(ink - behind), 90);
        }
    }
    // The palette belongs to the whole application, so the dark one would carry over into later
    // tests.
    QApplication::setPalette(light);
}
