/*
 * Tests the barcode panel against a real document by setting its controls, calling its handlers
 * and reading the result from three places: the frame's TBarInfo, the text the panel shows and the
 * undo history. The fixture sets preferences and defaults first, then builds the panel in a bare
 * window. Its addBarcode leaves a selected frame and an empty history, so a test can count undo
 * steps from zero. Frames changed behind the panel's back reach its controls through initBarEdits.
 * The two tests at the end do without the fixture and get the panel from its maker and from a
 * document window.
 */
#include "AddressBookController.h"
#include "BarcodePeopleModel.h"
#include "BarcodeRender.h"
#include "BaseColoredButton.h"
#include "BaseColoredCheckBox.h"
#include "BaseFrame.h"
#include "DesignElement.h"
#include "DesignItem.h"
#include "DocPref.h"
#include "Document.h"
#include "DocumentController.h"
#include "DocElement.h"
#include "MyWindow.h"
#include "Step2Panels.h"
#include "LeftBarcodeAnimationView.h"
#include "Measuring.h"
#include "MenuListButton.h"
#include "QarUtils.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "RightToolbarTextView.h"
#include "Step2EditPanels.h"
#include "Stepper.h"
#include "TestSupport.h"
#include "UndoManager.h"
#include "UserDefaults.h"

#include <QApplication>
#include <QItemSelectionModel>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>

namespace BarcodePanelTests {
// Runs the event queue three times, because handling one event can post others, such as layout and
// paint requests.
void settle()
{
    for (int i = 0; i < 3; ++i)
        QApplication::processEvents();
}

// Stored and decoded barcode text can hold carriage returns, while the text view reports line ends
// as single line feeds. The text "A", return, line feed, "B" becomes "A", line feed, "B". The
// argument is a copy, so the caller's string stays as it was.
QString withoutReturns(QString text)
{
    return text.remove(u'\r');
}
} // namespace BarcodePanelTests

