/*
 * Drives the calibration panel through its own controls and compares the field texts, the stored
 * defaults and the pictures it draws. The panel is one shared object that outlives each test, so
 * SetUp connects it to a fresh document and TearDown lets go of that document again. Values enter
 * through the defaults followed by initPrinters, through typed entries and popup choices, or
 * through mouse and key events sent to the calibration view. Lengths are stored in points, while
 * the fields show them in inches or centimetres, which is why many expected texts are rounded
 * conversions.
 */
#include "PrintingFixture.h"

#include "BaseColoredCheckBox.h"
#include "CalibrationLengthField.h"
#include "CalibrationStepper.h"
#include "CalibrationView.h"
#include "NotificationCenter.h"
#include "PrintingPanel.h"
#include "RightToolbarPopupButton.h"
#include "TestSupport.h"

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QTimer>

// The calibration dialog on a sheet of two discs whose disc design is one
// blue rectangle reaching well past the label on every side.
class PrintingPanelTest : public PrintingFixture {
protected:
    static inline const QColor kBlue = QColor(0x20, 0x50, 0xe0);

    // The order matters: the printer name left by an earlier test is removed and the label product
    // is selected before the panel reads either. The destination is set back to paper because the
    // shared panel may still hold another choice. initPrinters gets an empty list, so the tests do
    // not depend on the printers of the machine, and setPreview with a null image comes last, once
    // document and settings are in place.
    void SetUp() override
    {
        PrintingFixture::SetUp();
        UserDefaults::standardUserDefaults().removeObjectForKey(PrintingPanel::kPrinterNameKey);
        const double layer = disc->getSelectedLayer()->getID();
        disc->addFrames({filledRect(QRectF(-60, -60, 480, 480), kBlue, layer)});
        LabelItem *item = content->addLabelElement(twoDiscs().get());
        content->setSelectedLabelElement(item->getLabelElement());
        panel = PrintingPanel::printingPanel();
        ASSERT_TRUE(panel);
        panel->pbDestination->setSelected(PrintingPanel::kPaper);
        panel->initWithWorkViewController(content.get());
        panel->initPrinters({}, QString());
        panel->setPreview(QImage());
    }
    // The print road may hold references to a test's local variables, so it is dropped first. The
    // panel must then let go of the document and the view's contents before the base class takes
    // the document down, since the panel itself lives on.
    void TearDown() override
    {
        PrintingPanel::setPrintRoad(nullptr);
        panel->setDocEl(nullptr);
        panel->viewCalibration->clear();
        PrintingPanel::printingPanel()->pbDestination->setSelected(PrintingPanel::kPaper);
        PrintingFixture::TearDown();
    }

    static void store(const char *key, const PlistValue &value)
    {
        UserDefaults::standardUserDefaults().setObject(value, QString::fromLatin1(key));
    }
    static double stored(const QString &key) { return UserDefaults::standardUserDefaults().doubleForKey(key); }
    static void choose(RightToolbarPopupButton *popup, int index) { popup->menuItemAction(popup->itemArray().at(index)); }
    // Setting the text stands for the typing and the signal, sent by hand, for the end of the
    // entry. Without the signal the panel would not be told that the entry is finished.
    static void type(CalibrationLengthField *field, const QString &text)
    {
        field->setText(text);
        emit field->editingFinished();
    }
    // Sends a press and a single move, with no release. As in Qt's own move events, the move names
    // no button of its own but reports the left one as held, which marks it as a drag.
    void drag(const QPointF &from, const QPointF &to)
    {
        QWidget *view = panel->viewCalibration;
        QMouseEvent press(QEvent::MouseButtonPress, from, view->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                          Qt::NoModifier);
        QApplication::sendEvent(view, &press);
        QMouseEvent move(QEvent::MouseMove, to, view->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &move);
    }
    void key(int code)
    {
        QKeyEvent event(QEvent::KeyPress, code, Qt::NoModifier);
        QApplication::sendEvent(panel->viewCalibration, &event);
    }

    // Not owned: it points to the shared panel, which the fixture must not delete.
    PrintingPanel *panel = nullptr;
};

