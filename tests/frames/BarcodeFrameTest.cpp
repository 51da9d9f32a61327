/*
 * Follows barcode frames from creation through editing, undo, saving and copying to the drawn
 * symbol. A frame holds its parameters in a TBarInfo, and applying new ones also refits its
 * rectangle and its resize flags, so most cases check the parameters and the geometry together.
 * Parameters applied to a selection travel down into groups, where each barcode frame gets its own
 * copy. The drawing cases render a frame to an image and either decode it again or count how many
 * symbols were encoded on the way.
 */
#include "FrameHostDouble.h"

#include "BarcodeDrawing.h"
#include "BarcodeRender.h"
#include "TBarInfo.h"

#include <gtest/gtest.h>

namespace {

// The rectangle is only a starting shape: for a symbology other than 0 the frame is resized to
// fit, so its bounds need not equal rect afterwards.
BaseFrame::Ptr makeBarcode(qint64 symbology, const QRectF &rect)
{
    const auto path = MyBezierPath::bezierPathWithRect(rect);
    return BaseFrame::frameFromPathByType(path.get(), BaseFrame::Barcode, symbology);
}

// Bounds of the path itself, the rectangle that refitting changes.
QRectF boundsOf(const BaseFrame &frame)
{
    return frame.framePath()->bounds();
}

// Begins with the default parameters and replaces just the type and the data.
TBarInfo params(qint64 symbology, const QString &data)
{
    TBarInfo info = TBarInfo::initWithData();
    info.setType(symbology);
    info.setData(data);
    return info;
}

// Callers pass temporaries that die at the end of the statement, so the frame has to copy what it
// needs and must not keep this pointer.
void applyParams(BaseFrame &frame, const TBarInfo &info)
{
    frame.applyBarInfo(&info);
}

// The frame drawn the way the design item draws content, read by zbarimg.
QString drawAndDecode(BaseFrame &frame)
{
    return BarcodeRender::decode(BarcodeRender::render([&frame] { frame.drawContent(1); }, boundsOf(frame)));
}

TEST(BarcodeFrame, NewFramesTakeTheSizeOfTheirSymbolAtTheRectanglesOrigin)
{
    const QRectF start(10, 20, 200, 50);
    struct Case {
        qint64 symbology;
        bool square; // a resizable square of the start width
    };
    for (const Case &c : {Case{TBarInfo::Code128, false}, Case{TBarInfo::ISMN, false}, Case{TBarInfo::EAN13, false},
                          Case{TBarInfo::QRCode, true}}) {
        SCOPED_TRACE(c.symbology);
        const auto frame = makeBarcode(c.symbology, start);
        ASSERT_TRUE(frame->barInfo());
        EXPECT_EQ(frame->getBarcodeType(), c.symbology);
        // A barcode reports its symbology through the text type as well, shifted by 100.
        EXPECT_EQ(frame->getTextType(), 100 + c.symbology);
        const QRectF bounds = boundsOf(*frame);
        EXPECT_EQ(bounds.topLeft(), start.topLeft());
        if (c.square) {
            // The side is the start width of 200; the start height of 50 is dropped.
            EXPECT_EQ(bounds.size(), QSizeF(200, 200));
            EXPECT_TRUE(frame->isResizable1());
            EXPECT_TRUE(frame->isFixAspectRatio1());
        } else {
            // The other symbologies ignore the start size: their extent follows from the encoded
            // data, which is why the user may not resize them.
            EXPECT_EQ(bounds.size(), BarcodeRender::frameFor(*frame->barInfo()).size());
            EXPECT_GT(bounds.width(), 8); // more than the two margins
            EXPECT_FALSE(frame->isResizable1());
            EXPECT_FALSE(frame->isFixAspectRatio1());
        }
    }

    // Symbology 0 only gives the parameters.
    const auto none = makeBarcode(0, start);
    ASSERT_TRUE(none->barInfo());
    EXPECT_EQ(none->getBarcodeType(), 0);
    // No symbol is fitted here, so the start rectangle survives and the frame stays resizable.
    EXPECT_EQ(boundsOf(*none), start);
    EXPECT_TRUE(none->isResizable1());
}

TEST(BarcodeFrame, AppliedParametersRefitTheFrame)
{
    const auto frame = makeBarcode(TBarInfo::Code128, QRectF(30, 40, 10, 10));
    applyParams(*frame, params(TBarInfo::Code128, QStringLiteral("12")));
    const QRectF two = boundsOf(*frame);
    applyParams(*frame, params(TBarInfo::Code128, QStringLiteral("123456")));
    const QRectF six = boundsOf(*frame);
    EXPECT_GT(six.width(), two.width());
    // More data widens the frame to the right, while its top left corner stays put.
    EXPECT_EQ(six.left(), 30);
    EXPECT_EQ(six.top(), 40);

    // A QR Code becomes a resizable square; symbology 0 keeps the size and
    // frees the frame.
    applyParams(*frame, params(TBarInfo::QRCode, QStringLiteral("x")));
    // The square takes over the width the frame had just before, so its side is that of the
    // six-digit Code 128 symbol.
    EXPECT_EQ(boundsOf(*frame), QRectF(30, 40, six.width(), six.width()));
    EXPECT_TRUE(frame->isFixAspectRatio1());
    applyParams(*frame, params(0, QStringLiteral("x")));
    EXPECT_EQ(boundsOf(*frame), QRectF(30, 40, six.width(), six.width()));
    EXPECT_TRUE(frame->isResizable1());
    EXPECT_FALSE(frame->isFixAspectRatio1());

    // Applying the frame's own parameters keeps them; null removes them.
    const TBarInfo *own = frame->barInfo().get();
    // The argument is the very object the frame holds. Releasing the old parameters before reading
    // the new ones would leave a dangling pointer, so the same object must still be there
    // afterwards.
    frame->applyBarInfo(own);
    EXPECT_EQ(frame->barInfo().get(), own);
    frame->applyBarInfo(nullptr);
    EXPECT_FALSE(frame->barInfo());
    EXPECT_EQ(frame->getBarcodeType(), 0);
}

TEST(BarcodeFrame, ParametersAppliedToTheSelectionReachGroupsAsCopies)
{
    FrameHostDouble host;
    auto loose = host.add(makeBarcode(TBarInfo::Code128, QRectF(0, 0, 50, 50)));
    auto rectangle = host.add(makeFrame(BaseFrame::Rectangle));
    auto grouped = makeBarcode(TBarInfo::Code128, QRectF(100, 100, 50, 50));
    auto oval = makeFrame(BaseFrame::Oval, QRectF(5, 5, 20, 30));
    host.add(makeGroup({grouped, oval}));
    // Clears the marks left by the setup, so that a mark found later was set by the pass over the
    // selection.
    for (const auto &frame : {loose, rectangle, grouped, oval})
        frame->setFrameChanged(false);

    // Measured before the change, because the QR square is built from the fitted width and not
    // from the 50 given above.
    const double groupedWidth = boundsOf(*grouped).width();
    const TBarInfo qr = params(TBarInfo::QRCode, QStringLiteral("shared text"));
    host.selection->applyBarInfo(&qr);

    for (const auto &frame : {loose, grouped}) {
        ASSERT_TRUE(frame->barInfo());
        EXPECT_NE(frame->barInfo().get(), &qr);
        EXPECT_EQ(frame->barInfo()->barStr(), QStringLiteral("shared text"));
        EXPECT_EQ(frame->getBarcodeType(), TBarInfo::QRCode);
        EXPECT_TRUE(frame->isFixAspectRatio1());
    }
    // The two frames must not share one object either, or a later edit of one would change the
    // other.
    EXPECT_NE(loose->barInfo(), grouped->barInfo());
    EXPECT_EQ(boundsOf(*grouped), QRectF(100, 100, groupedWidth, groupedWidth));
    // Other frames keep their content; only their marks are set.
    EXPECT_FALSE(rectangle->barInfo());
    EXPECT_FALSE(oval->barInfo());
    EXPECT_EQ(boundsOf(*oval), QRectF(5, 5, 20, 30));
    EXPECT_TRUE(oval->isChanged());
    EXPECT_TRUE(oval->isContentChanged());
    // The selection passes the parameters on without becoming a barcode itself.
    EXPECT_EQ(host.selection->getBarcodeType(), 0);
}

TEST(BarcodeFrame, UndoOfAnEditRestoresTheFormerParametersOfEveryFrame)
{
    FrameHostDouble host;
    UndoManager &undo = *host.undoManager();
    auto loose = host.add(makeBarcode(TBarInfo::Code128, QRectF(0, 0, 50, 50)));
    auto grouped = makeBarcode(TBarInfo::ISMN, QRectF(100, 100, 50, 50));
    host.add(makeGroup({grouped, makeFrame(BaseFrame::Oval)}));
    applyParams(*loose, params(TBarInfo::Code128, QStringLiteral("ABC")));
    // A colour of its own makes the former parameters differ in more than type and data, so undo
    // has to bring back the whole set.
    loose->setBarcodeColor(MyColor::colorWithDeviceRed(1, 0, 0, 1));
    undo.removeAllActions();
    // The snapshots are values, so they stay as they are when the frames' parameters are replaced.
    const PlistDictionary looseBefore = loose->barInfo()->getProperties();
    const PlistDictionary groupedBefore = grouped->barInfo()->getProperties();
    const QRectF looseBounds = boundsOf(*loose), groupedBounds = boundsOf(*grouped);

    // Applied to the selection, not to a frame: this one call has to reach the loose frame and the
    // one in the group.
    applyParams(*host.selection, params(TBarInfo::QRCode, QStringLiteral("new")));
    ASSERT_TRUE(undo.canUndo());
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Set Barcode"));
    // The pass must leave registration switched on, or later edits could not be undone.
    EXPECT_TRUE(undo.isUndoRegistrationEnabled());

    undo.undo();
    EXPECT_FALSE(undo.canUndo()); // one step for the whole selection
    EXPECT_EQ(loose->barInfo()->getProperties(), looseBefore);
    EXPECT_EQ(grouped->barInfo()->getProperties(), groupedBefore);
    EXPECT_EQ(boundsOf(*loose), looseBounds);
    EXPECT_EQ(boundsOf(*grouped), groupedBounds);
    // The flags belong to the symbology, so undo has to restore them along with the rectangle.
    EXPECT_FALSE(loose->isResizable1());
    EXPECT_FALSE(loose->isFixAspectRatio1());

    undo.redo();
    EXPECT_EQ(loose->getBarcodeType(), TBarInfo::QRCode);
    EXPECT_EQ(grouped->barInfo()->barStr(), QStringLiteral("new"));
    EXPECT_TRUE(loose->isFixAspectRatio1());
    // A second undo shows that the redo registered its inverse again.
    undo.undo();
    EXPECT_EQ(grouped->barInfo()->getProperties(), groupedBefore);
}

TEST(BarcodeFrame, DictionaryAndCopyCarryTheParameters)
{
    auto frame = makeBarcode(TBarInfo::Code128, QRectF(12, 34, 10, 10));
    TBarInfo info = params(TBarInfo::Code128, QStringLiteral("Tessaly 42"));
    info.setColor(MyColor::colorWithDeviceRed(0, 0, 1, 1));
    info.setBarH(0.75);
    frame->applyBarInfo(&info);

    const PlistDictionary dict = frame->getProperties();
    // The parameters are stored as a nested dictionary under this key.
    ASSERT_TRUE(dict.value(QStringLiteral("BR")).isDictionary());
    const auto read = BaseFrame::initWithProperties(dict);
    ASSERT_TRUE(read && read->barInfo());
    EXPECT_EQ(read->barInfo()->getProperties(), frame->barInfo()->getProperties());
    EXPECT_EQ(read->getBarcodeType(), TBarInfo::Code128);
    EXPECT_EQ(boundsOf(*read), boundsOf(*frame));
    // The fixed size of a Code 128 frame has to hold after reading too.
    EXPECT_FALSE(read->isResizable1());
    // Writing the frame that was read gives the same dictionary, so nothing is lost or added on
    // the way.
    EXPECT_EQ(read->getProperties(), dict);

    const auto copy = frame->copyWithZone();
    ASSERT_TRUE(copy->barInfo());
    EXPECT_NE(copy->barInfo(), frame->barInfo());
    // Changing the copy's data shows that the copy is deep: the original keeps its text.
    copy->barInfo()->setData(QStringLiteral("changed"));
    EXPECT_EQ(frame->barInfo()->barStr(), QStringLiteral("Tessaly 42"));
}

TEST(BarcodeFrame, SetTextStringSetsTheDataAndRefitsTheFrame)
{
    const auto frame = makeBarcode(TBarInfo::Code128, QRectF(30, 40, 10, 10));
    applyParams(*frame, params(TBarInfo::Code128, QStringLiteral("12")));
    const QRectF two = boundsOf(*frame);
    frame->setTextString(QStringLiteral("Tessaly-2024"));
    EXPECT_EQ(frame->barInfo()->barStr(), QStringLiteral("Tessaly-2024"));
    EXPECT_EQ(frame->getTextString(), QStringLiteral("Tessaly-2024"));
    // The refit after a text change keeps the corner, as it does when whole parameters are
    // applied.
    EXPECT_EQ(boundsOf(*frame).topLeft(), two.topLeft());
    EXPECT_GT(boundsOf(*frame).width(), two.width());
    // A picture kept from the old data would be stale, so the frame is marked for redrawing.
    EXPECT_TRUE(frame->isImageInvalid());
    EXPECT_EQ(drawAndDecode(*frame), QStringLiteral("Tessaly-2024"));
}

TEST(BarcodeFrame, DrawnFramesDecodeToTheirData)
{
    struct Case {
        qint64 symbology;
        QString data;
    };
    // One linear and one matrix symbology, so that both ways of fitting a frame end in a readable
    // symbol.
    for (const Case &c : {Case{TBarInfo::Code128, QStringLiteral("Tessaly-2024")},
                          Case{TBarInfo::QRCode, QStringLiteral("https://example.org/tessaly")}}) {
        SCOPED_TRACE(c.data.toStdString());
        auto frame = makeBarcode(c.symbology, QRectF(15, 25, 144, 144));
        applyParams(*frame, params(c.symbology, c.data));
        EXPECT_EQ(drawAndDecode(*frame), c.data);
    }
}

TEST(BarcodeFrame, DrawingAgainEncodesOnlyAfterTheParametersOrTheRectangleChange)
{
    auto frame = makeBarcode(TBarInfo::QRCode, QRectF(15, 25, 144, 144));
    // Any encoding done while the parameters are applied falls before the first counter reading
    // and is not charged to a draw.
    applyParams(*frame, params(TBarInfo::QRCode, QStringLiteral("first")));
    // Encodings caused by one drawing of the frame.
    const auto encodingsOfADraw = [&frame] {
        // The counter is shared by all frames and never reset here, so only the difference across
        // one drawing says anything.
        const quint64 before = BarcodeDrawing::symbolsEncoded();
        const QImage image = BarcodeRender::render([&frame] { frame->drawContent(1); }, boundsOf(*frame), 72);
        // Guards the count: a drawing that put nothing on the image would also report no encoding.
        EXPECT_GT(BarcodeRender::darkPixels(image), 0);
        return BarcodeDrawing::symbolsEncoded() - before;
    };
    EXPECT_EQ(encodingsOfADraw(), 1u);
    // The second drawing reuses the symbol of the first.
    EXPECT_EQ(encodingsOfADraw(), 0u);

    // Each entry changes one thing the symbol depends on. They act on the same frame in turn, so
    // the text set first is still in place at the end.
    const std::pair<const char *, std::function<void()>> changes[] = {
        {"data", [&] { frame->setTextString(QStringLiteral("second")); }},
        {"colour", [&] { frame->setBarcodeColor(MyColor::blueColor()); }},
        {"rectangle",
         [&] { frame->setFramePath1(MyBezierPath::bezierPathWithRect(QRectF(15, 25, 100, 100)).get()); }},
    };
    for (const auto &[name, change] : changes) {
        SCOPED_TRACE(name);
        change();
        // One encoding after the change, then none: the kept symbol is dropped once and stored
        // again.
        EXPECT_EQ(encodingsOfADraw(), 1u);
        EXPECT_EQ(encodingsOfADraw(), 0u);
    }
    EXPECT_EQ(drawAndDecode(*frame), QStringLiteral("second"));
}

} // namespace