// A document's disc label and the barcode panel open beside it, the
// people of the fixture's address-card file in its table.
class BarcodePanel : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Slides take no time here, so tests need not wait for the panel to open.
        AnimationView::setSlideDuration(0);
        UserDefaults &defaults = UserDefaults::standardUserDefaults();
        defaults.setObject(PlistValue(TestSupport::fixturePath(QStringLiteral("panels/barcode-people.vcf"))),
                           QStringLiteral("AddressCardPath"));
        // The panel stores choices in the user defaults, where they would carry over into the next
        // test. One test below, for example, ends with QRCodeTemplate at 6.
        for (const char *key : {"barType", "UseVCard", "QRCodeTemplate", "QRCodeErrorLevel"})
            defaults.removeObjectForKey(QString::fromLatin1(key));
        // Fixed before the panel is built, because its length fields show their values in this
        // unit.
        DocPref::getDocPref()->setUnits(Measuring::Millimetres);
        content = document.curDocElement();
        content->initDocElement(QString());
        item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
        ASSERT_TRUE(item);
        content->setSelectedDesignItem(item);
        window.resize(LeftBarcodeAnimationView::kPanelWidth, 620);
        // The window is the Qt parent and deletes the panel with itself, so the fixture never
        // deletes it.
        panel = new LeftBarcodeAnimationView(&window);
        panel->setGeometry(0, 0, LeftBarcodeAnimationView::kPanelWidth, 620);
        panel->setDocElement(content);
        panel->awakeFromNib();
        panel->setOpened(true);
        window.show();
        panel->initBarEdits();
        // Setup adds a design item and may leave actions behind; tests start with nothing to undo.
        undo()->removeAllActions();
    }
    void TearDown() override
    {
        // The slide duration and the unit are shared by the whole process and outlive the fixture,
        // so they are put back for the tests that follow.
        AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
        DocPref::getDocPref()->setUnits(Measuring::Points);
    }

    UndoManager *undo() { return document.undoManager(); }

    // A selected barcode frame of the symbology with the data, shown in the panel.
    BaseFrame *addBarcode(qint64 type, const QString &data = QStringLiteral("12345678912"))
    {
        const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(40, 40, 150, 150));
        BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Barcode, type);
        // The parameters are changed in a copy and handed back through applyBarInfo. Both strings
        // get the data, as in a barcode that the panel makes without a template.
        TBarInfo info = *frame->barInfo();
        info.setBarStr(data);
        info.setSaveStr(data);
        frame->applyBarInfo(&info);
        item->addFrame(frame);
        // This adds to the selection and does not replace it. A test that adds a second barcode
        // and wants it alone must clear the selection itself.
        item->addSelectedFrame(frame);
        panel->initBarEdits();
        undo()->removeAllActions();
        // The returned pointer does not own the frame. It stays valid as long as the item, or the
        // history, keeps the frame.
        return frame.get();
    }

    // Ends the step being built, as the event loop does after each user action.
    void endStep()
    {
        undo()->closeAutomaticGroup();
        BarcodePanelTests::settle();
    }

    void chooseSymbology(const QString &name)
    {
        // The state is set before the handler is called, because the handler receives just the
        // control and has to read the choice from it. The two helpers below work the same way.
        panel->btBarType->setText(name);
        panel->changeRightTooBarPopup(panel->btBarType);
    }
    void choose(RightToolbarPopupButton *popup, qint64 tag)
    {
        popup->setSelectedTag(tag);
        panel->changeRightTooBarPopup(popup);
    }
    void typeLength(RightToolbarTextField *field, const QString &text)
    {
        field->setText(text);
        panel->controlTextDidEndEditing(field);
    }
    void selectPerson(int row)
    {
        // Clearing first leaves one selected row, as a plain mouse click does.
        panel->tableView->selectionModel()->select(panel->peopleModel()->index(row, 0),
                                                   QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    QString shownText() const { return panel->tvBarData->toPlainText(); }

    // Declared before the window, so it is destroyed after it. The panel goes with the window
    // while the document element it was given still exists.
    Document document;
    DocElement *content = nullptr;
    DesignItem *item = nullptr;
    QWidget window;
    LeftBarcodeAnimationView *panel = nullptr;
};

// Inches and centimetres show three decimals, millimetres and points two. Thousands get a comma
// and a zero before the decimal point is dropped, so 0.5 in reads ".500 in" and -0.05 mm reads
// "-.05 mm".
TEST(BarcodePanelFormat, lengthsInTheFormatOfTheUnit)
{
    struct Case {
        double value;
        qint32 unit;
        const char *text;
    };
    const Case cases[] = {{1234.5, Measuring::Millimetres, "1,234.50 mm"}, {0.5, Measuring::Inches, ".500 in"},
                          {-0.05, Measuring::Millimetres, "-.05 mm"},     {0.0001, Measuring::Points, ".00 pt"},
                          {2.25, Measuring::Centimetres, "2.250 cm"}};
    for (const Case &c : cases) {
        EXPECT_EQ(LeftBarcodeAnimationView::formatMeasure(c.value, c.unit), QString::fromLatin1(c.text)) << c.text;
        // Reading back gives the rounded value: 0.0001 pt is shown as ".00 pt" and returns as 0.
        // The tolerance allows for that.
        EXPECT_NEAR(LeftBarcodeAnimationView::readMeasure(QString::fromLatin1(c.text), c.unit), c.value, 0.01)
            << c.text;
    }
    EXPECT_EQ(LeftBarcodeAnimationView::measureFormat(Measuring::Inches), QStringLiteral("#,###.000 in"));
    // A unit typed in is converted to the panel's.
    EXPECT_NEAR(LeftBarcodeAnimationView::readMeasure(QStringLiteral("1 in"), Measuring::Millimetres), 25.4, 1e-4);
}

// Lengths are typed in the user's unit and kept in mils, inches and points;
// widths and heights stay positive.
TEST_F(BarcodePanel, lengthsTypedInTheUserUnit)
{
    BaseFrame *frame = addBarcode(TBarInfo::Code128);
    struct Case {
        qint32 unit;
        // Pointers to members let one loop type into different fields and read different
        // parameters.
        RightToolbarTextField *LeftBarcodeAnimationView::*field;
        const char *typed;
        double (TBarInfo::*stored)() const;
        double expected;
        const char *shown;
    };
    using P = LeftBarcodeAnimationView;
    // Widths are kept in mils: 0.5 mm / 25.4 x 1000 = 19.685, and 1.44 pt / 72 = 0.02 in = 20. The
    // height is kept in inches, so 0.75 stays as typed. The text offset is kept in points: 2 mm /
    // 25.4 x 72 = 5.669. The width adjustment may be negative and is not clamped.
    const Case cases[] = {
        {Measuring::Millimetres, &P::tfWidth, "0.5", &TBarInfo::barW, 19.685, ".50 mm"},
        {Measuring::Inches, &P::tfWidth, "0.02", &TBarInfo::barW, 20, ".020 in"},
        {Measuring::Points, &P::tfWidth, "1.44", &TBarInfo::barW, 20, "1.44 pt"},
        {Measuring::Centimetres, &P::tfWidth, "0.05", &TBarInfo::barW, 19.685, ".050 cm"},
        {Measuring::Millimetres, &P::tfWidthAdjust, "-0.05", &TBarInfo::widthAdjust, -1.9685, "-.05 mm"},
        {Measuring::Inches, &P::tfHeight, "0.75", &TBarInfo::barH, 0.75, ".750 in"},
        {Measuring::Millimetres, &P::tfTextOffset, "2", &TBarInfo::textOffset, 5.669, "2.00 mm"},
        // Clamped to the smallest width and height.
        {Measuring::Millimetres, &P::tfWidth, "0", &TBarInfo::barW, P::kMinBarWidth, ".03 mm"},
        {Measuring::Inches, &P::tfHeight, "-1", &TBarInfo::barH, P::kMinBarHeight, ".010 in"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.typed);
        DocPref::getDocPref()->setUnits(c.unit);
        // The panel has to be told of the new unit before typing, since a number typed without a
        // unit is read in the panel's own.
        panel->unitsChanged();
        typeLength(panel->*c.field, QString::fromLatin1(c.typed));
        EXPECT_NEAR(((*frame->barInfo()).*c.stored)(), c.expected, 0.01);
        // The field is rewritten after editing, so it shows the value that was kept: a typed 0
        // comes back as the smallest width.
        EXPECT_EQ((panel->*c.field)->text(), QString::fromLatin1(c.shown));
    }
    // The fields follow a change of unit.
    typeLength(panel->tfWidth, QStringLiteral("0.02"));
    DocPref::getDocPref()->setUnits(Measuring::Millimetres);
    panel->unitsChanged();
    EXPECT_EQ(panel->tfWidth->text(), QStringLiteral(".51 mm"));
}

// Each parameter change is one undo step that gives the frame back its
// parameters and size.
TEST_F(BarcodePanel, eachChangeIsOneUndoStep)
{
    BaseFrame *frame = addBarcode(TBarInfo::Code128);
    // The order matters, because the changes build on one another: the error level and template
    // entries work on the QR code chosen before them.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"width", [this] { typeLength(panel->tfWidth, QStringLiteral("0.6")); }},
        {"height stepper", [this] { panel->spHeight->setValue(1); panel->changeValue(panel->spHeight); }},
        {"text", [this] { QTest::keyClicks(panel->tvBarData, QStringLiteral("7")); }},
        {"human-readable text", [this] { panel->bnHRT->click(); }},
        {"symbology", [this] { chooseSymbology(QStringLiteral("QR Code")); }},
        {"error level", [this] { choose(panel->popupQRCodeErrorLevel, 2); }},
        {"template", [this] { panel->bnUseTemplate->click(); }},
        {"template type", [this] { choose(panel->popupTemplateType, 2); }},
    };
    for (const auto &change : changes) {
        SCOPED_TRACE(change.first);
        // Copies, since the frame's own parameters change under the test.
        const TBarInfo before = *frame->barInfo();
        const QRectF bounds = frame->framePath()->bounds();
        change.second();
        endStep();
        // A control that changed nothing would let the comparison after the undo pass without
        // proving anything.
        ASSERT_FALSE(*frame->barInfo() == before) << "changed";
        const TBarInfo after = *frame->barInfo();
        undo()->undo();
        EXPECT_TRUE(*frame->barInfo() == before);
        EXPECT_EQ(frame->framePath()->bounds(), bounds);
        // With the history empty before the change, a single undo must use it up. A change split
        // over two steps would leave one here.
        EXPECT_FALSE(undo()->canUndo()) << "one step";
        // The change is made again and kept, so the next entry finds the state it needs. The
        // history is then cleared and the panel reads the frame anew.
        undo()->redo();
        EXPECT_TRUE(*frame->barInfo() == after);
        undo()->removeAllActions();
        panel->initBarEdits();
    }
}

