/*
 * Runs a frame's fill, line and shadow setters against a host double and checks what lands in the
 * frame, in the selection frame and in the undo manager. Setters ending in 1 mostly prepare one
 * frame's own fields. Those without it are mostly the subject: they can reach the members of a
 * group or selection, record an undo step and take over the selection's last style. Tests on undo
 * first prepare the frame, then empty the undo stack or start with an empty one, so that one undo
 * reverts exactly the change under test. Whole styles are compared as strings built by
 * describeStyle.
 */
#include "FrameHostDouble.h"

#include <gtest/gtest.h>

namespace {

// Writes all four channels, alpha included, as one hexadecimal number, so two colours that differ
// just in opacity give different strings. A missing colour becomes "none" and so can't be confused
// with transparent black, which gives 0.
QString describeColor(const std::optional<MyColor> &color)
{
    return color ? QString::number(quint64(color->color().rgba64()), 16) : QStringLiteral("none");
}

// Every style field of a frame, to compare a whole style at once.
QString describeStyle(const BaseFrame &f)
{
    // Of the gradient, the stop colours enter the string, in order. A frame without stops gives
    // empty brackets.
    QStringList stops;
    for (const GradientColor &stop : f.getFillGradient1())
        stops << describeColor(stop.color());
    // Each arg() call fills the lowest placeholder still open, so the calls must stay in the order
    // of the numbers. The call with two strings fills %3 and %4 in one pass. A new field needs
    // both a placeholder and a call at the matching place.
    return QStringLiteral("fill %1 type %2 %3 [%4] angle %5 | line %6 width %7 dash %8 %9 | shadow %10 %11 %12")
        .arg(f.getFill1())
        .arg(f.getFillType1())
        .arg(describeColor(f.getFillColor1()), stops.join(' '))
        .arg(f.getFillAngle1())
        .arg(f.getLine1())
        .arg(f.getLineWidth1())
        .arg(f.getLinePattern1())
        .arg(describeColor(f.getLineColor1()))
        .arg(f.getShadow1())
        .arg(describeColor(f.getShadowColor1()))
        .arg(f.getShadowDistance1());
}

// The reference is initialised from the host, so host must stay declared before undo. Each test
// gets a fresh fixture and with it an empty undo stack and an unused selection.
struct StyleFixture : ::testing::Test {
    FrameHostDouble host;
    UndoManager &undo = *host.undoManager();
};

// Each case builds a new frame, removes its own colour where needed, switches the style on and
// expects the selection's values in it.
TEST_F(StyleFixture, SwitchingOnTakesTheSelectionsLastStyle)
{
    // The selection frame keeps the style applied through it last.
    host.selection->setFrameFillColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
    host.selection->setFillType(1);
    host.selection->setFillAngle(30);
    host.selection->setLineColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    host.selection->setLineWidth(3);
    host.selection->setLinePattern(2);

    // A case has three steps, run in this order on one frame: clear takes away what would stop the
    // takeover, switchOn is the call under test, and check looks at the fields that should have
    // been filled.
    struct Case {
        const char *what;
        std::function<void(BaseFrame &)> clear, switchOn;
        std::function<void(const BaseFrame &)> check;
    } cases[] = {
        {"fill", [](BaseFrame &f) { f.setFillColor1(std::nullopt); }, [](BaseFrame &f) { f.setFill(1); },
         [](const BaseFrame &f) {
             EXPECT_EQ(f.getFrameFillColor1(), MyColor::colorWithDeviceRed(1, 0, 0, 1));
             EXPECT_EQ(f.getFillType1(), 1);
             // No stops were set by hand on the selection. They come with its fill type 1, whose
             // default gradient has three.
             EXPECT_EQ(f.getFillGradient1().size(), 3);
             EXPECT_EQ(f.getFillAngle1(), 30);
         }},
        {"line", [](BaseFrame &f) { f.setLineColor1(std::nullopt); }, [](BaseFrame &f) { f.setLine(1); },
         [](const BaseFrame &f) {
             EXPECT_EQ(f.getLineColor1(), MyColor::colorWithDeviceRed(0, 0, 1, 1));
             EXPECT_EQ(f.getLineWidth1(), 3);
             EXPECT_EQ(f.getLinePattern1(), 2);
         }},
        {"shadow never applied", [](BaseFrame &) {}, [](BaseFrame &f) { f.setFrameShadow(1); },
         [](const BaseFrame &f) {
             // Nothing has set a shadow on the selection, so defaults are expected here:
             // half-transparent black, distance 10 and angle 125. The opacity is the colour's
             // alpha in percent, so 0.5 reads as 50.
             EXPECT_EQ(f.getFrameShadowColor1(), MyColor::colorWithCalibratedRed(0, 0, 0, 0.5f));
             EXPECT_EQ(f.getFrameShadowOpacity(), 50);
             EXPECT_EQ(f.getFrameShadowDistance1(), 10);
             EXPECT_EQ(f.getFrameShadowAngle1(), 125);
         }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto frame = makeFrame(BaseFrame::Rectangle);
        // Through its parent the frame finds the host and so the selection whose style it takes
        // over.
        frame->setParent(&host);
        c.clear(*frame);
        c.switchOn(*frame);
        c.check(*frame);
    }

    // A frame with its own fill colour keeps its own fill style.
    auto own = makeFrame(BaseFrame::Rectangle);
    own->setParent(&host);
    // Switching off and on again leaves the colour in place. Because the frame still has one, its
    // light blue and type 0 stay, although the selection holds red and type 1.
    own->setFill(0);
    own->setFill(1);
    EXPECT_EQ(own->getFrameFillColor1(), MyColor::colorWithDeviceRed(0.5f, 0.5f, 1, 1));
    EXPECT_EQ(own->getFillType1(), 0);
}

TEST_F(StyleFixture, FillModeTypeAndShadowIgnoreTheMixedMarker)
{
    // A new rectangle has fill mode 1. The marker stands for differing values in a selection, so
    // none of the three setters may store it or leave an undo step.
    auto frame = host.add(makeFrame(BaseFrame::Rectangle));
    frame->setFill(BaseFrame::kMixedInteger);
    frame->setFillType(BaseFrame::kMixedInteger);
    frame->setFrameShadow(BaseFrame::kMixedInteger);
    EXPECT_FALSE(undo.canUndo());
    EXPECT_EQ(frame->getFill1(), 1);

    // A line starts unfilled, and the getter with the suffix and the one without it agree on that.
    auto line = makeFrame(BaseFrame::Line);
    EXPECT_EQ(line->getFill1(), 0);
    EXPECT_EQ(line->getFill(), 0);
}

// Each change is made on a frame of its own without a host, so this also shows that the setters
// work with no parent to record an undo step.
TEST_F(StyleFixture, OnlyFillShadowModeAndOpacitiesInvalidateTheCaches)
{
    struct Case {
        const char *what;
        std::function<void(BaseFrame &)> change;
        // The flag expected from isPowerTextInvalid() after the change. Line settings and most
        // shadow settings leave it clear, but line opacity sets it, unlike line colour.
        bool invalidates;
    } cases[] = {
        {"fill mode", [](BaseFrame &f) { f.setFill(0); }, true},
        {"fill type", [](BaseFrame &f) { f.setFillType(2); }, true},
        {"fill colour", [](BaseFrame &f) { f.setFrameFillColor(MyColor::redColor()); }, true},
        {"fill centre y", [](BaseFrame &f) { f.setFillCenterY(0.5f); }, true},
        {"fill opacity", [](BaseFrame &f) { f.setFillOpacity(40); }, true},
        {"line opacity", [](BaseFrame &f) { f.setLineOpacity(40); }, true},
        {"shadow mode", [](BaseFrame &f) { f.setFrameShadow(1); }, true},
        {"shadow opacity", [](BaseFrame &f) { f.setFrameShadowOpacity(40); }, true},
        {"line width", [](BaseFrame &f) { f.setLineWidth(4); }, false},
        {"dash", [](BaseFrame &f) { f.setLinePattern(3); }, false},
        {"line colour", [](BaseFrame &f) { f.setLineColor(MyColor::redColor()); }, false},
        {"shadow distance", [](BaseFrame &f) { f.setFrameShadowDistance(3); }, false},
        {"shadow colour", [](BaseFrame &f) { f.setFrameShadowColor(MyColor::redColor()); }, false},
        {"shadow angle", [](BaseFrame &f) { f.setFrameShadowAngle(3); }, false},
        {"shadow blur", [](BaseFrame &f) { f.setFrameShadowBlur(3); }, false},
    };
    for (const Case &c : cases) {
        auto frame = makeFrame(BaseFrame::Rectangle);
        // The flags are cleared after construction, so a power text flag found set below comes
        // from the change alone.
        frame->setImageInvalid(false);
        frame->setPowerTextInvalid(false);
        c.change(*frame);
        EXPECT_EQ(frame->isPowerTextInvalid(), c.invalidates) << c.what;
        EXPECT_TRUE(frame->isChanged()) << c.what;
    }
}

TEST_F(StyleFixture, GradientOpacityUndoRestoresEachStop)
{
    auto frame = host.add(makeFrame(BaseFrame::Rectangle));
    frame->setFillType(1); // the default gradient: 20, 60 and 100
    // Drops the step of the type change, so the undo below reverts the opacity and leaves the
    // gradient in place.
    undo.removeAllActions();
    // The three stops differ in opacity, so there is no single value to answer and the getter
    // gives the mixed marker.
    EXPECT_EQ(frame->getFillOpacityGradient1(), BaseFrame::kMixedFloat);

    frame->setFillOpacityGradient(80);
    EXPECT_FLOAT_EQ(frame->getFillOpacityGradient1(), 80);
    undo.undo();
    // Undo has to bring back three different alphas, 0.2, 0.6 and 1.0. Remembering one opacity for
    // the whole gradient would not be enough, since all stops were set to 80.
    const auto stops = frame->getFillGradient1();
    ASSERT_EQ(stops.size(), 3);
    EXPECT_FLOAT_EQ(stops[0].color()->alphaComponent(), 0.2f);
    EXPECT_FLOAT_EQ(stops[1].color()->alphaComponent(), 0.6f);
    EXPECT_FLOAT_EQ(stops[2].color()->alphaComponent(), 1.0f);
    undo.redo();
    EXPECT_FLOAT_EQ(frame->getFillOpacityGradient1(), 80);
}

// Opacity is kept as the alpha of the colour. Without a colour there is nowhere to put it: the
// setter leaves no undo step, and the getter answers 100.
TEST_F(StyleFixture, OpacityWithoutColourStoresNothing)
{
    auto frame = host.add(makeFrame(BaseFrame::Rectangle));
    frame->setFillColor1(std::nullopt);
    undo.removeAllActions();
    frame->setFillOpacity(30);
    EXPECT_FALSE(frame->getFrameFillColor1().has_value());
    EXPECT_EQ(frame->getFillOpacity(), 100);
    EXPECT_FALSE(undo.canUndo());

    // Through the selection: members change, the selection's own colour not.
    host.selection->setFillColor1(MyColor::blackColor());
    auto member = host.add(makeFrame(BaseFrame::Rectangle));
    host.selection->setFillOpacity(25);
    EXPECT_FLOAT_EQ(member->getFillOpacity1(), 25);
    EXPECT_FLOAT_EQ(host.selection->getFillOpacity1(), 100);
}

TEST_F(StyleFixture, MixedAcrossTheSelection)
{
    auto a = host.add(makeFrame(BaseFrame::Rectangle));
    auto b = host.add(makeFrame(BaseFrame::Rectangle));
    // The x values agree and are answered as they are. The y values, 0.5 and 0.7, differ, so the
    // selection answers with the marker.
    a->setFillCenter1(0.2f, 0.5f);
    b->setFillCenter1(0.2f, 0.7f);
    EXPECT_FLOAT_EQ(host.selection->getFillCenterX(), 0.2f);
    EXPECT_EQ(host.selection->getFillCenterY(), BaseFrame::kMixedFloat);
}

TEST_F(StyleFixture, AuditGeomUndoGivesEveryMemberItsOwnStyleBack)
{
    // The selection's last style, taken over where a style is switched on.
    host.selection->setFrameFillColor(MyColor::redColor());
    host.selection->setFillType(2);
    host.selection->setFrameShadowColor(MyColor::blueColor());
    host.selection->setFrameShadowDistance(4);

    // Each change goes to the group and must alter at least one of its two members.
    struct Case {
        const char *what;
        std::function<void(BaseFrame &)> change;
    } cases[] = {
        {"line width", [](BaseFrame &f) { f.setLineWidth(2); }},
        {"line colour", [](BaseFrame &f) { f.setLineColor(MyColor::greenColor()); }},
        {"fill colour", [](BaseFrame &f) { f.setFrameFillColor(MyColor::greenColor()); }},
        {"dash", [](BaseFrame &f) { f.setLinePattern(3); }},
        {"fill switched on, taking over", [](BaseFrame &f) { f.setFill(1); }},
        {"shadow switched on, taking over", [](BaseFrame &f) { f.setFrameShadow(1); }},
        {"fill opacity, no colour of the group's own", [](BaseFrame &f) { f.setFillOpacity(30); }},
        {"line opacity", [](BaseFrame &f) { f.setLineOpacity(30); }},
        {"gradient opacity, no stops of the group's own", [](BaseFrame &f) { f.setFillOpacityGradient(30); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The two members differ in width, dash, fill mode, colour and stops. An undo that gave
        // both the same old value would therefore fail the comparison with the earlier strings.
        auto a = makeFrame(BaseFrame::Rectangle);
        auto b = makeFrame(BaseFrame::Oval);
        a->setLineWidth1(1);
        b->setLineWidth1(4);
        a->setLineColor1(MyColor::blackColor());
        b->setLinePattern1(2);
        a->setFill1(0);
        a->setFillColor1(std::nullopt);
        b->setFillColor1(MyColor::colorWithDeviceRed(0, 0, 1, 0.5f));
        b->setFillType1(1);
        b->initGradient();
        auto group = makeGroup({a, b});
        // With no fill colour of its own, the group takes over the selection's red and type 2 when
        // its fill is switched on, and has no alpha of its own to change in the opacity cases.
        group->setFillColor1(std::nullopt);
        group->setParent(&host);
        const QString before = describeStyle(*a) + " / " + describeStyle(*b);

        c.change(*group);
        const QString after = describeStyle(*a) + " / " + describeStyle(*b);
        // Guards the undo check: if the change did nothing, the comparison after undo would pass
        // without proving anything.
        EXPECT_NE(after, before);
        ASSERT_TRUE(undo.canUndo());
        // One undo must restore both members, and one redo must change both again.
        undo.undo();
        EXPECT_EQ(describeStyle(*a) + " / " + describeStyle(*b), before);
        undo.redo();
        EXPECT_EQ(describeStyle(*a) + " / " + describeStyle(*b), after);
        // Without this, the step redone above would stay on the stack and satisfy the canUndo()
        // check of the next case.
        undo.removeAllActions();
    }
}

} // namespace
