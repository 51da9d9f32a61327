/*
 * Exercises the colour picker through its own controls: the wheel, the square, the value sliders
 * with their RGB and CMYK halves, the sampler, the tabs and the window calls. Mouse events or
 * typed text go in, the picker turns them into one colour that its controls share, and a recorder
 * set as the action target keeps what is handed on, so its list shows the number and order of
 * changes. setColor calls no target, so the tests use it to set a starting colour without adding
 * to that list.
 */
#include "ColourPickerFixture.h"

#include "ColorPickerButton.h"
#include "ColorPickerServices.h"
#include "DK_ColorValueSlider.h"
#include "DK_ColorWheelView.h"
#include "DK_SBColorSlider.h"
#include "OneColorButton.h"
#include "TestSupport.h"

#include <QLineEdit>
#include <QStackedWidget>
#include <QTest>

#include <cmath>

namespace {
// The picker colour's hue in degrees.
double colourPickerHueDegrees(const MyColor &color)
{
    // hsvHueF runs from 0 to 1 and is -1 for a colour without a hue, so a grey gives -360 here and
    // cannot pass for red.
    return color.color().toHsv().hsvHueF() * 360.0;
}
} // namespace

TEST_F(ColourPickerTest, FreshPickerShowsRedWithTheRgbHalf)
{
    DK_CPController *cp = picker();
    ASSERT_TRUE(cp);
    EXPECT_TRUE(DK_CPController::isVisibleColorPicker());
    EXPECT_EQ(cp->hue(), 0.0f);
    EXPECT_EQ(cp->saturation(), 1.0f);
    EXPECT_EQ(cp->brightness(), 1.0f);
    EXPECT_EQ(cp->alfa(), 1.0f);
    // At 0 the strip shows its RGB half; the CMYK half is reached by moving it left.
    EXPECT_EQ(cp->sliderStrip()->x(), 0);
    EXPECT_EQ(cp->slider('R')->valueText()->text(), QStringLiteral("255"));
    EXPECT_EQ(cp->slider('G')->valueText()->text(), QStringLiteral("0"));
    EXPECT_EQ(cp->slider('A')->valueText()->text(), QStringLiteral("100 %"));
    // Red is 0, 1, 1, 0 in CMYK. The magenta slider reads 100 % although its half is out of view,
    // so both halves follow the colour.
    EXPECT_EQ(cp->slider('M')->valueText()->text(), QStringLiteral("100 %"));
    EXPECT_EQ(cp->color().color(), QColor(Qt::red));
    // The wheel and the square are found by their tags.
    EXPECT_TRUE(qobject_cast<DK_ColorWheelView *>(cp->viewWithTag(DK_CPController::kWheelTag)));
    EXPECT_TRUE(qobject_cast<DK_SBColorSlider *>(cp->viewWithTag(DK_CPController::kSquareTag)));
}

TEST_F(ColourPickerTest, SetColorNeverCallsTheTargetAndKeepsItsHsb)
{
    DK_CPController *cp = picker();
    ColourPickerRecorder target;
    cp->setActionTarget(&target, "takeColor");
    // Blue is the largest component at 1 and red the smallest at 0, so the hue is 60 * (4 - 0.5) =
    // 210 degrees and the brightness 1. Green is 0.5 * 255 = 127.5, shown as 128.
    cp->setColor(MyColor::colorWithDeviceRed(0, 0.5f, 1, 0.25f));
    EXPECT_TRUE(target.colors.isEmpty());
    EXPECT_NEAR(cp->hue(), 210.0 / 360.0, 1e-3);
    EXPECT_NEAR(cp->brightness(), 1.0, 1e-4);
    EXPECT_NEAR(cp->alfa(), 0.25, 1e-4);
    EXPECT_EQ(cp->slider('G')->valueText()->text(), QStringLiteral("128"));
    // A colour without components leaves the picker as it was.
    cp->setColor(MyColor::mixedColor());
    cp->setColor(MyColor());
    EXPECT_NEAR(cp->hue(), 210.0 / 360.0, 1e-3);
    // Handing on is a separate step, and only while sending is on.
    cp->setSendAction(false);
    cp->sendColorChanges();
    EXPECT_TRUE(target.colors.isEmpty());
    cp->setSendAction(true);
    cp->sendColorChanges();
    ASSERT_EQ(target.colors.size(), 1);
    // The colour went in as device RGB and is handed on as calibrated RGB, so a target cannot
    // count on getting back the space that was set.
    EXPECT_EQ(target.colors[0].colorSpace(), MyColor::ColorSpace::CalibratedRGB);
}