// After a barcode was shown and deselected, typing reaches no frame; the
// next barcode made from the panel takes the typed data.
TEST_F(BarcodePanel, typingWithoutSelectionPreparesTheNextBarcode)
{
    BaseFrame *shown = addBarcode(TBarInfo::Code128, QStringLiteral("111"));
    item->unselectSelectedFrames(std::nullopt);
    panel->initBarEdits();
    undo()->removeAllActions();
    EXPECT_EQ(shownText(), QStringLiteral("111")) << "the last parameters shown";
    // With everything selected, the first typed letter replaces the old data, so the text becomes
    // HELLO and not 111HELLO.
    panel->tvBarData->selectAll();
    QTest::keyClicks(panel->tvBarData, QStringLiteral("HELLO"));
    EXPECT_EQ(shown->barInfo()->barStr(), QStringLiteral("111"));
    EXPECT_FALSE(undo()->canUndo()) << "no frame changed";

    // With no barcode selected, this click creates one from the panel's parameters. The deselected
    // frame stays, which makes two.
    panel->bnVisibility->click();
    ASSERT_EQ(item->getFramesArrayCount(), 2);
    BaseFrame *made = item->getFramesArray().last().get();
    ASSERT_TRUE(made->barInfo());
    EXPECT_EQ(made->barInfo()->barStr(), QStringLiteral("HELLO"));
    EXPECT_EQ(made->barInfo()->saveStr(), QStringLiteral("HELLO"));
}

