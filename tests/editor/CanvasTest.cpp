/*
 * Drives a real canvas in a scroll view and checks what it paints, how it is sized and where its
 * input goes. Pictures are taken by drawing the canvas into an image and reading pixels at label
 * coordinates; mouse and key events are sent straight to the widget, with a recording tool or the
 * real one behind it. Tests that count resizes or paints first let the event loop run dry, then
 * start counting, because showing and zooming cause events of their own.
 */
#include "CanvasFixture.h"

#include "CanvasKeyRouter.h"
#include "ListButtonFactory.h"
#include "onlyTextClosedButton.h"
#include "RulerView.h"
#include "FakeTool.h"
#include "FrameFillIn.h"
#include "GlyphInfo.h"
#include "MyBezierPath.h"
#include "MyColor.h"
#include "PaintCounter.h"
#include "TBarInfo.h"
#include "Tool.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScrollBar>

namespace {

const QColor kRed(255, 0, 0);

// A red frame over the disc's left edge: part of it lies in the bleed
// outside the label.
void addEdgeFrame(DesignItem &disc)
{
    const QSizeF label = disc.shapeRotatedSize();
    // The frame runs from x = -10 to x = 60 and is 40 high around the label's middle. So x = -5
    // lies on it in the bleed, x = 30 lies on it inside the label, and x = 70 is just past its
    // end.
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(-10, label.height() / 2 - 20, 70, 40));
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    frame->setFillColor1(MyColor::initWithTColor(kRed));
    frame->setLine1(0);
    disc.addFrame(frame);
}

QImage canvasPicture(workView *wv)
{
    // The picture is the size of the widget and starts transparent, so a pixel's alpha tells
    // whether the canvas painted there.
    QImage image(wv->size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    wv->drawCanvas(painter, wv->rect());
    return image;
}

QRgb at(const QImage &image, const workView *wv, const QPointF &design)
{
    // Points are given in label coordinates and follow the zoom through the canvas's own mapping.
    // A point that falls off the picture reads as 0, which is transparent, just like a place left
    // unpainted.
    const QPoint p = wv->widgetPoint(design).toPoint();
    return image.valid(p) ? image.pixel(p) : 0;
}

TEST(Canvas, DrawsTheDiscWithItsHoleAndAFrameInTheBleedAtZoomOneAndTwo)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    addEdgeFrame(*disc);
    const QSizeF label = disc->shapeRotatedSize();
    const QPointF centre(label.width() / 2, label.height() / 2);
    double previousScale = 0;
    for (float zoom : {1.0f, 2.0f}) {
        disc->setZoom(zoom, 0);
        // Widget pixels for one unit of the label, measured from the canvas itself rather than
        // taken from the zoom that was asked for.
        const double scale = host.wv->width() / host.wv->bounds().width();
        EXPECT_NEAR(scale, disc->zoomCoeff(), 0.01) << zoom;
        EXPECT_TRUE(host.wv->bounds().contains(QRectF(QPointF(), label))) << zoom;
        // The first pass has nothing to compare with; the second must find twice the scale of the
        // first.
        if (previousScale > 0) {
            EXPECT_NEAR(scale / previousScale, 2.0, 0.02);
        }
        previousScale = scale;

        const QImage image = canvasPicture(host.wv);
        // Less than a quarter of full opacity counts as open, which leaves room for a faint tint
        // or a soft edge.
        EXPECT_LT(qAlpha(at(image, host.wv, centre)), 64) << "the hole is open at zoom " << zoom;
        // A fifth of the way down the middle column lies on the face, between the rim and the
        // hole, and clear of the red frame.
        const QColor face = QColor::fromRgba(at(image, host.wv, QPointF(centre.x(), label.height() * 0.2)));
        EXPECT_EQ(face.alpha(), 255) << zoom;
        EXPECT_NE(face.rgb(), kRed.rgb()) << zoom;
        EXPECT_EQ(QColor::fromRgba(at(image, host.wv, QPointF(30, centre.y()))).rgb(), kRed.rgb()) << zoom;
        EXPECT_EQ(QColor::fromRgba(at(image, host.wv, QPointF(-5, centre.y()))).rgb(), kRed.rgb())
            << "the frame shows in the bleed at zoom " << zoom;
        // On a square label this point is 0.44 of the side from the centre both ways, about 0.62
        // in a straight line, so it lies beyond the disc's radius of 0.5.
        EXPECT_LT(qAlpha(at(image, host.wv, QPointF(label.width() * 0.06, label.height() * 0.06))), 64)
            << "outside the disc's corner " << zoom;
        // Where the frame ends, the disc's own face shows again.
        EXPECT_NE(QColor::fromRgba(at(image, host.wv, QPointF(70, centre.y()))).rgb(), kRed.rgb()) << zoom;
    }
}