TEST_F(PrintingPanelTest, unitsGiveTheirOwnStepsLimitsAndTexts)
{
    struct Case {
        const char *token;
        double offsetStep, bleedStep;
        const char *maxBleeds, *offsetOf2835;
    };
    // The offset of 28.35 points is 28.35 / 72 = 0.394 in, shown as 0.39, or 28.35 * 2.54 / 72 =
    // 1.00 cm. The greatest bleed of 36 points reads 0.50 in or 1.27 cm. From zero, forty clicks
    // would ask for 1.00 in or 2.00 cm, so the stepper has to stop at its limit in either unit.
    const Case cases[] = {{"inch", 0.01, 0.025, "0.50 in", "0.39 in"}, {"cm", 0.02, 0.05, "1.27 cm", "1.00 cm"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        store("Printing Measure", QString::fromLatin1(c.token));
        store("Printing OffsetX", 28.35);
        // The unit and the offset were written straight to the defaults; this call makes the panel
        // read them again.
        panel->initPrinters({}, QString());
        EXPECT_DOUBLE_EQ(panel->spOffsetX->increment(), c.offsetStep);
        EXPECT_DOUBLE_EQ(panel->spOffsetY->increment(), c.offsetStep);
        EXPECT_DOUBLE_EQ(panel->spBleeds->increment(), c.bleedStep);
        EXPECT_EQ(panel->tfOffsetX->text(), QString::fromLatin1(c.offsetOf2835));
        // Bleeds stop at 36 points, in the stepper and in what may be typed.
        for (int i = 0; i < 40; ++i)
            panel->spBleeds->click(1);
        EXPECT_EQ(panel->tfBleeds->text(), QString::fromLatin1(c.maxBleeds));
        EXPECT_NEAR(stored(PrintingPanel::kBleedsKey), 36, 0.01);
    }
}

TEST_F(PrintingPanelTest, bleedsKeepTheirLimitsForEntriesAndShowStoredValuesAsTheyAre)
{
    // The Step 3 options allow 72 points; shown here as they are.
    store("Printing Bleeds", 72.0);
    panel->initPrinters({}, QString());
    EXPECT_EQ(panel->tfBleeds->text(), QStringLiteral("1.00 in"));
    EXPECT_FLOAT_EQ(panel->bleed(), 72);

    // 0.60 in would be 43.2 points, above the limit of 36; the second entry is below zero and the
    // third is no number. A refused entry changes neither the text nor the stored value, even
    // though the 72 points already there lie outside the range themselves.
    for (const char *refused : {"0.60", "-0.10", "lots"}) {
        type(panel->tfBleeds, QString::fromLatin1(refused));
        EXPECT_EQ(panel->tfBleeds->text(), QStringLiteral("1.00 in")) << refused;
        EXPECT_DOUBLE_EQ(stored(PrintingPanel::kBleedsKey), 72) << refused;
    }
    // A click brings the value into the range.
    panel->spBleeds->click(-1);
    // One step down from 1.00 in would give 0.975 in, which is still too much, so the click lands
    // on the upper limit instead.
    EXPECT_EQ(panel->tfBleeds->text(), QStringLiteral("0.50 in"));

    // An entry may carry its unit: 0.13 in times 72 gives 9.36 points.
    type(panel->tfBleeds, QStringLiteral("0.13 in"));
    EXPECT_NEAR(stored(PrintingPanel::kBleedsKey), 9.36, 1e-9);
    EXPECT_DOUBLE_EQ(panel->spBleeds->doubleValue(), 0.13);
}

TEST_F(PrintingPanelTest, designImageIsThePositionsPrintedDesignWithTheBleedsEntered)
{
    type(panel->tfBleeds, QStringLiteral("0.13"));
    ASSERT_NEAR(panel->bleed(), 9.36, 1e-5);
    const QImage image = panel->preview();
    const DesignElement::Ptr first = panel->firstPosition();
    ASSERT_TRUE(first);
    const double w = first->getWidth(), h = first->getHeight();
    // The picture has 5 pixels to the point and a margin of 36 points on every side of the label,
    // hence 72 added to both lengths. Fractions are rounded up.
    ASSERT_EQ(image.size(), QSize(int(std::ceil((w + 72) * 5)), int(std::ceil((h + 72) * 5))));
    // Left of the disc at its middle: the design reaches 9.36 points out.
    const int y = int((36 + h / 2) * 5);
    // Takes a distance in points to the left of the label's edge, which itself lies 36 points into
    // the picture. The bleed of 9.36 ends at pixel (36 - 9.36) * 5 = 133.2, so 9.0 points out
    // (pixel 135) is still blue and 9.8 points out (pixel 131) is white.
    const auto at = [&](double pointsOutside) { return image.pixelColor(int((36 - pointsOutside) * 5), y); };
    EXPECT_EQ(at(9.0), kBlue);
    EXPECT_EQ(at(9.8), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(int((36 + w / 4) * 5), y), kBlue);

    // A position that prints nothing has no design to show.
    content->getSelectedLabelElement()->getDesignElementByIndex(0, false)->setPrintingMode(
        DesignElement::kPrintsNothing);
    EXPECT_TRUE(panel->createObjectImage(5).isNull());
}

TEST_F(PrintingPanelTest, unitChangeShowsOffsetsAndBleedsInTheNewUnitAtOnce)
{
    store("Printing OffsetX", 36.0);
    store("Printing OffsetY", -18.0);
    store("Printing Bleeds", 18.0);
    panel->initPrinters({}, QString());
    panel->setPreview(QImage());
    QObject observer;
    int posts = 0;
    NotificationCenter::defaultCenter().addObserver(&observer, PrintingPanel::kUpdateUnitsNotification,
                                                    [&](const Notification &) { ++posts; });
    struct Case {
        int item;
        const char *token, *x, *y, *bleeds;
        double rulerMargin;
    };
    // Centimetres come first because the panel starts in inches, which makes both choices real
    // changes. The 36 points read 1.27 cm or 0.50 in, and -18 points are -0.635 cm, shown as
    // -0.64. The ruler margin is 1.5 cm in one unit and half an inch in the other, both given in
    // points.
    const Case cases[] = {{1, "cm", "1.27 cm", "-0.64 cm", "0.64 cm", 1.5 * 72 / 2.54},
                          {0, "inch", "0.50 in", "-0.25 in", "0.25 in", 36}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.token);
        const int before = posts;
        choose(panel->pbMeasure, c.item);
        EXPECT_EQ(panel->tfOffsetX->text(), QString::fromLatin1(c.x));
        EXPECT_EQ(panel->tfOffsetY->text(), QString::fromLatin1(c.y));
        EXPECT_EQ(panel->tfBleeds->text(), QString::fromLatin1(c.bleeds));
        EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(PrintingPanel::kMeasureKey),
                  QString::fromLatin1(c.token));
        // One choice posts the notification exactly once; a second post would mean the observers
        // do their work twice.
        EXPECT_EQ(posts, before + 1);
        EXPECT_DOUBLE_EQ(panel->viewCalibration->rulerMargin(), c.rulerMargin);
    }
}