// Visibility without a barcode creates a 100-point square on the label,
// in one undo step; the button then shows the frame's visibility.
TEST_F(BarcodePanel, visibilityWithoutBarcodeCreatesOne)
{
    // One button has two roles, and its tooltip tells which: it creates a barcode when none is
    // selected and switches visibility when one is.
    EXPECT_EQ(panel->bnVisibility->toolTip(), QStringLiteral("Create Barcode"));
    EXPECT_FALSE(panel->btnDelete->isEnabled());
    chooseSymbology(QStringLiteral("QR Code"));
    // Without a frame the chosen symbology is held by the panel alone, so there is nothing to
    // undo; the new frame picks it up below.
    EXPECT_FALSE(undo()->canUndo());
    panel->bnVisibility->click();
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    BaseFrame *made = item->getFramesArray().first().get();
    // On the disc's ring below the hole, where it prints.
    const DesignElement *shape = item->getDesignElement();
    // The sum of the two diameters over 4 is the mean of the two radii. Diameters of 40 and 120
    // give radii of 20 and 60 and a mean of 40, the middle of the ring.
    const double ring = (double(shape->getInnerDiameter()) + shape->getOuterDiameter()) / 4;
    // The square's centre lies that distance below the disc's centre, with y growing downwards.
    // Taking off 50 both ways gives the corner of a 100-point square.
    EXPECT_EQ(made->framePath()->bounds(),
              QRectF(shape->getWidth() / 2 - 50, shape->getHeight() / 2 + ring - 50, 100, 100));
    EXPECT_EQ(made->getBarcodeType(), TBarInfo::QRCode);
    EXPECT_TRUE(item->isFrameSelected(made));
    EXPECT_EQ(panel->bnVisibility->toolTip(), QStringLiteral("Visibility"));
    EXPECT_EQ(panel->bnVisibility->state(), BaseColoredButton::kStateOn);
    EXPECT_TRUE(panel->btnDelete->isEnabled());

    // Closes the group that the click opened, so the undo below takes back the creation as a
    // whole.
    endStep();
    undo()->undo();
    EXPECT_EQ(item->getFramesArrayCount(), 0);
    EXPECT_FALSE(undo()->canUndo()) << "one step";

    // With the frame selected, the button hides it.
    undo()->redo();
    // Reads the restored frame into the panel, so that the next click acts on it and does not
    // create a second one.
    panel->initBarEdits();
    panel->bnVisibility->click();
    EXPECT_FALSE(item->getFramesArray().first()->isVisible1());
}

