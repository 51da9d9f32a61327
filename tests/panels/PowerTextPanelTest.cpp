/*
 * Works a PowerTextPanel through its controls and follows a style through the places it lives in:
 * the panel's current style, the list saved under kStylesKey and the glyph info of the selected
 * frame. An edit changes the current style and the selected frame, while the saved list grows only
 * through addStyle(). A panel reads the saved list when it is built, so a test that needs certain
 * styles stores them first. PowerTextScene supplies the frame, its undo manager and a picture of
 * it for counting pixels.
 */
#include "../model/CountingOwner.h"

#include "BaseColoredCheckBox.h"
#include "BaseFrame.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "DesignItem.h"
#include "MyCircleSliderView.h"
#include "MySliderCell.h"
#include "NotificationCenter.h"
#include "PowerTextColorPicking.h"
#include "PowerTextPanel.h"
#include "PowerTextPanelOpener.h"
#include "PowerTextGradientEditor.h"
#include "RightToolbarColorView.h"
#include "RightToolbarPopupButton.h"
#include "RightToolbarTextButton.h"
#include "RightToolbarTextField.h"
#include "Stepper.h"
#include "TestSupport.h"
#include "UserDefaults.h"
#include "workView.h"

#include <QApplication>
#include <QPainter>
#include <QPointer>
#include <QScreen>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// A design item holding one Power Text frame, with an undo manager.
struct PowerTextScene {
    // The frame gets its layer, text and scale before it joins the item. The undo manager is
    // emptied last, so that building the scene leaves no step behind: later tests take canUndo()
    // being false after one undo as proof of a single step.
    PowerTextScene()
    {
        item = content.adopt(DesignItem::init());
        const auto path = MyBezierPath::bezierPathWithRect(QRectF(40, 40, 160, 50));
        frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
        frame->setLayerID(item->getLayerByIndex(0)->getID());
        GlyphInfo style;
        style.setPowerText(QStringLiteral("Disc"));
        frame->setGlyphInfo(&style);
        frame->recalkPowerTextScale(true);
        item->addFrames({frame});
        content.undo.removeAllActions();
    }
    // Draws on white, so coloured pixels come from the frame. The scope makes the context current
    // for the drawing call, and painter, context and scope are declared in that order because each
    // one needs the one before it.
    QImage picture()
    {
        QImage image(300, 200, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
        GraphicsContextScope scope(&context);
        item->drawFramesForPrint(true, 1, 0);
        return image;
    }
    // Declared first and therefore destroyed last, after the references to the frame and to the
    // item it adopted are released.
    CountingOwner content;
    DesignItem::Ptr item;
    BaseFrame::Ptr frame;
};

int pixelsLike(const QImage &image, const std::function<bool(const QColor &)> &like)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += like(image.pixelColor(x, y)) ? 1 : 0;
    return count;
}

class PowerTextPanelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        UserDefaults::standardUserDefaults().removeObjectForKey(PowerTextPanel::kStylesKey);
    }
    // Clearing the key again afterwards keeps styles saved by one test from reaching tests outside
    // this fixture.
    void TearDown() override { SetUp(); }
    // Setting the text does not count as finishing an edit, so the signal that Return or a loss of
    // focus would send is emitted by hand.
    static void typeInto(RightToolbarTextField *field, const QString &text)
    {
        field->setText(text);
        emit field->editingFinished();
    }
};

