/*
 * Checks that changing a property of a group is a single undo step which remembers what the
 * members held before. A table gives the ways to set two members apart, to change the group and to
 * read a member back as text, and one loop runs the same sequence on each row: nest the members
 * two groups deep, set them apart, clear the undo stack, change the outer group, undo, redo, undo.
 * Reading values as text lets flags, numbers, colours and picture widths share the same
 * assertions.
 */
#include "ImageHostDouble.h"

#include "TBarInfo.h"

#include <gtest/gtest.h>

namespace {

// Barcode rows take their members from here instead of makeFrame, because a barcode's kind goes in
// as the third argument of frameFromPathByType.
BaseFrame::Ptr makeBarcode()
{
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(0, 0, 100, 50));
    return BaseFrame::frameFromPathByType(path.get(), BaseFrame::Barcode, TBarInfo::Code128);
}

// Packs the colour into its 64-bit RGBA value, 16 bits a channel, and prints it in hex, so that
// two colours give the same text just when their channels agree.
QString colorText(const MyColor &color)
{
    return QString::number(quint64(color.color().rgba64()), 16);
}

// A setter applied to a group whose two members hold different values of
// its own: undoing gives each member its own value back, redoing gives
// every member the new one again, and the step keeps its action name.
TEST(GroupUndo, EveryMemberGetsItsOwnValueBack)
{
    // The three pictures have ratios 1:1, 2:1 and 3:1, so refitting a frame to another of them
    // shows in its width. They are declared before the table because its last row captures them by
    // reference.
    const QString square = writePicture(QSize(10, 10), Qt::blue), wide = writePicture(QSize(20, 10), Qt::red),
                  wider = writePicture(QSize(30, 10), Qt::green);
    struct Case {
        // Compared literally with the name on the undo stack. Two rows share "Assign Image", which
        // is why the trace also prints the row index.
        const char *action;
        qint32 kind; // of both members
        // Sets the members apart. The three flag rows touch only b and give it the value the group
        // is about to set: for "Set Locked" the pair goes from "0 / 1" to "1 / 1", and undo must
        // clear a again while b stays set.
        std::function<void(BaseFrame &a, BaseFrame &b)> prepare;
        std::function<void(BaseFrame &)> change;
        std::function<QString(const BaseFrame &)> own;
        QString changed; // what own() answers for every member after the change
    } cases[] = {
        {"Set Locked", BaseFrame::Rectangle, [](BaseFrame &, BaseFrame &b) { b.setLocked(true); },
         [](BaseFrame &g) { g.setLocked(true); }, [](const BaseFrame &f) { return QString::number(f.isLocked1()); },
         "1"},
        {"Set Visible", BaseFrame::Rectangle, [](BaseFrame &, BaseFrame &b) { b.setVisible1(false); },
         [](BaseFrame &g) { g.setVisible(false); }, [](const BaseFrame &f) { return QString::number(f.isVisible1()); },
         "0"},
        {"Set As Template", BaseFrame::Rectangle, [](BaseFrame &, BaseFrame &b) { b.setTemplate1(true); },
         [](BaseFrame &g) { g.setTemplate(true); },
         [](const BaseFrame &f) { return QString::number(f.isTemplate1()); }, "1"},
        {"Text Type", BaseFrame::Text,
         [](BaseFrame &a, BaseFrame &b) {
             a.setTextType(1);
             b.setTextType(2);
         },
         [](BaseFrame &g) { g.setTextType(5); }, [](const BaseFrame &f) { return QString::number(f.getTextType()); },
         "5"},
        {"Set Image Type", BaseFrame::Oval,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageType(1);
             b.setImageType(2);
         },
         [](BaseFrame &g) { g.setImageType(4); }, [](const BaseFrame &f) { return QString::number(f.getImageType()); },
         "4"},
        {"Set Barcode Color", BaseFrame::Barcode,
         [](BaseFrame &a, BaseFrame &b) {
             a.setBarcodeColor(MyColor::redColor());
             b.setBarcodeColor(MyColor::blueColor());
         },
         [](BaseFrame &g) { g.setBarcodeColor(MyColor::greenColor()); },
         [](const BaseFrame &f) { return colorText(f.getBarcodeColor1()); }, colorText(MyColor::greenColor())},
        {"Set Scale Mode", BaseFrame::Rectangle,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageScaleMode1(1);
             b.setImageScaleMode1(2);
         },
         [](BaseFrame &g) { g.setImageScaleMode(3); },
         [](const BaseFrame &f) { return QString::number(f.getImageScaleMode1()); }, "3"},
        {"Set Image Mask", BaseFrame::Rectangle,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageMaskID1(5);
             b.setImageMaskID1(6);
         },
         [](BaseFrame &g) { g.setImageMaskID(7); },
         [](const BaseFrame &f) { return QString::number(f.getImageMaskID1()); }, "7"},
        {"Set Image Opacity", BaseFrame::Rectangle,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageOpacity1(40);
             b.setImageOpacity1(60);
         },
         [](BaseFrame &g) { g.setImageOpacity(80); },
         [](const BaseFrame &f) { return QString::number(f.getImageOpacity1()); }, "80"},
        {"Set Image Tile", BaseFrame::Rectangle,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageTile1(1.5f);
             b.setImageTile1(2);
         },
         [](BaseFrame &g) { g.setImageTile(3); },
         [](const BaseFrame &f) { return QString::number(f.getImageTile1()); }, "3"},
        {"Assign Image", BaseFrame::Rectangle,
         [](BaseFrame &a, BaseFrame &b) {
             a.setImageID1(1);
             b.setImageID1(2);
         },
         [](BaseFrame &g) { g.setImageID(3); }, [](const BaseFrame &f) { return QString::number(f.getImageID1()); },
         "3"},
        {"text Wrap", BaseFrame::Text,
         [](BaseFrame &a, BaseFrame &b) {
             a.setTextWrap1(0);
             b.setTextWrap1(1);
         },
         [](BaseFrame &g) { g.setTextWrap(2); },
         [](const BaseFrame &f) { return QString::number(f.getTextWrap1()); }, "2"},
        {"text Wrap mode", BaseFrame::Text,
         [](BaseFrame &a, BaseFrame &b) {
             a.setTextRunaroundMode1(0);
             b.setTextRunaroundMode1(1);
         },
         [](BaseFrame &g) { g.setTextRunaroundMode(2); },
         [](const BaseFrame &f) { return QString::number(f.getTextRunaroundMode1()); }, "2"},
        {"Text Wrap Margin", BaseFrame::Text,
         [](BaseFrame &a, BaseFrame &b) {
             a.setTextWrapMargin1(3);
             b.setTextWrapMargin1(4);
         },
         [](BaseFrame &g) { g.setTextWrapMargin(9); },
         [](const BaseFrame &f) { return QString::number(f.getTextWrapMargin1()); }, "9"},
        {"text oval flip", BaseFrame::Text,
         [](BaseFrame &a, BaseFrame &b) {
             a.setTextFlip(0);
             b.setTextFlip(1);
         },
         [](BaseFrame &g) { g.setOvalFlipText(2); },
         [](const BaseFrame &f) { return QString::number(f.textFlip()); }, "2"},
        // A picture by its path, refitting every member to it.
        {"Assign Image", BaseFrame::Rectangle,
         [&](BaseFrame &a, BaseFrame &b) {
             // The loop gives each row a new host, whose store numbers pictures from 1: square
             // becomes 1, wide 2, and the picture assigned to the group later becomes 3.
             a.setImagePath(square, 0);
             b.setImagePath(wide, 0);
         },
         [&](BaseFrame &g) { g.setImagePath(wider, 1); },
         [](const BaseFrame &f) {
             // Shows the picture's identifier and the frame's width together, so undo has to bring
             // back both. One decimal keeps rounding noise out of the text comparison.
             return QStringLiteral("%1 %2").arg(f.getImageID1()).arg(f.framePath()->bounds().width(), 0, 'f', 1);
         },
         "3 106.1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << c.action << ", row " << (&c - cases));
        ImageHostDouble host;
        UndoManager &undo = *host.undoManager();
        auto a = c.kind == BaseFrame::Barcode ? makeBarcode() : makeFrame(c.kind);
        auto b = c.kind == BaseFrame::Barcode ? makeBarcode() : makeFrame(c.kind);
        // A member of a nested group is reached too.
        auto outer = makeGroup({makeGroup({a, b})});
        // Only the outer group is handed to the host; a and b are reached through two levels of
        // nesting. This comes before the preparation because the picture row stores its files
        // through the host.
        host.add(outer);
        c.prepare(*a, *b);
        // Drops whatever adding and preparing registered, so the single undo below can reverse
        // nothing but the group's change.
        undo.removeAllActions();
        const auto both = [&] { return (c.own(*a) + " / " + c.own(*b)).toStdString(); };
        const std::string before = both();
        const std::string changed = (c.changed + " / " + c.changed).toStdString();
        // Guards the row itself: with equal starting values, an undo that gave both members one
        // shared value would pass unnoticed.
        ASSERT_NE(c.own(*a), c.own(*b));

        c.change(*outer);
        EXPECT_EQ(both(), changed);
        ASSERT_TRUE(undo.canUndo());
        EXPECT_EQ(undo.undoActionName().toStdString(), c.action);
        // One call has to restore both members, so their changes must sit in the same step.
        undo.undo();
        EXPECT_EQ(both(), before);
        ASSERT_TRUE(undo.canRedo());
        undo.redo();
        EXPECT_EQ(both(), changed);
        // The second undo shows that redoing recorded the separate old values again, not just the
        // common new one.
        undo.undo();
        EXPECT_EQ(both(), before);
    }
}

} // namespace