// After each symbology change and each template the drawn barcode reads as
// exactly the text the panel shows.
TEST_F(BarcodePanel, drawnBarcodeHoldsTheShownText)
{
    // One frame goes through all the steps, each starting from the state the step before left. The
    // data set for Code 128 is therefore still the user's text when the templates come on.
    BaseFrame *frame = addBarcode(TBarInfo::Code128, QStringLiteral("HELLO"));
    const auto decoded = [frame] {
        // The bounds are read on each call, because a change of parameters can change the size of
        // the frame.
        const QRectF bounds = frame->framePath()->bounds();
        return BarcodePanelTests::withoutReturns(
            BarcodeRender::decode(BarcodeRender::render([frame] { frame->drawContent(1); }, bounds)));
    };
    struct Step {
        const char *name;
        std::function<void()> act;
        bool ismn = false;
    };
    const Step steps[] = {
        {"ISMN", [this] {
             // The digits go in before the symbology changes, so the change itself has to turn
             // them into a valid ISMN.
             panel->tvBarData->setPlainText(QStringLiteral("12345678"));
             chooseSymbology(QStringLiteral("ISMN"));
         }, true},
        {"Code 128", [this] {
             panel->tvBarData->setPlainText(QStringLiteral("Label 42"));
             chooseSymbology(QStringLiteral("Code 128"));
         }},
        {"QR Code", [this] { chooseSymbology(QStringLiteral("QR Code")); }},
        {"web address", [this] { panel->bnUseTemplate->click(); choose(panel->popupTemplateType, 1); }},
        {"e-mail", [this] { choose(panel->popupTemplateType, 2); }},
        {"card as vCard", [this] { choose(panel->popupTemplateType, 6); }},
        {"card as plain text", [this] { panel->bnUsePlain->click(); }},
        {"template kept over a symbology change", [this] {
             // Leaves QR Code and comes back. The card template must be in force again without
             // being chosen a second time.
             chooseSymbology(QStringLiteral("Code 128"));
             chooseSymbology(QStringLiteral("QR Code"));
         }},
    };
    for (const Step &step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        // The stored text is compared before the drawn one, so a failure shows whether the
        // parameters or the drawing went wrong.
        EXPECT_EQ(BarcodePanelTests::withoutReturns(frame->barInfo()->barStr()), shownText()) << "the parameters hold the shown text";
        const QString read = decoded();
        // An ISMN is drawn as a 13-digit number: 9790, the eight digits and a check digit. For
        // 12345678 the first twelve are 979012345678; the check digit is left out of the
        // comparison.
        if (step.ismn)
            EXPECT_EQ(read.left(12), QStringLiteral("9790") + shownText().left(8));
        else
            EXPECT_EQ(read, shownText());
    }
    EXPECT_TRUE(shownText().contains(QStringLiteral("Jane"))) << shownText().toStdString();
    // The template choice and the plain text choice are also kept in the user defaults.
    EXPECT_EQ(UserDefaults::standardUserDefaults().integerForKey(QStringLiteral("QRCodeTemplate")), 6);
    EXPECT_FALSE(UserDefaults::standardUserDefaults().boolForKey(QStringLiteral("UseVCard")));

    // Turning the template off gives the user's own text back.
    panel->bnUseTemplate->click();
    // This was typed in the Code 128 step, and none of the template texts shown since then has
    // replaced it.
    EXPECT_EQ(shownText(), QStringLiteral("Label 42"));
}