TEST_F(PowerTextPanelTest, StyleButtonsStepThroughSavedStylesOnly)
{
    PowerTextPanel panel;
    ASSERT_EQ(panel.savedStyles().size(), 1) << "a first start has the default style";
    EXPECT_FALSE(panel.btnAdd->isEnabled());
    EXPECT_FALSE(panel.btnPrev->isEnabled());
    EXPECT_FALSE(panel.btnNext->isEnabled());

    // Editing a saved style leaves it saved as it was and offers to add the edit.
    const PowerTextInfo saved = *panel.savedStyles().first();
    panel.slStrokeWidthOutlet->setValue(5);
    // Compares values with a copy taken before the edit. A kept pointer would only compare the
    // style with itself.
    EXPECT_EQ(*panel.savedStyles().first(), saved);
    EXPECT_TRUE(panel.btnAdd->isEnabled());
    EXPECT_FALSE(panel.btnPrev->isEnabled()) << "back needs two saved styles";
    panel.addStyle();
    ASSERT_EQ(panel.savedStyles().size(), 2);
    // Read back from the defaults, because a new style has to be stored at once and not only kept
    // in the panel's list.
    EXPECT_EQ(PowerTextInfo::stylesWithData(UserDefaults::standardUserDefaults().dataForKey(PowerTextPanel::kStylesKey)).size(), 2);
    EXPECT_TRUE(panel.btnPrev->isEnabled());
    EXPECT_FALSE(panel.btnNext->isEnabled());

    // From an unsaved style, next does nothing and back goes to the last saved.
    panel.slStrokeWidthOutlet->setValue(7);
    // The pointer is kept to show that next leaves the very same object in place.
    const PowerTextInfo::Ptr unsaved = panel.currentStyle();
    panel.nextStyle();
    EXPECT_EQ(panel.currentStyle(), unsaved);
    panel.prevStyle();
    // These are pointer comparisons: after a step the current style is the saved object itself. An
    // edit must therefore not write into that object, or it would change the saved list.
    EXPECT_EQ(panel.currentStyle(), panel.savedStyles().at(1));
    panel.prevStyle();
    EXPECT_EQ(panel.currentStyle(), panel.savedStyles().at(0));
    EXPECT_TRUE(panel.btnNext->isEnabled());
    EXPECT_EQ(panel.slStrokeWidthOutlet->value(), 1) << "the controls show the style stepped to";
}

TEST_F(PowerTextPanelTest, DamagedSavedStylesGiveTheDefaultStyle)
{
    // Two kinds of damage: bytes that were never an archive, and a real archive of an empty list
    // cut off after 30 bytes. Both must end in one default style, not in an empty list.
    for (const QByteArray &data : {QByteArray("not an archive"), PowerTextInfo::archivedStyles({}).left(30)}) {
        UserDefaults::standardUserDefaults().setObject(PlistValue(data), PowerTextPanel::kStylesKey);
        PowerTextPanel panel;
        ASSERT_EQ(panel.savedStyles().size(), 1);
        EXPECT_EQ(*panel.currentStyle(), *PowerTextPanel::defaultStyle());
    }
}

TEST_F(PowerTextPanelTest, ShownValuesAreStoredConverted)
{
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    // Width is stored doubled, so 3 becomes 6. Opacity is typed in percent, so 50 becomes 0.5.
    // Angles lose whole turns but keep their sign: 400 gives 40 and -400 gives -40. Blur is stored
    // as typed. The stored value is read through a function so that it is fetched after the edit.
    struct Case {
        RightToolbarTextField *field;
        QString typed;
        std::function<float()> stored;
        float expected;
    } cases[] = {
        {panel.edStrokeWidthOutlet, "3", [&] { return panel.currentStyle()->gli()->strokeWidth(); }, 6},
        {panel.edStrokeOpacityOutlet, "50", [&] { return panel.currentStyle()->gli()->strokeOpacity(); }, 0.5f},
        {panel.interior.opacityField, "50", [&] { return panel.currentStyle()->gli()->fillOpacity(); }, 0.5f},
        {panel.interior.angleField, "400", [&] { return scene.frame->glyphInfo()->fillAngle(); }, 40},
        {panel.interior.angleField, "-400", [&] { return scene.frame->glyphInfo()->fillAngle(); }, -40},
        {panel.edShadowBlurOutlet, "7", [&] { return panel.currentStyle()->shi()->shadowBlur(); }, 7},
    };
    for (const Case &c : cases) {
        typeInto(c.field, c.typed);
        EXPECT_FLOAT_EQ(c.stored(), c.expected) << c.typed.toStdString();
    }
    EXPECT_EQ(panel.slStrokeWidthOutlet->value(), 3) << "the slider follows the typed value";
}

