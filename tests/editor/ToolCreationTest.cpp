#include "ToolFixture.h"

#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "NotificationCenter.h"
#include "knobItem.h"

#include <QPainter>

namespace {

struct Creation {
    const char *name;
    qint32 kind;
    qint32 frameType;
    // The frame's bounds after a drag from (100, 100) to (200, 160); only
    // the origin is checked for an empty size, nothing for a null rectangle
    // (the design item chooses).
    QRectF expected;
};

class ToolCreates : public ToolTest, public ::testing::WithParamInterface<Creation> {};

// Each drawing kind makes its frame from one drag, as one undo step, and
// the tool goes back to selecting.
TEST_P(ToolCreates, FrameFromADrag)
{
    const Creation &row = GetParam();
    NotificationCenter::defaultCenter().postNotificationName(Tool::kFrameToolChanged, qint64(row.kind),
                                                             content.get());
    ASSERT_EQ(tool->getState(), row.kind);
    document.undo.removeAllActions();
    const PlistDictionary before = item->getProperties();

    dragLine(QPointF(100, 100), QPointF(200, 160));

    ASSERT_EQ(item->getFramesArrayCount(), 1);
    const BaseFrame::Ptr frame = item->getFrame(0);
    EXPECT_EQ(frame->getFrameType(), row.frameType);
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{frame});
    const QRectF made = bounds(frame);
    if (!row.expected.isNull()) {
        EXPECT_NEAR(made.x(), row.expected.x(), 0.01);
        EXPECT_NEAR(made.y(), row.expected.y(), 0.01);
    }
    if (row.expected.isValid()) {
        EXPECT_NEAR(made.width(), row.expected.width(), 0.01);
        EXPECT_NEAR(made.height(), row.expected.height(), 0.01);
    } else {
        EXPECT_GT(made.width(), 0);
        EXPECT_GT(made.height(), 0);
    }
    EXPECT_EQ(tool->getState(), Tool::kSelect);
    EXPECT_EQ(tool->getMode(), Tool::kIdle);