// Fitting the label leaves nothing to scroll: the canvas is no larger than
// the visible area, whatever the size of the scroll view.
TEST(Canvas, FittingTheWholeLabelShowsNoScrollBars)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    for (const QSize size : {QSize(1280, 728), QSize(1004, 628), QSize(640, 520), QSize(777, 555)}) {
        SCOPED_TRACE(QStringLiteral("%1 x %2").arg(size.width()).arg(size.height()).toStdString());
        host.scroll->resize(size);
        // The zoom is set again after each resize, so the fit is worked out for the new visible
        // area; the events are then run so that late layout changes are in before measuring.
        disc->setZoom(1, 3);
        QApplication::processEvents();
        EXPECT_LE(host.wv->height(), host.scroll->viewport()->height());
        EXPECT_LE(host.wv->width(), host.scroll->viewport()->width());
        // A scroll bar with a maximum of 0 has nowhere to go, whether or not it is drawn.
        EXPECT_EQ(host.scroll->verticalScrollBar()->maximum(), 0);
        EXPECT_EQ(host.scroll->horizontalScrollBar()->maximum(), 0);
    }
}

// Counts the resizes of a widget: each scroll bar that comes or goes
// resizes the visible area.
class ResizeCounter : public QObject {
public:
    explicit ResizeCounter(QWidget *widget) { widget->installEventFilter(this); }
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The comparison adds 1 for a resize and 0 for any other event.
        count += event->type() == QEvent::Resize;
        // Returning false passes the event on, so the widget still handles its own resize.
        return false;
    }
};

// Fitting the height (or width) where the label's other side just fits has
// no settled state when each bar that comes or goes refits the label: a
// bar shrinks the visible area and with it the fit, so the bar is needless,
// goes, and the fit grows again. One fit settles: the bars change a few
// times at most, the events then run dry, and the fitted side fills the
// visible area.
TEST(Canvas, AFitSettlesInOnePassWithTheScrollBarsChangedAtMostOnceEach)
{
    struct Case {
        QSize size;
        // Mode 1 fits the height, 2 the width and 3 the whole label; 0 takes the zoom number as it
        // is.
        qint64 mode;
    };
    const QList<Case> cases = {
        {QSize(545, 701), 1}, {QSize(580, 745), 1}, {QSize(615, 789), 1}, {QSize(552, 690), 2},
        {QSize(594, 745), 2}, {QSize(615, 767), 2}, {QSize(1100, 620), 1}, {QSize(500, 700), 2},
        {QSize(777, 555), 3},
    };
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    ResizeCounter resizes(host.scroll->viewport());
    for (const Case &c : cases) {
        SCOPED_TRACE(QStringLiteral("%1 x %2 mode %3").arg(c.size.width()).arg(c.size.height()).arg(c.mode)
                         .toStdString());
        host.scroll->resize(c.size);
        // Each case starts from a plain zoom at the new size with its events run, so the count
        // below covers the change to the fit and nothing before it.
        disc->setZoom(1, 0);
        QApplication::processEvents();
        resizes.count = 0;
        disc->setZoom(1, c.mode);
        // A resize can post further events, so several turns are given for the chain to end.
        for (int turn = 0; turn < 3; ++turn)
            QApplication::processEvents();
        // One change for each of the two bars; a bar that comes and goes again would already use
        // up both.
        EXPECT_LE(resizes.count, 2);
        const int settled = resizes.count;
        // One more turn must bring no resize. A fit that swings between two states would raise the
        // count here.
        QApplication::processEvents();
        EXPECT_EQ(resizes.count, settled) << "the scroll bars still come and go";

        const QSize clip = host.scroll->viewport()->size();
        // Mode 3 passes both this check and the next one: with the whole label fitted, the canvas
        // still covers the visible area both ways.
        if (c.mode != 2) {
            EXPECT_EQ(host.wv->height(), clip.height()) << "the fit fills the height";
        }
        if (c.mode != 1) {
            EXPECT_EQ(host.wv->width(), clip.width()) << "the fit fills the width";
        }
        // No part of the canvas is out of reach.
        EXPECT_EQ(host.scroll->horizontalScrollBar()->maximum(), std::max(0, host.wv->width() - clip.width()));
        // The range of a bar is the part of the canvas that does not fit: a canvas 700 high in an
        // area 680 high scrolls by 20, and one that fits scrolls by 0.
        EXPECT_EQ(host.scroll->verticalScrollBar()->maximum(), std::max(0, host.wv->height() - clip.height()));
        if (host.wv->width() > clip.width()) {
            EXPECT_TRUE(host.scroll->horizontalScrollBar()->isVisible());
        }
        if (host.wv->height() > clip.height()) {
            EXPECT_TRUE(host.scroll->verticalScrollBar()->isVisible());
        }
    }
}