TEST_F(PowerTextPanelTest, TypedAnglesThatAreNotFiniteAreRefused)
{
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    typeInto(panel.interior.angleField, "30");
    ASSERT_FLOAT_EQ(scene.frame->glyphInfo()->fillAngle(), 30);
    // A copy by value, so that an edit let through by mistake would show in the comparison at the
    // end.
    const PowerTextInfo kept = *panel.currentStyle();
    for (RightToolbarTextField *field : {panel.interior.angleField, panel.background.angleField, panel.edShadowRotateOutlet}) {
        // 1e300 is a finite double but too large for a float, so it would turn infinite only when
        // narrowed. A check on the parsed double alone would miss it.
        for (const QString &typed : {QStringLiteral("inf"), QStringLiteral("1e300"), QStringLiteral("nan")}) {
            typeInto(field, typed);
            EXPECT_NE(field->text(), typed) << "the field shows the kept value again";
        }
    }
    EXPECT_FLOAT_EQ(scene.frame->glyphInfo()->fillAngle(), 30);
    EXPECT_EQ(*panel.currentStyle(), kept);
    // This field was given only refused input, so it must show the shadow angle the style had from
    // the start.
    EXPECT_EQ(panel.edShadowRotateOutlet->text().toFloat(), kept.shi()->shadowAngle());
}

// No frame is selected, so the angle has to arrive in the panel's own style. Each function asks
// for the current style anew, as an edit may have put another object in its place.
TEST_F(PowerTextPanelTest, EveryAngleDialReachesTheStyle)
{
    PowerTextPanel panel;
    const std::pair<MyCircleSliderView *, std::function<float()>> dials[] = {
        {panel.interior.circle, [&] { return panel.currentStyle()->gli()->fillAngle(); }},
        {panel.background.circle, [&] { return panel.currentStyle()->bki()->backAngle(); }},
        {panel.slCircleShadowRotateOutlet, [&] { return panel.currentStyle()->shi()->shadowAngle(); }},
    };
    for (const auto &[dial, angle] : dials) {
        dial->setRotate(90);
        dial->sendAngleChanges();
        EXPECT_FLOAT_EQ(angle(), 90);
    }
}

TEST_F(PowerTextPanelTest, FillTypeShowsItsOwnControls)
{
    PowerTextPanel panel;
    for (PowerTextPanel::FillControls *controls : {&panel.interior, &panel.background}) {
        // Setting the state in code does not stand for a click, so the signal is emitted
        // separately, here and for the type below.
        controls->check->setState(1);
        emit controls->check->clicked();
        struct Case {
            int type;
            // Type 0 shows the colour alone, type 1 the gradient with its angle, type 2 the
            // gradient with its centre.
            bool color, angle, center;
        } cases[] = {{0, true, false, false}, {1, false, true, false}, {2, false, false, true}};
        for (const Case &c : cases) {
            controls->type->setSelected(c.type);
            emit controls->type->clicked();
            // The panel is never shown, so isVisible() would be false for every control.
            // isHidden() tells whether the control itself was hidden.
            EXPECT_EQ(!controls->color->isHidden(), c.color) << c.type;
            EXPECT_EQ(!controls->gradient->isHidden(), !c.color) << c.type;
            EXPECT_EQ(!controls->circle->isHidden(), c.angle) << c.type;
            EXPECT_EQ(!controls->angleField->isHidden(), c.angle) << c.type;
            EXPECT_EQ(!controls->centerX->isHidden(), c.center) << c.type;
        }
    }
}

TEST_F(PowerTextPanelTest, PanelFollowsTheSelectionAndHidesForOtherFrames)
{
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    panel.orderFront();
    EXPECT_TRUE(panel.isVisible());
    EXPECT_EQ(panel.tfText->text(), QStringLiteral("Disc"));
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 50, 20));
    const BaseFrame::Ptr text = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Text, 0);
    // The change comes as a notification this time, not as a direct call. A frame of another type
    // must both hide the panel and be dropped by it, so that no later edit can reach it.
    NotificationCenter::defaultCenter().postNotificationName(PowerTextPanel::kSelectedFrameChanged, text.get());
    EXPECT_FALSE(panel.isVisible());
    EXPECT_EQ(panel.bf(), nullptr);
}

TEST_F(PowerTextPanelTest, AFrameThatIsGoneIsLetGo)
{
    PowerTextPanel panel;
    {
        // The scene ends with this block and takes the frame with it, while the panel still has it
        // selected.
        PowerTextScene scene;
        panel.changeSelectedFrame(scene.frame.get());
        ASSERT_TRUE(panel.tfText->isEnabled());
    }
    panel.slStrokeWidthOutlet->setValue(4); // would apply to the frame
    panel.buttonPressed(panel.btnApply);
    EXPECT_EQ(panel.bf(), nullptr);
    EXPECT_FALSE(panel.btnApply->isEnabled());
    // The edit still counts for the current style, 4 shown being 8 stored, although there is no
    // frame left to apply it to.
    EXPECT_FLOAT_EQ(panel.currentStyle()->gli()->strokeWidth(), 8);
}