TEST_F(PrintingPanelTest, dragsAndArrowKeysMoveTheDesignOnePointAtATime)
{
    CalibrationView *view = panel->viewCalibration;
    const QPointF start = view->labelOrigin();
    // The pointer travels 10 to the right and 4 up, yet the design moves by one point along each
    // axis: a move gives the direction, not the distance. Upwards is negative.
    drag({200, 200}, {210, 196});
    EXPECT_EQ(view->offset(), QPointF(1, -1));
    EXPECT_EQ(view->labelOrigin(), start + QPointF(1, -1));
    key(Qt::Key_Up);
    key(Qt::Key_Right);
    EXPECT_EQ(view->offset(), QPointF(2, -2));
    // Two points are 2 / 72 = 0.028 in, shown as 0.03.
    EXPECT_EQ(panel->tfOffsetX->text(), QStringLiteral("0.03 in"));
    EXPECT_EQ(panel->tfOffsetY->text(), QStringLiteral("-0.03 in"));
    // Found offsets are kept for Print, not stored on the way.
    EXPECT_EQ(stored(PrintingPanel::kOffsetXKey), 0);
    // Never beyond 72 points.
    for (int i = 0; i < 100; ++i)
        key(Qt::Key_Left);
    EXPECT_EQ(view->offsetX(), -72);
}