TEST_F(ColourPickerTest, WheelFromBlackDeliversTheFullColourFirst)
{
    DK_CPController *cp = picker();
    auto *wheel = qobject_cast<DK_ColorWheelView *>(cp->viewWithTag(DK_CPController::kWheelTag));
    ASSERT_TRUE(wheel);
    ColourPickerRecorder target;
    cp->setColor(MyColor::blackColor());
    cp->setActionTarget(&target, "takeColor");
    // QRectF gives the true middle, 121.5 for a side of 243, where QRect::center() would give 121.
    // Half a pixel at a distance of 100 turns the angle by about 0.3 degrees, much of the
    // tolerance of 0.5.
    const QPointF centre = QRectF(wheel->rect()).center();
    // Hue 90 lies to the left of the centre, 180 straight above it.
    colourPickerMouse(wheel, QEvent::MouseButtonPress, centre + QPointF(-100, 0));
    EXPECT_TRUE(target.colors.isEmpty()) << "a press changes no colour";
    colourPickerMouse(wheel, QEvent::MouseMove, centre + QPointF(-100, 0));
    // Black starts at saturation 0 and brightness 0, and the first step raises both before it sets
    // the hue, each as a change of its own. With the brightness raised first, the target would get
    // a white in between.
    ASSERT_EQ(target.colors.size(), 3);
    EXPECT_EQ(target.colors[0].color(), QColor(Qt::black)) << "saturation 1 at brightness 0";
    EXPECT_EQ(target.colors[1].color(), QColor(Qt::red)) << "then brightness 1";
    EXPECT_NEAR(colourPickerHueDegrees(target.colors[2]), 90, 0.5);
    colourPickerMouse(wheel, QEvent::MouseMove, centre + QPointF(0, -100));
    colourPickerMouse(wheel, QEvent::MouseButtonRelease, centre + QPointF(0, -100));
    // The move and the release add one change each: 3 + 1 + 1 = 5. Saturation and brightness are
    // already full, so just the hue is left to set.
    ASSERT_EQ(target.colors.size(), 5) << "later steps deliver one change each";
    EXPECT_NEAR(colourPickerHueDegrees(target.colors[3]), 180, 0.5);
    EXPECT_NEAR(cp->hue(), 0.5, 1e-3);
    // Once the square has been used, black stays black on the wheel.
    cp->setColor(MyColor::blackColor());
    // With this flag set the wheel leaves saturation and brightness alone. The move then makes a
    // single change, and at brightness 0 a new hue is still black.
    cp->setSbChanged(true);
    target.colors.clear();
    colourPickerMouse(wheel, QEvent::MouseButtonPress, centre + QPointF(-100, 0));
    colourPickerMouse(wheel, QEvent::MouseMove, centre + QPointF(-100, 0));
    ASSERT_EQ(target.colors.size(), 1);
    EXPECT_EQ(target.colors[0].color(), QColor(Qt::black));
}

TEST_F(ColourPickerTest, SquareDragDeliversOneChangePerStepAndKeepsItsImage)
{
    DK_CPController *cp = picker();
    auto *square = qobject_cast<DK_SBColorSlider *>(cp->viewWithTag(DK_CPController::kSquareTag));
    ASSERT_TRUE(square);
    ColourPickerRecorder target;
    cp->setColor(MyColor::colorWithDeviceRed(0, 1, 0, 1));
    cp->setActionTarget(&target, "takeColor");
    // The cache key of a QImage changes when its pixels are replaced or altered, so an equal key
    // later on shows that the image was not made again.
    const qint64 image = square->backImage().cacheKey();
    const qreal side = square->width();
    colourPickerMouse(square, QEvent::MouseButtonPress, QPointF(side / 2, side / 2));
    colourPickerMouse(square, QEvent::MouseMove, QPointF(side / 4, side / 2));
    colourPickerMouse(square, QEvent::MouseMove, QPointF(side * 3, -10));
    colourPickerMouse(square, QEvent::MouseButtonRelease, QPointF(side / 2, side / 4));
    // Four events give three colours: the press hands on nothing, the two moves and the release
    // one each. Across the square runs the saturation and down it the brightness, so the release
    // at (side / 2, side / 4) means 0.5 and 0.25.
    ASSERT_EQ(target.colors.size(), 3);
    EXPECT_TRUE(cp->sbChanged());
    EXPECT_NEAR(cp->saturation(), 0.5, 1e-4);
    EXPECT_NEAR(cp->brightness(), 0.25, 1e-4);
    // The pointer is kept inside the square: full saturation, no brightness.
    EXPECT_EQ(target.colors[1].color(), QColor(Qt::black));
    // Pending events run first, so that an image renewed on a later turn of the queue would be
    // noticed.
    colourPickerSettle();
    EXPECT_EQ(square->backImage().cacheKey(), image) << "a drag at one hue makes no new image";
    cp->setHue(0.5f);
    EXPECT_NE(square->backImage().cacheKey(), image);
}