TEST_F(PowerTextPanelTest, TypingTheTextIsOneUndoStep)
{
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    panel.tfText->setFocus();
    // With everything selected the first key replaces "Disc" instead of adding to it.
    panel.tfText->selectAll();
    QTest::keyClicks(panel.tfText, QStringLiteral("Side A"));
    // The frame follows each key, before the edit is finished.
    EXPECT_EQ(scene.frame->getGlyphInfoText(), QStringLiteral("Side A"));
    // Finishing the edit closes the undo group: the six keys of "Side A" are taken back by a
    // single undo.
    emit panel.tfText->editingFinished();
    scene.content.undo.undo();
    EXPECT_EQ(scene.frame->getGlyphInfoText(), QStringLiteral("Disc"));
    EXPECT_FALSE(scene.content.undo.canUndo());
    scene.content.undo.redo();
    EXPECT_EQ(scene.frame->getGlyphInfoText(), QStringLiteral("Side A"));
}

TEST_F(PowerTextPanelTest, AppliedBackgroundAndShadowShowOnTheFrameAndUndoAsOne)
{
    // A saved style with a green background and a blue shadow.
    auto styled = PowerTextPanel::defaultStyle();
    auto back = std::make_shared<BackInfo>();
    back->setUseBack(1);
    back->setBackColor(QColor(0, 200, 0));
    styled->setBki(back);
    auto shadow = std::make_shared<ShadowInfo>();
    shadow->setUseShadow(1);
    shadow->setShadowColor(QColor(0, 0, 255));
    // Without blur the shadow keeps its full colour up to the edge, which the count of blue pixels
    // relies on.
    shadow->setShadowBlur(0);
    styled->setShi(shadow);
    UserDefaults::standardUserDefaults().setObject(
        PlistValue(PowerTextInfo::archivedStyles({PowerTextPanel::defaultStyle(), styled})), PowerTextPanel::kStylesKey);

    PowerTextScene scene;
    // Taken before the panel touches the frame; the undo at the end has to lead back to exactly
    // this picture.
    const QImage before = scene.picture();
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    EXPECT_FALSE(panel.btnApply->isEnabled()) << "the frame's own style";
    // The frame's own style is not among the saved ones, so back goes to the last of the list,
    // index 1.
    panel.prevStyle(); // the last saved style, applied at once
    ASSERT_EQ(panel.currentStyle(), panel.savedStyles().at(1));
    EXPECT_FALSE(panel.btnApply->isEnabled()) << "applied in full, nothing is left to apply";

    const QImage after = scene.picture();
    // The background colour (0, 200, 0) passes with some room on each channel. The limits for blue
    // are wider, so blue may already occur before and only its increase is tested.
    const auto green = [](const QColor &c) { return c.green() > 180 && c.red() < 40 && c.blue() < 40; };
    const auto blue = [](const QColor &c) { return c.blue() > 150 && c.red() < 120 && c.green() < 120; };
    EXPECT_EQ(pixelsLike(before, green), 0);
    // The frame's path covers 160 * 50 = 8000 units, of which the letters hide a part, so 1000 is
    // a low bar that stray edge pixels still cannot reach.
    EXPECT_GT(pixelsLike(after, green), 1000) << "the background fills the frame";
    EXPECT_GT(pixelsLike(after, blue), pixelsLike(before, blue) + 50) << "the shadow falls beside it";

    scene.content.undo.undo();
    EXPECT_FALSE(scene.content.undo.canUndo());
    EXPECT_EQ(TestSupport::largestDifference(scene.picture(), before), 0) << "one undo takes both away";
}

// Stands in for the shared colour picker: it makes one colour for whatever
// asks it.
class OneColourPicker : public PowerTextColorPicking {
public:
    explicit OneColourPicker(QColor made) : m_made(made) {}
    // Calls back before returning and ignores the colour it is given, so the new colour is in
    // place as soon as the click on a swatch has been handled.
    void pickColor(const QColor &, std::function<void(const QColor &)> done) override { done(m_made); }

private:
    QColor m_made;
};