TEST_F(PrintingPanelTest, printRunsWithTheOutlineOnlyForThatPrintAndStoresTheOffsetsFound)
{
    QList<bool> outlines;
    QList<QPointF> offsets;
    // Takes the place of the real printing and notes what the panel would print with. It returns
    // false, yet the Print row below still expects the offsets to be stored: a cancelled print
    // dialog does not lose them.
    PrintingPanel::setPrintRoad([&](PrintingPanel &printing) {
        outlines.append(printing.outline());
        offsets.append(printing.offsets());
        return false; // the user cancelled the print dialog
    });
    struct Case {
        const char *name;
        QPushButton *PrintingPanel::*button;
        int result;
        qsizetype prints;
        double storedX;
    };
    // The prints column is a running total over both rows. Cancel comes first on purpose: its two
    // steps right must be forgotten, so the Print row starts from 0 again and stores 2, not 4.
    const Case cases[] = {{"Cancel", &PrintingPanel::btnCancel, PrintingPanel::kCancelTag, 0, 0},
                          {"Print", &PrintingPanel::okButton, PrintingPanel::kPrintTag, 1, 2}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // runCalibration blocks until a button is pressed, so the presses are queued beforehand
        // and run inside its event loop.
        QTimer::singleShot(0, [&] {
            panel->btnOutline->setChecked(true);
            panel->viewCalibration->moveRight();
            panel->viewCalibration->moveRight();
            panel->buttonPressed(panel->*c.button);
        });
        EXPECT_EQ(PrintingPanel::runCalibration(content.get(), nullptr), c.result);
        EXPECT_EQ(outlines.size(), c.prints);
        // The outline was ticked in both rounds but must be off again afterwards, whichever button
        // closed the panel.
        EXPECT_FALSE(panel->outline());
        EXPECT_EQ(stored(PrintingPanel::kOffsetXKey), c.storedX);
    }
    ASSERT_EQ(outlines.size(), 1);
    EXPECT_TRUE(outlines.first());
    EXPECT_EQ(offsets.first(), QPointF(2, 0));
}

TEST_F(PrintingPanelTest, printerChoiceIsTheProgramsOwnAndTheDiscTrayTakesNoBleedsOrMarks)
{
    const QStringList printers = {QStringLiteral("Alpha"), QStringLiteral("Beta")};
    // With no stored name the default printer passed in is taken. Once Alpha has been chosen, the
    // stored choice wins over the same default.
    panel->initPrinters(printers, QStringLiteral("Beta"));
    EXPECT_EQ(panel->printerName(), QStringLiteral("Beta"));
    choose(panel->pbPrinter, 0);
    EXPECT_EQ(UserDefaults::standardUserDefaults().stringForKey(PrintingPanel::kPrinterNameKey),
              QStringLiteral("Alpha"));
    panel->initPrinters(printers, QStringLiteral("Beta"));
    EXPECT_EQ(panel->printerName(), QStringLiteral("Alpha"));

    const QList<QWidget *> paperOnly = {panel->tfBleeds, panel->spBleeds, panel->bnCrop, panel->bnTrim};
    for (const bool withPrinters : {true, false}) {
        panel->initPrinters(withPrinters ? printers : QStringList(), QString());
        EXPECT_EQ(panel->pbPrinter->isEnabled(), withPrinters);
        choose(panel->pbDestination, PrintingPanel::kDiscTray);
        for (QWidget *control : paperOnly)
            EXPECT_FALSE(control->isEnabled()) << control->objectName().toStdString();
        // The disc tray needs a printer before OK can be pressed, whereas paper leaves OK enabled
        // even with an empty list.
        EXPECT_EQ(panel->okButton->isEnabled(), withPrinters);
        // Going back to paper must enable the bleeds and marks again, so the switch is tested in
        // both directions and in both rounds.
        choose(panel->pbDestination, PrintingPanel::kPaper);
        for (QWidget *control : paperOnly)
            EXPECT_TRUE(control->isEnabled()) << control->objectName().toStdString();
        EXPECT_TRUE(panel->okButton->isEnabled());
    }
}