TEST_F(ColourPickerTest, WheelAndSquareImagesShowTheirHues)
{
    DK_CPController *cp = picker();
    auto *wheel = qobject_cast<DK_ColorWheelView *>(cp->viewWithTag(DK_CPController::kWheelTag));
    auto *square = qobject_cast<DK_SBColorSlider *>(cp->viewWithTag(DK_CPController::kSquareTag));
    ASSERT_TRUE(wheel && square);
    const QImage ring = wheel->wheelImage();
    ASSERT_EQ(ring.size(), QSize(243, 243));
    for (const double degrees : {0.0, 45.0, 90.0, 200.0, 300.0}) {
        const double turn = degrees * M_PI / 180.0;
        // Hue 0 lies straight below the centre and the angle grows clockwise, so 90 degrees gives
        // (121 - 100, 121 + 0) = (21, 121). A distance of 100 from the centre falls within the
        // ring.
        const QPoint at(int(121 - 100 * std::sin(turn)), int(121 + 100 * std::cos(turn)));
        const QColor pixel = ring.pixelColor(at).toHsv();
        // The difference is wrapped to between -180 and 180, because hues meet at 0. A pixel of
        // 359 at 0 degrees gives fmod(359 + 360 + 180, 360) - 180 = 179 - 180 = -1, not 359.
        EXPECT_NEAR(std::fmod(pixel.hsvHueF() * 360.0 + 360.0 - degrees + 180.0, 360.0) - 180.0, 0, 2.0)
            << degrees;
        EXPECT_EQ(pixel.hsvSaturation(), 255) << degrees;
    }
    EXPECT_EQ(ring.pixelColor(121, 121).alpha(), 0) << "the middle of the ring stays clear";
    EXPECT_EQ(ring.pixelColor(0, 0).alpha(), 0);

    cp->setColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    const QImage back = square->backImage();
    const int side = back.width();
    for (const QPoint at : {QPoint(0, 0), QPoint(side - 1, side - 1), QPoint(side / 2, side - 1),
                            QPoint(side - 1, side / 4)}) {
        // The hue stays at blue's 2/3 while x / side is the saturation and y / side the
        // brightness. The last pixel stands for (side - 1) / side, a little less than 1.
        const QColor expected = QColor::fromHsvF(2.0f / 3.0f, float(at.x()) / side, float(at.y()) / side);
        const QColor pixel = back.pixelColor(at);
        EXPECT_NEAR(pixel.red(), expected.red(), 2) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.green(), expected.green(), 2) << at.x() << "," << at.y();
        EXPECT_NEAR(pixel.blue(), expected.blue(), 2) << at.x() << "," << at.y();
    }
}

TEST_F(ColourPickerTest, ValueSlidersTakeDragsDoubleClicksAndTyping)
{
    DK_CPController *cp = picker();
    ColourPickerRecorder target;
    cp->setActionTarget(&target, "takeColor");
    DK_ColorValueSlider *red = cp->slider('R');
    const qreal length = red->length();

    // A plain click changes nothing.
    colourPickerMouse(red, QEvent::MouseButtonPress, QPointF(length / 2, 5));
    colourPickerMouse(red, QEvent::MouseButtonRelease, QPointF(length / 2, 5));
    EXPECT_TRUE(target.colors.isEmpty());
    // value() is a place along the track, not a fraction: full red stands at the track's length.
    EXPECT_EQ(red->value(), float(length));
    EXPECT_FALSE(red->isEditingValue());

    // A drag sets the value from the pointer on every step.
    colourPickerMouse(red, QEvent::MouseButtonPress, QPointF(length, 5));
    colourPickerMouse(red, QEvent::MouseMove, QPointF(length / 2, 5));
    colourPickerMouse(red, QEvent::MouseButtonRelease, QPointF(-20, 5));
    // The press hands on nothing, the move and the release one colour each. The release at -20 is
    // held at 0, and as green and blue are 0 already, the colour is black.
    ASSERT_EQ(target.colors.size(), 2);
    EXPECT_NEAR(target.colors[0].redComponent(), 0.5, 0.01);
    EXPECT_EQ(cp->color().color(), QColor(Qt::black));

    // A double click opens the value; typing more than the top gives the top.
    colourPickerMouse(red, QEvent::MouseButtonPress, QPointF(10, 5));
    colourPickerMouse(red, QEvent::MouseButtonDblClick, QPointF(10, 5));
    ASSERT_TRUE(red->isEditingValue());
    red->valueText()->setText(QStringLiteral("300"));
    // The edit is ended by a direct call, with no key or change of focus. The typed 300 is cut to
    // 255, which is the full length of the track, and adds one change: 2 + 1 = 3.
    red->textDidEndEditing();
    EXPECT_FALSE(red->isEditingValue());
    EXPECT_EQ(red->value(), float(length));
    EXPECT_EQ(red->valueText()->text(), QStringLiteral("255"));
    EXPECT_EQ(cp->color().color(), QColor(Qt::red));
    EXPECT_EQ(target.colors.size(), 3);

    // The percent sliders read "50 %" at half their length.
    DK_ColorValueSlider *alpha = cp->slider('A');
    // setColorValue takes a fraction from 0 to 1, unlike value(), and brings the shown text up to
    // date as well.
    alpha->setColorValue(0.5f);
    EXPECT_EQ(alpha->valueText()->text(), QStringLiteral("50 %"));
}