// With a solid colour, the colour of the outline and of the interior comes
// from the picker that a click on the swatch opens, and reaches the frame.
TEST_F(PowerTextPanelTest, SolidColoursComeFromThePickerTheSwatchOpens)
{
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    // Needed for the clicks: a child counts as visible only when its window is shown.
    panel.show();
    const QColor made(200, 40, 160);
    PowerTextColorPicking::install(std::make_shared<OneColourPicker>(made));
    const std::pair<int, RightToolbarColorView *> swatches[] = {{0, panel.clStrokeColorOutlet}, {1, panel.interior.color}};
    for (const auto &[tab, swatch] : swatches) {
        // The swatches sit on different tabs, and one on a tab that is not current is not visible.
        panel.tabView->setCurrentIndex(tab);
        QApplication::processEvents();
        ASSERT_TRUE(swatch->isVisible() && swatch->isEnabled()) << tab;
        QTest::mouseClick(swatch, Qt::LeftButton, Qt::NoModifier, QPoint(20, swatch->height() / 2));
    }
    // The installed picker is shared by the whole process, so it is taken out again before the
    // results are checked.
    PowerTextColorPicking::install(nullptr);
    const GlyphInfo::Ptr glyphs = scene.frame->getGlyphInfo();
    ASSERT_TRUE(glyphs->strokeColor() && glyphs->fillColor());
    // rgb() always reports full alpha, so only the colour is compared and not its opacity.
    EXPECT_EQ(glyphs->strokeColor()->color().rgb(), made.rgb());
    EXPECT_EQ(glyphs->fillColor()->color().rgb(), made.rgb());
}

// The panel opens beside the document window, at its right where the screen
// has room, else at its left, else over its right edge; always on screen.
TEST_F(PowerTextPanelTest, ThePanelOpensBesideTheDocumentWindow)
{
    const QRect area(0, 0, 1366, 740);
    const QSize panel(400, 600);
    // The gap is 8. At the right: 10 + 800 + 8 = 818. The second window would need 1368 + 400, too
    // much for 1366, so the panel goes left to 560 - 8 - 400 = 152. With no room on either side it
    // takes 1366 - 8 - 400 = 958. In the last case 300 + 600 passes 740, so the top is raised to
    // 740 - 600 = 140.
    const struct {
        QRect window;
        QPoint expected;
    } cases[] = {
        {QRect(10, 30, 800, 700), QPoint(818, 30)},   // at the right
        {QRect(560, 30, 800, 700), QPoint(152, 30)},  // at the left
        {QRect(0, 0, 1366, 740), QPoint(958, 0)},     // over the right edge
        {QRect(10, 300, 500, 400), QPoint(518, 140)}, // raised to stay on screen
    };
    for (const auto &c : cases)
        EXPECT_EQ(PowerTextPanel::besideWindow(c.window, panel, area), c.expected) << c.window.x() << "," << c.window.y();

    PowerTextScene scene;
    QWidget window;
    window.setGeometry(10, 40, 300, 200);
    workView canvas(&window);
    window.show();
    PowerTextPanelOpener().showPowerTextPanel(scene.frame.get(), &canvas);
    // The opener uses the shared panel, which would outlive this test and its scene, so it is
    // deleted at the end.
    QPointer<PowerTextPanel> shown = PowerTextPanel::powerTextPanel();
    ASSERT_TRUE(shown->isVisible());
    const QRect placed = shown->frameGeometry();
    const QRect screen = window.screen()->availableGeometry();
    // right() of a QRect is the last column inside it, x + width - 1, so a panel directly touching
    // the window passes as well.
    EXPECT_GE(placed.left(), window.frameGeometry().right()) << "beside the window";
    EXPECT_EQ(placed.top(), window.frameGeometry().top());
    EXPECT_TRUE(screen.contains(placed)) << "on the screen";
    delete shown;
}