// The table loads with the user's own card chosen and the data untouched; a
// click on a person changes the data only with the card template.
TEST_F(BarcodePanel, personClickFillsOnlyTheCardTemplate)
{
    QTableView *table = panel->tableView;
    ASSERT_EQ(table->model()->rowCount(), 3);
    EXPECT_EQ(table->model()->index(2, 0).data().toString(), QStringLiteral("Harbour Books"));
    // If no row were selected, value(0) would give an invalid index with row -1, so the check
    // would fail without reading past the end of the list.
    EXPECT_EQ(table->selectionModel()->selectedRows().value(0).row(), 0);

    BaseFrame *frame = addBarcode(TBarInfo::QRCode, QStringLiteral("mine"));
    panel->bnUseTemplate->click();
    choose(panel->popupTemplateType, 1);
    const QString web = shownText();
    // The address comes from the card in row 0, which was selected when the table loaded.
    EXPECT_EQ(web, QStringLiteral("https://example.com/jane"));
    selectPerson(1);
    // Another person is now selected, yet the web address stays: with this template a click does
    // not refill the data.
    EXPECT_EQ(shownText(), web);
    EXPECT_EQ(frame->barInfo()->barStr(), web);

    choose(panel->popupTemplateType, 6);
    EXPECT_TRUE(panel->tableView->isEnabled());
    selectPerson(2);
    // The ORG: prefix shows that the card is written as a vCard, the form used here with no
    // UseVCard value stored.
    EXPECT_TRUE(shownText().contains(QStringLiteral("ORG:Harbour Books"))) << shownText().toStdString();
    selectPerson(1);
    EXPECT_TRUE(shownText().contains(QStringLiteral("Roe"))) << shownText().toStdString();
    EXPECT_EQ(BarcodePanelTests::withoutReturns(frame->barInfo()->barStr()), shownText());
    // Going back to the first row has to fill the data again, like any other change of person.
    selectPerson(0);
    EXPECT_TRUE(shownText().contains(QStringLiteral("Doe"))) << shownText().toStdString();
}

// A template that gives no content leaves the data as it was.
TEST_F(BarcodePanel, templateWithoutContentKeepsTheData)
{
    BaseFrame *frame = addBarcode(TBarInfo::QRCode, QStringLiteral("keep me"));
    TBarInfo info = *frame->barInfo();
    // The type is put into the frame's parameters directly and reaches the panel through
    // initBarEdits, not through the popup.
    info.setTemplateType(9);
    frame->applyBarInfo(&info);
    panel->initBarEdits();
    panel->bnUseTemplate->click();
    // The template counts as switched on although it gave no text; the data alone is left as it
    // was.
    EXPECT_TRUE(frame->barInfo()->useTemplate());
    EXPECT_EQ(frame->barInfo()->barStr(), QStringLiteral("keep me"));
    EXPECT_EQ(shownText(), QStringLiteral("keep me"));
}

// The symbology list's slides move the controls down out of its way and back.
TEST_F(BarcodePanel, controlsMakeRoomForTheSymbologyList)
{
    const int top = panel->barControlsView->y();
    panel->openBarcodeTypePopup(false);
    // This movement has its own duration, which the zero slide duration of the fixture does not
    // shorten. The extra 150 ms leave room for a late last step.
    QTest::qWait(LeftBarcodeAnimationView::kPopupMilliseconds + 150);
    EXPECT_EQ(panel->barControlsView->y(), top + LeftBarcodeAnimationView::kPopupShift);
    panel->openBarcodeTypePopup(true);
    QTest::qWait(LeftBarcodeAnimationView::kPopupMilliseconds + 150);
    EXPECT_EQ(panel->barControlsView->y(), top);
}