TEST_F(ColourPickerTest, TypingInEitherHalfTreatsAlphaAsThePartSays)
{
    DK_CPController *cp = picker();
    cp->setColor(MyColor::colorWithDeviceRed(1, 0, 0, 0.4f));

    // The CMYK half keeps alpha and converts without a profile.
    cp->showCmyk();
    DK_ColorValueSlider *yellow = cp->slider('Y');
    // Red is 0, 1, 1, 0 in CMYK; without its yellow, magenta alone remains, which is why blue goes
    // to 255 in the other half. QColor::rgb() leaves alpha out, so alpha has a check of its own.
    yellow->valueText()->setText(QStringLiteral("0"));
    yellow->textDidEndEditing();
    EXPECT_NEAR(cp->alfa(), 0.4, 1e-3);
    EXPECT_EQ(cp->color().color().toRgb().rgb(), QColor(Qt::magenta).rgb());
    EXPECT_EQ(cp->slider('B')->valueText()->text(), QStringLiteral("255"));

    // The RGB half takes alpha from its slider.
    cp->showRgb();
    cp->slider('A')->setColorValue(0.25f);
    DK_ColorValueSlider *green = cp->slider('G');
    // The picker stands on magenta, so 51 / 255 = 0.2 makes the colour (1, 0.2, 1). Its largest
    // component is 1, so black and cyan are 0 and magenta is 1 - 0.2 = 80 %.
    green->valueText()->setText(QStringLiteral("51"));
    green->textDidEndEditing();
    EXPECT_NEAR(cp->alfa(), 0.25, 1e-3);
    EXPECT_EQ(cp->slider('C')->valueText()->text(), QStringLiteral("0 %"));
    EXPECT_EQ(cp->slider('M')->valueText()->text(), QStringLiteral("80 %"));
}

TEST_F(ColourPickerTest, CmykConversionTable)
{
    struct Case {
        QColor rgb;
        float cmyk[4];
    };
    // Black ink is 1 minus the largest component, and the other inks are the distance to that
    // component divided by it: (0.5, 0.25, 0) gives 0.5 for black, then 0, 0.25 / 0.5 = 0.5 and 1.
    // For pure black that divisor is 0, so the expected inks are 0, 0, 0 and 1.
    const Case cases[] = {
        {QColor(Qt::black), {0, 0, 0, 1}},
        {QColor(Qt::white), {0, 0, 0, 0}},
        {QColor::fromRgbF(0.5f, 0.25f, 0), {0, 0.5f, 1, 0.5f}},
        {QColor::fromRgbF(0, 1, 1), {1, 0, 0, 0}},
    };
    for (const Case &c : cases) {
        float cmyk[4];
        DK_CPController::rgbToCmyk(c.rgb.redF(), c.rgb.greenF(), c.rgb.blueF(), cmyk);
        // QColor keeps 16 bits for a component, so 0.5 comes back slightly off and an exact
        // comparison would fail.
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR(cmyk[i], c.cmyk[i], 1e-4) << c.rgb.name().toStdString() << " component " << i;
    }
}