// The panel edits the selection, as the canvas hands it over: stepping to a
// saved style with either arrow gives the frame that style's outline and
// interior at once.
TEST_F(PowerTextPanelTest, SteppingToASavedStyleAppliesItToTheSelectedFrame)
{
    // Only outline and interior differ from the default style. The width is the stored one, so no
    // doubling applies.
    const auto styled = [](const QColor &stroke, const QColor &fill, float width) {
        auto style = PowerTextPanel::defaultStyle();
        auto glyphs = std::make_shared<GlyphInfo>();
        glyphs->setStrokeColor(MyColor::initWithTColor(stroke));
        glyphs->setStrokeWidth(width);
        glyphs->setFillColor(MyColor::initWithTColor(fill));
        style->setGli(glyphs);
        return style;
    };
    UserDefaults::standardUserDefaults().setObject(
        PlistValue(PowerTextInfo::archivedStyles({styled(Qt::blue, Qt::yellow, 6), styled(Qt::red, Qt::green, 4)})),
        PowerTextPanel::kStylesKey);
    PowerTextScene scene;
    scene.item->addSelectedFrame(scene.frame);
    PowerTextPanel panel;
    // Takes the frame from the item's selection, as the canvas does, and not from the scene
    // directly.
    panel.changeSelectedFrame(scene.item->getSelectedFrame());
    // Red is saved last. From the frame's own, unsaved style the first step back lands on red, the
    // second on blue, and next returns to red, so both arrows are seen to apply a style.
    const struct {
        RightToolbarTextButton *arrow;
        QColor stroke, fill;
        float width;
    } steps[] = {{panel.btnPrev, Qt::red, Qt::green, 4}, {panel.btnPrev, Qt::blue, Qt::yellow, 6},
                 {panel.btnNext, Qt::red, Qt::green, 4}};
    for (const auto &step : steps) {
        SCOPED_TRACE(step.fill.name().toStdString());
        ASSERT_TRUE(step.arrow->isEnabled());
        QTest::mouseClick(step.arrow, Qt::LeftButton);
        // Fetched again after every click, since applying a style may give the frame another glyph
        // info.
        const GlyphInfo::Ptr glyphs = scene.frame->getGlyphInfo();
        ASSERT_TRUE(glyphs && glyphs->strokeColor() && glyphs->fillColor());
        EXPECT_EQ(glyphs->strokeColor()->color().rgb(), step.stroke.rgb());
        EXPECT_EQ(glyphs->fillColor()->color().rgb(), step.fill.rgb());
        EXPECT_FLOAT_EQ(glyphs->strokeWidth(), step.width);
        EXPECT_EQ(glyphs->powerText(), QStringLiteral("Disc")) << "a style keeps the text";
        const QImage drawn = scene.picture();
        // Counts pixels of exactly the fill colour, which leaves out the blended ones at the edges
        // of the letters.
        EXPECT_GT(pixelsLike(drawn, [&](const QColor &c) { return c.rgb() == step.fill.rgb(); }), 200);
        EXPECT_FALSE(panel.btnApply->isEnabled()) << "nothing is left to apply";
    }
}

TEST_F(PowerTextPanelTest, PicturesOfEveryTab)
{
    PowerTextScene scene;
    const QPalette light = QApplication::palette();
    for (const bool dark : {false, true}) {
        QApplication::setPalette(dark ? TestSupport::darkPalette() : light);
        // Built after the palette is set, once for each palette, so that it takes up its colours
        // from the start.
        PowerTextPanel panel;
        panel.changeSelectedFrame(scene.frame.get());
        // The panel is grabbed without being shown, so it has to be given its size explicitly.
        panel.resize(panel.sizeHint());
        const RightToolbarTextButton *tabs[] = {panel.btnOutline, panel.btnInterior, panel.btnBackground, panel.btnShadow};
        for (int i = 0; i < 4; ++i) {
            panel.tabButtonPressed(const_cast<RightToolbarTextButton *>(tabs[i]));
            // The interior tab is switched to the gradient, so that its picture includes the
            // gradient and the angle dial.
            if (i == 1) {
                panel.interior.type->setSelected(1);
                emit panel.interior.type->clicked();
            }
            const QImage picture = panel.grab().toImage();
            // The same height as the screen area in the test of the panel's position: every tab
            // has to fit on it.
            EXPECT_LE(picture.height(), 740);
            EXPECT_TRUE(TestSupport::keepPicture(
                picture, QStringLiteral("power-text-tab%1-%2.png").arg(i).arg(dark ? "dark" : "light")));
        }
    }
    QApplication::setPalette(light);
}
} // namespace