    document.undo.undo();
    EXPECT_FALSE(document.undo.canUndo());
    EXPECT_EQ(item->getFramesArrayCount(), 0);
    EXPECT_EQ(item->getProperties(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, ToolCreates,
    ::testing::Values(Creation{"Text", Tool::kText, BaseFrame::Text, QRectF(100, 100, 100, 60)},
                      Creation{"VerticalText", Tool::kVerticalText, BaseFrame::VerticalText, QRectF(100, 100, 100, 60)},
                      Creation{"Rectangle", Tool::kRectangle, BaseFrame::Rectangle, QRectF(100, 100, 100, 60)},
                      Creation{"RoundRectangle", Tool::kRoundRectangle, BaseFrame::RoundRectangle,
                               QRectF(100, 100, 100, 60)},
                      Creation{"Oval", Tool::kOval, BaseFrame::Oval, QRectF(100, 100, 100, 60)},
                      Creation{"Star", Tool::kStar, BaseFrame::Bezier, QRectF()},
                      Creation{"Line", Tool::kLine, BaseFrame::Line, QRectF(100, 100, 100, 60)},
                      Creation{"Freehand", Tool::kFreehand, BaseFrame::FreePath, QRectF()},
                      // The press makes Power Text at the press point (200 x 50,
                      // then fitted to its text by the frame).
                      Creation{"PowerText", Tool::kPowerText, BaseFrame::PowerText, QRectF(100, 100, 0, 0)},
                      Creation{"Code128", Tool::kCode128, BaseFrame::Barcode, QRectF()},
                      Creation{"BookNumber", Tool::kBookNumber, BaseFrame::Barcode, QRectF()},
                      Creation{"QRCode", Tool::kQRCode, BaseFrame::Barcode, QRectF()}),
    [](const ::testing::TestParamInfo<Creation> &info) { return std::string(info.param.name); });

// Oval text is a square centred on the label, reaching out to the press;
// dragging moves its corner with the pointer about that centre, and it stays
// a square of the larger side.
TEST_F(ToolTest, OvalTextIsASquareCentredOnTheLabel)
{
    const QPointF centre = item->getDesignElement()->getFrameT().center();
    const QPointF from(-60, -30);
    struct Case {
        const char *name;
        QPointF to; // where the press at `from` (from the centre) is let go
        double side;
    };
    const QList<Case> cases = {
        {"a click", from, 120},
        // The corner from (-60, -60) to (-90, -110): 180 x 220.
        {"dragged outwards", QPointF(-90, -80), 220},
        // The corner to (-30, -50): 60 x 100.
        {"dragged inwards", QPointF(-30, -20), 100},
    };
    for (const Case &c : cases) {
        tool->setState(Tool::kOvalText);
        press(centre + from);
        for (int i = 1; i <= 4; ++i)
            drag(centre + from + (c.to - from) * i / 4);
        release(centre + c.to);
        ASSERT_EQ(item->getFramesArrayCount(), 1) << c.name;
        const BaseFrame::Ptr frame = item->getFrame(0);
        EXPECT_EQ(frame->getFrameType(), BaseFrame::OvalText) << c.name;
        const QRectF made = bounds(frame);
        EXPECT_NEAR(made.center().x(), centre.x(), 0.01) << c.name;
        EXPECT_NEAR(made.center().y(), centre.y(), 0.01) << c.name;
        EXPECT_NEAR(made.width(), c.side, 0.01) << c.name;
        EXPECT_NEAR(made.height(), c.side, 0.01) << c.name;
        EXPECT_EQ(tool->getState(), Tool::kSelect) << c.name;
        item->unselectSelectedFrames(std::nullopt);
        item->removeFrame(frame);
    }
}

// The vertices of a path frame, in design points.
QList<QPointF> vertices(const BaseFrame::Ptr &frame)
{
    QList<QPointF> points;
    const MyBezierPath::Ptr path = frame->getFramePathTransformed(false);
    for (qint64 i = 0; i < path->elementCount(); ++i) {
        QPointF p[3];
        const qint64 type = path->elementAtIndex(i, p);
        if (type == 0 || type == 1)
            points << p[0];
        else if (type == 2)
            points << p[2];
    }
    return points;
}

// A polygon gains a vertex per click; a double click ends it open with the
// double-clicked corner as its last vertex, once (also when it lands on the
// last vertex); a click on its first point closes it.
TEST_F(ToolTest, PolygonEndsByDoubleClickOrOnItsFirstPoint)
{
    const QList<QPointF> corners{{100, 100}, {200, 100}, {200, 200}};
    for (const QPointF &last : {QPointF(100, 200), corners.last()}) {
        tool->setState(Tool::kPolygon);
        for (const QPointF &corner : corners)
            click(corner);
        EXPECT_EQ(tool->getMode(), Tool::kBuilding);
        EXPECT_EQ(item->getFramesArrayCount(), 0);
        doubleClick(last);
        ASSERT_EQ(item->getFramesArrayCount(), 1);
        BaseFrame::Ptr open = item->getFrame(0);
        EXPECT_EQ(open->getFrameType(), BaseFrame::FreePath);
        EXPECT_FALSE(open->getFramePath()->isClosed());
        QList<QPointF> expected = corners;
        if (last != corners.last())
            expected << last;
        EXPECT_EQ(vertices(open), expected);
        EXPECT_EQ(tool->getState(), Tool::kSelect);
        item->removeFrame(open);
    }

    tool->setState(Tool::kPolygon);
    for (const QPointF &corner : corners)
        click(corner + QPointF(300, 0));
    click(corners.first() + QPointF(300, 0));
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    const BaseFrame::Ptr closed = item->getFrame(0);
    EXPECT_TRUE(closed->getFramePath()->isClosed());
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
}

// The pen turns a point dragged right after its click into a curve point.
TEST_F(ToolTest, PenDragMakesCurvePoints)
{
    tool->setState(Tool::kPen);
    click(QPointF(100, 100));
    press(QPointF(200, 100));
    drag(QPointF(220, 140));
    drag(QPointF(240, 160));
    release(QPointF(240, 160));
    send(QEvent::MouseMove, QPointF(250, 220));
    click(QPointF(260, 220));
    // The point that follows the pointer becomes the double-clicked corner,
    // once.
    send(QEvent::MouseMove, QPointF(300, 250));
    doubleClick(QPointF(300, 250));
    ASSERT_EQ(item->getFramesArrayCount(), 1);
    const QList<QPointF> points = vertices(item->getFrame(0));
    ASSERT_GE(points.size(), 3);
    EXPECT_EQ(points.last(), QPointF(300, 250));
    EXPECT_NE(points[points.size() - 2], QPointF(300, 250));
    const MyBezierPath::Ptr path = item->getFrame(0)->getFramePathTransformed(false);
    bool curved = false;
    for (qint64 i = 0; i < path->elementCount(); ++i)
        curved = curved || path->elementAtIndex(i) == 2;
    EXPECT_TRUE(curved);
    EXPECT_EQ(tool->getState(), Tool::kSelect);
}

} // namespace

namespace {

// A link knob of the selected text frame starts a linked frame: the kind
// turns to text, the selection goes, and the frame drawn next joins the
// source's text chain after it (from the over-fill knob).
TEST_F(ToolTest, LinkKnobDrawsALinkedTextFrame)
{
    const MyBezierPath::Ptr path = MyBezierPath::bezierPathWithRect(QRectF(100, 100, 100, 60));
    const BaseFrame::Ptr source = item->addSelectedNewFrame(path.get(), BaseFrame::Text, 8);
    ASSERT_TRUE(source);
    BaseFrame *selection = item->getSelectedFrame();
    qint64 overFill = -1;
    for (qint64 i = 0; i < qint64(source->getKnobs().size()); ++i)
        if (source->knobAt(i)->type() == knobItem::OverFill)
            overFill = i;
    ASSERT_GE(overFill, 0);
    const QPointF at = source->getKnobPointTransformed(overFill, false);
    qint64 curve = 0;
    bool rotate = false;
    ASSERT_EQ(selection->knobFromPoint(at, &curve, &rotate, false, 1), overFill);

    press(at);
    release(at);
    EXPECT_EQ(tool->getState(), Tool::kText);
    EXPECT_FALSE(item->hasSelectedFrames());

    dragLine(QPointF(300, 100), QPointF(400, 160));
    ASSERT_EQ(item->getFramesArrayCount(), 2);
    const BaseFrame::Ptr linked = item->getFrame(1);
    EXPECT_EQ(linked->getFrameType(), BaseFrame::Text);
    const auto chain = source->textContainers();
    ASSERT_TRUE(chain);
    ASSERT_EQ(chain->size(), 2);
    EXPECT_EQ(linked->firstTextViewBaseFrame(), source.get());
    EXPECT_EQ(tool->getState(), Tool::kSelect);
}

// The design and the tool's feedback on a dark backdrop, kept as a picture
// when asked.
QImage drawDesign(DesignItem &item, const QString &name)
{
    QImage image(400, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(40, 40, 60));
    {
        QPainter painter(&image);
        GraphicsContext context(&painter, true, GraphicsContext::Target::Screen);
        GraphicsContextScope scope(&context);
        item.drawRect(QRectF(0, 0, 400, 300), false);
    }
    if (qEnvironmentVariableIsSet("TESSALY_KEEP_PICTURES"))
        image.save(qEnvironmentVariable("TESSALY_KEEP_PICTURES") + QStringLiteral("/tool-%1.png").arg(name));
    return image;
}

// The feedback drawn after the design: the rubber band's white outline while
// it is dragged.
TEST_F(ToolTest, RubberBandIsDrawnAfterTheDesign)
{
    press(QPointF(40, 40));
    drag(QPointF(100, 80));
    drag(QPointF(160, 120));
    ASSERT_EQ(tool->getMode(), Tool::kRubberBand);
    const QImage image = drawDesign(*item, QStringLiteral("rubber-band"));
    // Off the disc (whose edge passes near the band's corner) the outline
    // shows white on the backdrop, and the inside stays unfilled.
    EXPECT_GT(qGray(image.pixel(45, 40)), 200);
    EXPECT_GT(qGray(image.pixel(40, 45)), 200);
    EXPECT_LT(qGray(image.pixel(46, 46)), 100);
    release(QPointF(160, 120));
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
}

// The polygon being built shows its lines and its corners' knobs; a turn
// shows the line from the centre to the pointer.
TEST_F(ToolTest, PathAndTurnFeedbackIsDrawn)
{
    tool->setState(Tool::kPolygon);
    for (const QPointF &corner : {QPointF(40, 40), QPointF(200, 50), QPointF(220, 200)})
        click(corner);
    const QImage path = drawDesign(*item, QStringLiteral("polygon"));
    // On the first side, off the disc.
    EXPECT_GT(qGray(path.pixel(120, 45)), 150);
    tool->setState(Tool::kSelect);

    const BaseFrame::Ptr frame = addFrame(QRectF(40, 200, 60, 40));
    select({frame});
    const QPointF knob = rotationKnob(QPointF(40, 200));
    ASSERT_FALSE(knob.isNull());
    press(knob);
    ASSERT_EQ(tool->getMode(), Tool::kRotating);
    drag(QPointF(60, 180));
    drag(QPointF(20, 150));
    const QImage turn = drawDesign(*item, QStringLiteral("turn"));
    release(QPointF(20, 150));
    // Half-way along the line from the centre (70, 220) to the pointer.
    EXPECT_GT(qGray(turn.pixel(45, 185)), 100);
}

} // namespace

namespace {

// The path-point kinds keep their kind after a gesture. Frames are not
// edited in place here (path editing never starts), so a press on the
// selection's knob resizes it as in the select kind.
TEST_F(ToolTest, PathPointKindsDragKnobsAndStay)
{
    MyBezierPath::Ptr path = MyBezierPath::bezierPath();
    path->moveToPoint(QPointF(100, 100));
    path->lineToPoint(QPointF(200, 100));
    path->lineToPoint(QPointF(200, 200));
    path->lineToPoint(QPointF(100, 200));
    const BaseFrame::Ptr frame = item->addSelectedNewFrame(path.get(), BaseFrame::FreePath, 8);
    ASSERT_TRUE(frame);
    tool->setState(Tool::kPathMove);
    EXPECT_EQ(item->getSelectedFrames(), QList<BaseFrame::Ptr>{frame});
    press(QPointF(200, 100));
    EXPECT_EQ(tool->getMode(), Tool::kResizing);
    drag(QPointF(210, 105));
    drag(QPointF(220, 110));
    release(QPointF(220, 110));
    // The top edge followed the knob.
    EXPECT_NEAR(bounds(frame).top(), 110, 0.01);
    EXPECT_NEAR(bounds(frame).bottom(), 200, 0.01);
    EXPECT_EQ(tool->getState(), Tool::kPathMove);
    EXPECT_EQ(tool->getMode(), Tool::kIdle);
}

// Every kind of the palette: picked with one click it goes back to the
// arrow after one gesture, picked with a double click it stays. The kinds
// that edit a path's points stay until another kind is picked.
TEST_F(ToolTest, EveryKindReturnsToTheArrowAfterOneGestureUnlessDoubleClicked)
{
    // One gesture: a click for the kinds whose press makes the frame, a
    // polygon or pen path ended by a double click, a drag otherwise.
    const auto oneGesture = [this](qint32 kind) {
        if (kind == Tool::kPowerText || (kind >= Tool::kCode128 && kind <= Tool::kQRCode)) {
            click(QPointF(100, 100));
        } else if (kind == Tool::kPolygon || kind == Tool::kPen) {
            click(QPointF(100, 100));
            click(QPointF(200, 100));
            doubleClick(QPointF(200, 180));
        } else {
            dragLine(QPointF(100, 100), QPointF(200, 160));
        }
    };
    for (qint32 kind = Tool::kSelect; kind <= Tool::kHand; ++kind) {
        for (const bool twice : {false, true}) {
            SCOPED_TRACE(::testing::Message() << "kind " << kind << (twice ? ", double click" : ", one click"));
            tool->setState(Tool::kSelect);
            NotificationCenter::defaultCenter().postNotificationName(
                twice ? Tool::kFrameToolChanged2Click : Tool::kFrameToolChanged, qint64(kind), content.get());
            ASSERT_EQ(tool->getState(), kind);
            oneGesture(kind);
            const bool pointKind = kind >= Tool::kPathInsert && kind <= Tool::kPathMove;
            EXPECT_EQ(tool->getState(), twice || pointKind ? kind : Tool::kSelect);
            EXPECT_EQ(tool->getMode(), Tool::kIdle);
            // A second gesture with a kept kind makes a second frame.
            if (twice && kind == Tool::kPowerText) {
                const qint64 frames = item->getFramesArrayCount();
                click(QPointF(300, 300));
                EXPECT_EQ(item->getFramesArrayCount(), frames + 1);
            }
        }
    }
}
} // namespace