TEST_F(ColourPickerTest, StripGoesToAbsolutePlacesHowEverOftenAsked)
{
    DK_CPController *cp = picker();
    QWidget *strip = cp->sliderStrip();
    // Each command, given once or again after its slide has ended (or while
    // it runs), ends at the same place.
    const struct {
        void (DK_CPController::*command)();
        int waitBetween;
        int origin;
    } steps[] = {
        {&DK_CPController::showCmyk, 300, -DK_CPController::kStripHalfWidth},
        {&DK_CPController::showRgb, 300, 0},
        {&DK_CPController::showCmyk, 50, -DK_CPController::kStripHalfWidth},
        {&DK_CPController::showRgb, 0, 0},
    };
    // The rounds build on one another: the strip starts where the last one left it. The wait puts
    // the second call after the end of the slide (300), in the middle of it (50) or right behind
    // the first call (0).
    for (const auto &step : steps) {
        (cp->*step.command)();
        QTest::qWait(step.waitBetween);
        (cp->*step.command)();
        QTest::qWait(300);
        EXPECT_EQ(strip->x(), step.origin);
        EXPECT_EQ(cp->stripOrigin(), step.origin);
    }
}

TEST_F(ColourPickerTest, WindowOperationsWithAndWithoutAPicker)
{
    // Without a picker they do nothing.
    DK_CPController::moveColorPickerWindow(QPointF(10, 10));
    DK_CPController::hideColorPicker();
    EXPECT_FALSE(DK_CPController::isVisibleColorPicker());
    // The calls above must not make a picker as a side effect.
    EXPECT_FALSE(DK_CPController::cPickerController());

    DK_CPController *cp = picker();
    DK_CPController::moveColorPickerWindow(QPointF(140, 90));
    // The point is the corner of the window's frame, title bar included, so frameGeometry() is
    // compared and not geometry().
    EXPECT_EQ(cp->window()->frameGeometry().topLeft(), QPoint(140, 90));
    // The document hides it on a change of step; it keeps its colour.
    cp->setColor(MyColor::blueColor());
    // The hiding goes through the installed services, as a caller that does not know the picker
    // would do it. They are global, so they are taken out again before later tests run.
    ColorPickerServices::install();
    PanelsServices::installed()->hideColorPicker();
    PanelsServices::install(nullptr);
    EXPECT_FALSE(DK_CPController::isVisibleColorPicker());
    DK_CPController::showColorPicker();
    // The same pointer comes back: hiding keeps the picker object, and with it the blue set
    // before, where releasing would drop both.
    EXPECT_EQ(DK_CPController::cPickerController(), cp);
    EXPECT_EQ(cp->color().color(), QColor(Qt::blue));
    cp->patternTab();
    EXPECT_EQ(cp->tabView()->currentIndex(), cp->tabView()->count() - 1);
    EXPECT_TRUE(cp->patternTabButton()->isChecked());
    EXPECT_FALSE(cp->wheelTabButton()->isChecked());
}

TEST_F(ColourPickerTest, SamplerAndOneColourButtonUseThePickerToo)
{
    DK_CPController *cp = picker();
    ColourPickerRecorder target;
    cp->setActionTarget(&target, "takeColor");
    auto *sampler = cp->window()->findChild<ColorPickerButton *>();
    ASSERT_TRUE(sampler);
    // The capture has to be in place before the pick, since the line checked below is logged
    // during it.
    LogCapture log;
    // A default QColor is invalid and stands for a sampling that brought no colour; it must not
    // reach the target.
    sampler->pickColor(QColor());
    EXPECT_TRUE(target.colors.isEmpty());
    sampler->pickColor(QColor(0, 0, 255));
    ASSERT_EQ(target.colors.size(), 1);
    EXPECT_EQ(target.colors[0].color(), QColor(Qt::blue));
    // The log gives red, green, blue and alpha as two hex digits each, so opaque blue reads 00,
    // 00, ff, ff.
    EXPECT_TRUE(log.contains(QStringLiteral("Picked: #ff0000ff")));

    // A one-colour button without a colour opens the picker on red and
    // takes what the user picks.
    OneColorButton button;
    button.resize(60, 24);
    colourPickerMouse(&button, QEvent::MouseButtonPress, QPointF(30, 12));
    EXPECT_EQ(cp->color().color(), QColor(Qt::red));
    EXPECT_EQ(cp->getActionTarget(), &button);
    // The press moved the target from the recorder to the button. Half a turn from red is cyan,
    // which the button takes, while the recorder stays at its one colour from the sampler.
    cp->setHue(0.5f);
    ASSERT_TRUE(button.getColor());
    EXPECT_EQ(button.getColor()->color(), QColor(Qt::cyan));
    EXPECT_EQ(target.colors.size(), 1);
}