namespace {
// Twelve styles as our templates' Power Text frames carry them: every kind
// of fill, background and shadow, opacities that are no round fractions.
QList<PowerTextInfo::Ptr> templateStyles()
{
    // The remainders have different periods, which mixes the settings. Style 4 has fill type 1,
    // stroke type 0, no stroke, no background and a shadow. Hues and angles stay below 360 up to i
    // = 11 (the largest is 330), so no value is wrapped on its way through the panel.
    QList<PowerTextInfo::Ptr> styles;
    for (int i = 0; i < 12; ++i) {
        auto style = PowerTextPanel::defaultStyle();
        auto glyphs = std::make_shared<GlyphInfo>();
        glyphs->setFillType(i % 3);
        glyphs->setFillColor(MyColor::initWithTColor(QColor::fromHsv(i * 30, 220, 200)));
        // Runs from 0.4 to 0.95 in steps that a float cannot hold exactly. A conversion to percent
        // and back would show up in the comparison of styles.
        glyphs->setFillOpacity(0.4f + 0.05f * float(i));
        glyphs->setFillAngle(float(i * 25));
        glyphs->setStrokeWidth(float(1 + i));
        glyphs->setStrokeType(i % 4);
        glyphs->setUseStroke(i % 5 == 4 ? 0 : 1);
        style->setGli(glyphs);
        auto back = std::make_shared<BackInfo>();
        back->setUseBack(i % 2);
        back->setBackType((i + 1) % 3);
        back->setBackColor(QColor::fromHsv(359 - i * 20, 180, 240));
        back->setBackOpacity(0.37f + 0.05f * float(i));
        back->setBackAngle(float(i * 30));
        back->setBackCenterX(0.1f * float(i % 5));
        back->setBackCenterY(-0.1f * float(i % 4));
        style->setBki(back);
        auto shadow = std::make_shared<ShadowInfo>();
        shadow->setUseShadow(i % 3 == 0 ? 0 : 1);
        shadow->setShadowColor(QColor::fromHsv(i * 15, 255, 90 + i * 10));
        shadow->setShadowDistance(float(i));
        shadow->setShadowBlur(float(i % 4));
        shadow->setShadowAngle(float(i * 20));
        style->setShi(shadow);
        styles.append(style);
    }
    return styles;
}

TEST_F(PowerTextPanelTest, TemplateStylesApplyInFullReachThePanelFromTheFrameAndCanBeSaved)
{
    // Must be built before the list is stored below, or it would start with all the saved styles
    // and have nothing new to add.
    PowerTextPanel fresh; // a first start: only the default style is saved
    QList<PowerTextInfo::Ptr> saved = {PowerTextPanel::defaultStyle()};
    saved += templateStyles();
    UserDefaults::standardUserDefaults().setObject(PlistValue(PowerTextInfo::archivedStyles(saved)),
                                                   PowerTextPanel::kStylesKey);
    PowerTextScene scene;
    PowerTextPanel panel;
    panel.changeSelectedFrame(scene.frame.get());
    // Stepping back through the saved styles applies each in full; the
    // other panel, selecting the frame, finds it there and saves it.
    int applied = 0;
    // Begins at the frame's own style, steps to index 12 and goes down to 1, which makes twelve
    // steps; index 0 is the default style. The check of the button ends the loop if stepping back
    // is no longer possible.
    while (panel.btnPrev->isEnabled() && panel.indexOfStyle(*panel.currentStyle()) != 1) {
        panel.prevStyle();
        const qsizetype index = panel.indexOfStyle(*panel.currentStyle());
        EXPECT_FALSE(panel.btnApply->isEnabled()) << "style " << index;
        // Compares what is read from the frame with the style by value, so a setting lost while
        // applying would be found here.
        EXPECT_EQ(*panel.frameStyle(), *panel.currentStyle()) << "style " << index;
        // Selecting the same frame again makes this panel read the style just applied to it.
        fresh.changeSelectedFrame(scene.frame.get());
        EXPECT_EQ(*fresh.currentStyle(), *panel.currentStyle()) << "style " << index;
        // Add is offered only for a style that is not saved yet, so this also shows that no two
        // template styles are equal.
        EXPECT_TRUE(fresh.btnAdd->isEnabled()) << "style " << index;
        fresh.addStyle();
        ++applied;
    }
    EXPECT_EQ(applied, 12);
    // The default style from the first start plus the twelve that were added.
    EXPECT_EQ(fresh.savedStyles().size(), 13);
}
} // namespace