TEST_F(BarcodePanel, screenshots)
{
    // The palette belongs to the whole application, so the first one is kept for the light pass
    // and put back at the end.
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        // The dark mode test must follow the palette set just above, or the pictures would be
        // stored under the wrong name.
        ASSERT_EQ(QarUtils::isDarkMode(), dark);
        const QString suffix = dark ? QStringLiteral("dark") : QStringLiteral("light");
        // The first picture shows the panel without a barcode, and in the second pass the frame of
        // the first must not be selected.
        item->unselectSelectedFrames(std::nullopt);
        panel->initBarEdits();
        BarcodePanelTests::settle();
        EXPECT_TRUE(TestSupport::keepPicture(panel->grab().toImage(), QStringLiteral("barcode-panel-none-%1.png").arg(suffix)));
        addBarcode(TBarInfo::Code128);
        BarcodePanelTests::settle();
        EXPECT_TRUE(TestSupport::keepPicture(panel->grab().toImage(), QStringLiteral("barcode-panel-code128-%1.png").arg(suffix)));
        addBarcode(TBarInfo::QRCode);
        // addBarcode adds to the selection, so the Code 128 frame is still selected. Clearing it
        // and selecting the last frame leaves the QR code alone for the panel to show.
        item->unselectSelectedFrames(std::nullopt);
        item->addSelectedFrame(item->getFramesArray().last());
        panel->initBarEdits();
        panel->bnUseTemplate->click();
        choose(panel->popupTemplateType, 6);
        BarcodePanelTests::settle();
        EXPECT_TRUE(TestSupport::keepPicture(panel->grab().toImage(), QStringLiteral("barcode-panel-qr-%1.png").arg(suffix)));
        item->unselectSelectedFrames(std::nullopt);
    }
    QApplication::setPalette(light);
}

// The document window's maker gives one panel, closed to the left of the
// well, sliding right by its width.
TEST(BarcodePanelMaker, makesTheClosedPanelInTheWell)
{
    QWidget well;
    well.resize(400, 560);
    const Step2EditPanel made = Step2EditPanels::makeBarcodePanel(&well);
    ASSERT_TRUE(made.view);
    // The maker returns one object through two pointers. The cast is needed because its two base
    // classes can lie at different addresses.
    EXPECT_EQ(dynamic_cast<Step2EditPanelInterface *>(made.view), made.panel);
    // At x = -kPanelWidth the panel's right edge touches the well's left edge, so it is fully
    // outside until it slides right by its width. The height of 560 is that of the well.
    EXPECT_EQ(made.view->geometry(), QRect(-LeftBarcodeAnimationView::kPanelWidth, 0,
                                           LeftBarcodeAnimationView::kPanelWidth, 560));
    EXPECT_EQ(made.view->movement(), AnimationView::kMoveRight);
    EXPECT_FALSE(made.view->opened());
}

// In a document window the barcode button opens the panel, which creates a
// barcode on the label and then edits it.
TEST(BarcodePanelInWindow, opensFromItsButtonAndCreatesABarcode)
{
    // Deletions asked for with deleteLater wait in the event queue; this carries them out, so
    // widgets of earlier tests are gone before the window is built.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The panels are installed before the controller makes the document whose window uses them.
    Step2Panels::install();
    AnimationView::setSlideDuration(0);
    DocumentController controller;
    Document *document = controller.newDocument();
    DocElement *content = document->curDocElement();
    content->initDocElement(QString());
    DesignItem *item = content->addDesignElement(DesignElement::findDesignElementByID(QStringLiteral("CDDisc")).get());
    content->setSelectedDesignItem(item);
    item->setLayerVisibleByIndex(1, true);
    item->setSelectedLayerByIndex(1);
    document->setStep(Document::kStepEditor);
    QWidget *window = document->documentWindow();
    // Lifts the window's own minimum, which could otherwise make it larger than the size asked
    // for.
    window->setMinimumSize(0, 0);
    window->resize(1366, 740);
    window->show();
    BarcodePanelTests::settle();

    QAbstractButton *button = document->panelButton(Document::kModeBarcode);
    ASSERT_TRUE(button);
    EXPECT_FALSE(button->isHidden());
    QTest::mousePress(button, Qt::LeftButton);
    QTest::mouseRelease(button, Qt::LeftButton);
    BarcodePanelTests::settle();
    // The panel is looked up among the window's children after the button was pressed, and must
    // then be open.
    auto *panel = window->findChild<LeftBarcodeAnimationView *>();
    ASSERT_TRUE(panel);
    EXPECT_TRUE(panel->opened());
    panel->bnVisibility->click();
    BarcodePanelTests::settle();
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    // The panel now edits the very frame it made, which is also why its delete button is enabled.
    EXPECT_EQ(panel->barInfo(), item->getFramesArray().first().get());
    EXPECT_TRUE(panel->btnDelete->isEnabled());
    AnimationView::setSlideDuration(AnimationView::kDefaultSlideMilliseconds);
}