TEST(Canvas, WithoutADesignItemDrawsNothingYetClicksReachTheTool)
{
    CanvasHost host;
    FakeTool tool;
    host.wv->setTool(&tool);
    // There is no label to size the canvas, so the test does it. Equal bounds and frame sizes make
    // one unit one pixel.
    host.wv->setBoundsSize(QSizeF(200, 200));
    host.wv->setFrameSize(QSizeF(200, 200));
    const QImage image = canvasPicture(host.wv);
    for (const QPoint &p : {QPoint(10, 10), QPoint(100, 100), QPoint(190, 190)})
        EXPECT_EQ(qAlpha(image.pixel(p)), 0);
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    // The event is delivered before the call returns, so the tool's list holds the calls in the
    // order the presses were sent.
    QCoreApplication::sendEvent(host.wv, &press);
    QMouseEvent right(QEvent::MouseButtonPress, QPointF(50, 50), QPointF(50, 50), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QCoreApplication::sendEvent(host.wv, &right);
    EXPECT_EQ(tool.calls, QStringList({QStringLiteral("mouseDown"), QStringLiteral("rightMouseDown")}));
}

TEST(Canvas, KeysReachTheToolOnceAndSpaceSpinsTheDrumInEditModeFour)
{
    struct Case {
        const char *name;
        int key;
        Qt::KeyboardModifiers modifiers;
        qint32 stepMode;
        QStringList calls;
        int spins;
    };
    // The recording tool notes a key it gets unchanged as keyDown with the key's code; editing
    // keys are noted under the name of the command they became.
    const QString space = QStringLiteral("keyDown %1").arg(int(Qt::Key_Space));
    const QList<Case> cases = {
        {"space in mode 4", Qt::Key_Space, Qt::NoModifier, 4, {}, 1},
        {"space in mode 0", Qt::Key_Space, Qt::NoModifier, 0, {space}, 0},
        {"space in mode 3", Qt::Key_Space, Qt::NoModifier, 3, {space}, 0},
        {"delete", Qt::Key_Delete, Qt::NoModifier, 4, {QStringLiteral("deleteForward")}, 0},
        {"backspace", Qt::Key_Backspace, Qt::NoModifier, 0, {QStringLiteral("deleteBackward")}, 0},
        {"left", Qt::Key_Left, Qt::NoModifier, 0, {QStringLiteral("moveLeft")}, 0},
        {"shift up", Qt::Key_Up, Qt::ShiftModifier, 0, {QStringLiteral("moveUpAndModifySelection")}, 0},
        {"ctrl right", Qt::Key_Right, Qt::ControlModifier, 0, {QStringLiteral("keyDown %1").arg(int(Qt::Key_Right))}, 0},
        {"a letter", Qt::Key_T, Qt::NoModifier, 4, {QStringLiteral("keyDown %1").arg(int(Qt::Key_T))}, 0},
    };
    for (const Case &c : cases) {
        // A fresh tool, button and count for each case, so that no call or click carries over from
        // the one before.
        FakeTool tool;
        QPushButton spin;
        int spinCount = 0;
        QObject::connect(&spin, &QPushButton::clicked, [&spinCount] { ++spinCount; });
        QKeyEvent key(QEvent::KeyPress, c.key, c.modifiers);
        // In mode 4 the space bar clicks the button and the tool hears nothing; in modes 0 and 3
        // the same key goes to the tool and the button stays still.
        CanvasKeyRouter::keyDown(key, &tool, c.stepMode, &spin);
        EXPECT_EQ(tool.calls, c.calls) << c.name;
        EXPECT_EQ(spinCount, c.spins) << c.name;
        // A key counts as handled unless it was passed on as a plain keyDown. With an empty list,
        // value(0) gives an empty string, so the space bar that spins the drum counts as handled
        // too.
        EXPECT_EQ(CanvasKeyRouter::keyHandled(), !c.calls.value(0).startsWith(QStringLiteral("keyDown"))) << c.name;
    }

    // Through the canvas widget: Delete reaches the tool once; a modifier
    // key is a change of flags.
    CanvasHost host;
    FakeTool tool;
    host.wv->setTool(&tool);
    for (int key : {int(Qt::Key_Delete), int(Qt::Key_Shift)}) {
        QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
        QCoreApplication::sendEvent(host.wv, &press);
    }
    EXPECT_EQ(tool.calls, QStringList({QStringLiteral("deleteForward"), QStringLiteral("flagsChanged")}));
    EXPECT_TRUE(CanvasKeyRouter::keyHandled());
}

// The space bar makes the next press or drag step a pan: it scrolls the
// canvas with the hand by that step and touches no frame; the step after it
// is no pan again.
TEST(Canvas, SpaceMakesTheNextPressOrDragStepAPan)
{
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    disc->setLayerVisibleByIndex(1, true);
    disc->setSelectedLayerByIndex(1);
    const auto path = MyBezierPath::bezierPathWithRect(QRectF(100, 100, 60, 40));
    const BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Rectangle, 0);
    disc->addFrame(frame);
    disc->setZoom(3, 0);
    const std::unique_ptr<Tool> tool = Tool::makeTool(host.content);
    host.wv->setTool(tool.get());
    // Room to scroll every way.
    host.scroll->scrollTo(QPointF(host.wv->width(), host.wv->height()) / 3);
    const auto key = [&](int code) {
        QKeyEvent press(QEvent::KeyPress, code, Qt::NoModifier);
        QCoreApplication::sendEvent(host.wv, &press);
    };
    // The middle of the frame, which spans 100 to 160 across and 100 to 140 down. The variable
    // then keeps the last mouse position, in widget coordinates, and each drag step is measured
    // from it.
    QPointF at = host.wv->widgetPoint(QPointF(130, 120));
    const auto mouse = [&](QEvent::Type type, const QPointF &point) {
        at = point;
        // Qt tells the button that changed from the buttons held: a move changes none but holds
        // the left one, a press has the left one in both, and a release changes it and holds none.
        QMouseEvent event(type, at, host.wv->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(host.wv, &event);
    };

    // A press on the frame after the space bar selects nothing.
    key(Qt::Key_Space);
    // This press begins the gesture; the button stays down through all the cases below until the
    // release after them.
    mouse(QEvent::MouseButtonPress, at);
    EXPECT_FALSE(disc->hasSelectedFrames());

    struct Case {
        const char *name;
        int keyBefore;
        QPointF by;
        bool pans;
    };
    const QList<Case> cases = {
        {"space, then a drag step", Qt::Key_Space, QPointF(30, 20), true},
        {"the step after it", 0, QPointF(30, 20), false},
        {"space again, up and left", Qt::Key_Space, QPointF(-20, -40), true},
        {"another key between", Qt::Key_T, QPointF(-20, -40), false},
    };
    for (const Case &c : cases) {
        // A case with key 0 sends no key, which shows that the pan of the step before has worn
        // off.
        if (c.keyBefore)
            key(c.keyBefore);
        const QPointF scrolled = host.scroll->scrollPosition();
        const QRectF bounds = frame->getFrameBounds();
        mouse(QEvent::MouseMove, at + c.by);
        const QPointF moved = host.scroll->scrollPosition() - scrolled;
        if (c.pans) {
            // The scroll position runs against the hand: a drag to the right, +30, must lower it,
            // so the product is negative. The strict comparison also fails when nothing scrolled
            // at all.
            EXPECT_LT(moved.x() * c.by.x(), 0) << c.name;
            EXPECT_LT(moved.y() * c.by.y(), 0) << c.name;
        } else {
            EXPECT_EQ(moved, QPointF()) << c.name;
        }
        // The frame must stay put in the steps that do not pan as well, since the press that began
        // the drag had selected nothing.
        EXPECT_EQ(frame->getFrameBounds(), bounds) << c.name;
    }
    mouse(QEvent::MouseButtonRelease, at);

    // Without the space bar the same press selects the frame.
    mouse(QEvent::MouseButtonPress, host.wv->widgetPoint(QPointF(130, 120)));
    EXPECT_TRUE(disc->isFrameSelected(frame.get()));
}

TEST(Canvas, FaceButtonsSitInACentredRowAlongTheBottomAndSelectTheirItem)
{
    const auto entry = ListButtonFactory::creatOnlyIconClosedButton(QStringLiteral("CD_DVD_Labels_or_Disk"),
                                                                    QStringLiteral("Disc"));
    MyScrollView scroll;
    // The rulers take their thickness from the view, so it is added here to leave a visible area
    // of 400 by 300.
    scroll.resize(400 + RulerView::kThickness, 300 + RulerView::kThickness);
    scroll.show();
    ASSERT_EQ(scroll.viewport()->width(), 400);
    scroll.setButtons({new onlyTextClosedButton(entry.get()), new onlyTextClosedButton(entry.get())});
    ASSERT_EQ(scroll.btnArray().size(), 2);
    // Two buttons of 64 make a row of 128: (400 - 128) / 2 = 136 from the left, and 300 - 64 = 236
    // from the top. The second button follows directly, at 200.
    EXPECT_EQ(scroll.btnArray().at(0)->geometry(), QRect(136, 236, 64, 64));
    EXPECT_EQ(scroll.btnArray().at(1)->geometry(), QRect(200, 236, 64, 64));
    scroll.resize(600 + RulerView::kThickness, 400 + RulerView::kThickness);
    // The same sum for 600 by 400: (600 - 128) / 2 = 236 and 400 - 64 = 336. The buttons are not
    // set again, so the resize alone has to move them.
    EXPECT_EQ(scroll.btnArray().at(0)->pos(), QPoint(236, 336)) << "the row keeps to its edge";

    // With a content: one button per design item; pressing one selects it.
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    DesignItem *cover = host.content->addDesignElement(
        DesignElement::findDesignElementByID(QStringLiteral("CDCover")).get());
    ASSERT_TRUE(disc && cover);
    // The disc is selected first, so that the click on the cover's button has a selection to
    // change.
    host.content->setSelectedDesignItem(disc);
    host.wv->setButtons();
    const QList<onlyTextClosedButton *> buttons = host.scroll->btnArray();
    ASSERT_EQ(buttons.size(), 2);
    EXPECT_EQ(buttons.at(1)->buttonState(), cover->getBtn());
    buttons.at(1)->click();
    EXPECT_EQ(host.content->getSelectedDesignItem(), cover);
    EXPECT_EQ(host.scroll->elementCaption(), QStringLiteral("Element: ") + cover->getDesignElement()->getTitle());
}

// The canvas paints what it can at once: Power Text and barcodes, still
// being made, fill in with one more paint once all of them have arrived, and
// the canvas then shows what a drawing made at once shows.
TEST(Canvas, FramesStillBeingMadeFillInWithOneMorePaint)
{
    // Runs the event loop for the full 300 milliseconds even when it is idle, because results and
    // delayed paints may arrive a little later than a single turn.
    const auto settle = [] {
        QElapsedTimer clock;
        clock.start();
        while (clock.elapsed() < 300)
            QApplication::processEvents(QEventLoop::AllEvents, 20);
    };
    CanvasHost host;
    DesignItem *disc = host.addDisc();
    ASSERT_TRUE(disc);
    settle();
    for (int i = 0; i < 6; ++i) {
        const auto path = MyBezierPath::bezierPathWithRect(QRectF(60 + 10 * i, 60 + 30 * i, 150, 40));
        // Each round lays a Power Text and a barcode on the same rectangle, so twelve frames wait
        // to be filled in.
        BaseFrame::Ptr words = BaseFrame::frameFromPathByType(path.get(), BaseFrame::PowerText, 0);
        GlyphInfo style;
        style.setPowerText(QStringLiteral("Side %1").arg(i));
        words->setGlyphInfo(&style);
        disc->addFrame(words);
        BaseFrame::Ptr code = BaseFrame::frameFromPathByType(path.get(), BaseFrame::Barcode, TBarInfo::Code128);
        TBarInfo info = TBarInfo::initWithData();
        info.setData(QStringLiteral("TRACK-%1").arg(i));
        code->applyBarInfo(&info);
        disc->addFrame(code);
    }
    PaintCounter paints(host.wv);
    // Unlike an update, a repaint draws before it returns, so the count can be checked on the next
    // line and the frames have had no turn of the event loop to arrive in.
    host.wv->repaint();
    ASSERT_EQ(paints.paints, 1);
    EXPECT_GT(FrameFillIn::shared().pending(), 0) << "the first paint did not wait for the pictures";
    ASSERT_TRUE(FrameFillIn::shared().waitForAll(20000));
    settle();
    // The first paint plus a single one for all twelve frames; a paint for each arrival would show
    // up here as a larger number.
    EXPECT_EQ(paints.paints, 2);

    QImage shown(host.wv->size(), QImage::Format_ARGB32_Premultiplied);
    shown.fill(Qt::transparent);
    {
        // The painter ends with this block, before the picture is compared.
        QPainter painter(&shown);
        host.wv->drawCanvas(painter, host.wv->rect(), true);
    }
    EXPECT_EQ(FrameFillIn::shared().pending(), 0);
    // The picture drawn with the extra argument set must match, pixel for pixel, the one drawn
    // without it, now that nothing is pending.
    EXPECT_EQ(shown, canvasPicture(host.wv));
}

} // namespace