// The metric ruler marks real centimetres: its big ticks stand 28.35 points
// either side of the centre (not 25.4, an inch).
TEST_F(PrintingPanelTest, metricRulerMarksCentimetres)
{
    choose(panel->pbMeasure, PrintingPanel::kCentimetres);
    CalibrationView *view = panel->viewCalibration;
    QImage picture(view->size() * 4, QImage::Format_ARGB32);
    {
        QPainter painter(&picture);
        painter.scale(4, 4);
        view->draw(painter);
    }
    // The horizontal ruler: centred on the label's first left edge, in the middle.
    const QPointF centre(view->labelOriginalOrigin().x(), view->height() / 2.0);
    // Looks 8 points above the ruler's base line, where the big ticks reach. A centimetre is 72 /
    // 2.54 = 28.35 points, so 25.4 falls between ticks and must show no ink. Positions are
    // multiplied by 4 to match the painter's scale.
    const auto inkAt = [&](double dx) {
        const QColor colour = picture.pixelColor(int((centre.x() + dx) * 4), int((centre.y() - 8) * 4));
        return colour.lightness() < 100;
    };
    EXPECT_TRUE(inkAt(28.35));
    EXPECT_TRUE(inkAt(-28.35));
    EXPECT_FALSE(inkAt(25.4));
}

TEST_F(PrintingPanelTest, picturesLightAndDark)
{
    const QPalette light = QApplication::palette();
    store("CropMarks", true);
    store("Printing Bleeds", 9.0);
    panel->initPrinters({QStringLiteral("Office Laser"), QStringLiteral("Photo Inkjet")}, QString());
    panel->setPreview(QImage());
    // Moves the design 6 points right and up, so that the pictures show it standing off the label.
    for (int i = 0; i < 6; ++i) {
        panel->viewCalibration->moveRight();
        panel->viewCalibration->moveUp();
    }
    panel->setInfo(QStringLiteral("Print the outline, then drag the design onto it."));
    panel->resize(panel->sizeHint());
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        QApplication::processEvents();
        const QImage picture = panel->grab().toImage();
        EXPECT_LE(picture.width(), 1366);
        EXPECT_LE(picture.height(), 740);
        const QString name = dark ? QStringLiteral("calibration-dark.png") : QStringLiteral("calibration-light.png");
        EXPECT_TRUE(TestSupport::keepPicture(picture, name));
    }
    QApplication::setPalette(light);
}

// With trim marks on, the label's outline is dashed 3 points on, 3 off: the
// pen's ends do not reach past the dashes.
TEST_F(PrintingPanelTest, theTrimmedOutlineIsDashedAsItsPatternSays)
{
    // This adds a second product beside the two discs from SetUp, so it must also be selected.
    // Booklets have straight edges, which give a long horizontal run of dashes to measure.
    LabelItem *booklets = content->addLabelElement(twoBooklets().get());
    content->setSelectedLabelElement(booklets->getLabelElement());
    store("TrimMarks", true);
    panel->initPrinters({}, QString());
    panel->setPreview(QImage());
    panel->resize(panel->sizeHint());
    // The picture is thrown away. Grabbing the panel makes Qt lay out its children at the new
    // size, so that the view's size read below is the final one.
    panel->grab();
    constexpr int kScale = 8;
    QWidget *view = panel->viewCalibration;
    QImage picture(view->size() * kScale, QImage::Format_RGB32);
    // With this ratio the view renders 8 pixels to the point instead of filling one eighth of the
    // picture's width and height.
    picture.setDevicePixelRatio(kScale);
    picture.fill(Qt::white);
    view->render(&picture);
    TestSupport::keepPicture(picture, QStringLiteral("calibration-trim-outline.png"));
    const auto red = [](QRgb pixel) { return qRed(pixel) > 180 && qGreen(pixel) < 90 && qBlue(pixel) < 90; };
    // The row of the outline's longest horizontal edge.
    int row = 0, most = 0;
    for (int y = 0; y < picture.height(); ++y) {
        int found = 0;
        for (int x = 0; x < picture.width(); ++x)
            found += red(picture.pixel(x, y)) ? 1 : 0;
        if (found > most) {
            most = found;
            row = y;
        }
    }
    // Measured in pixels: 3 points on and 3 off are 24 each. Square pen ends would lengthen each
    // dash by the pen's width and shorten each gap by as much, far outside the 2 pixels allowed
    // for smoothing.
    const DashRuns runs = dashRuns(picture, row, red);
    // Without enough dashes the loops below would pass without having checked anything.
    ASSERT_GE(runs.dashes.size(), 5);
    for (const int dash : runs.dashes)
        EXPECT_NEAR(dash, 3 * kScale, 2);
    for (const int gap : runs.gaps)
        EXPECT_NEAR(gap, 3 * kScale, 2);
}
