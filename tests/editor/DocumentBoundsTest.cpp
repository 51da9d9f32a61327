// Whatever a save takes opens again whole. Content at the limits of what a
// document holds saves and reads back unchanged; content beyond them is
// refused where it is made, or by the save, which says why.

#include "DocumentFixture.h"

#include "FrameTextBound.h"
#include "TestSupport.h"

#include <functional>

namespace {

using DocumentBounds = DocumentTest;

BaseFrame::Ptr rectangle()
{
    const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(20, 20, 60, 40));
    return BaseFrame::frameFromPathByType(shape.get(), BaseFrame::Rectangle, 0);
}

// A rectangle inside groups nested depth deep.
BaseFrame::Ptr nestedGroups(int depth)
{
    BaseFrame::Ptr inner = rectangle();
    for (int level = 0; level < depth; ++level) {
        const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(20, 20, 60, 40));
        BaseFrame::Ptr group = BaseFrame::frameFromPathByType(shape.get(), BaseFrame::Group, 0);
        group->addSubFrame(inner);
        inner = group;
    }
    return inner;
}

// A free path of elements elements, zig-zagging across the label.
BaseFrame::Ptr longPath(qsizetype elements)
{
    BaseFrame::Ptr frame = rectangle();
    const MyBezierPath::Ptr path = MyBezierPath::bezierPath();
    path->moveToPoint({60, 60});
    for (qsizetype i = 1; i < elements; ++i)
        path->lineToPoint(i % 2 ? QPointF(300, 60) : QPointF(60, 300));
    frame->setFrameType(BaseFrame::FreePath);
    frame->setFramePath(path.get());
    return frame;
}

// A text frame holding text characters long.
BaseFrame::Ptr longText(qsizetype characters)
{
    const MyBezierPath::Ptr shape = MyBezierPath::bezierPathWithRect(QRectF(20, 20, 200, 100));
    BaseFrame::Ptr frame = BaseFrame::frameFromPathByType(shape.get(), BaseFrame::Text, 0);
    frame->setTextStorage(QStringLiteral("Track list ").repeated(characters / 11 + 1).left(characters));
    return frame;
}

TEST_F(DocumentBounds, WhatASaveTakesOpensAgainWhole)
{
    const struct {
        const char *name;
        std::function<BaseFrame::Ptr()> make;
        bool saves; // false: the save may refuse it, and says why
    } cases[] = {
        {"groups nested deeper than they once were read", [] { return nestedGroups(64); }, true},
        {"groups nested deeper than a document reads",
         [] { return nestedGroups(BaseFrame::kMaxNestingDepth + 1); }, false},
        {"a path as long as a frame takes", [] { return longPath(MyBezierPath::kMaxElements); }, true},
        {"a path longer than a frame takes", [] { return longPath(MyBezierPath::kMaxElements + 1); }, true},
        {"a text as long as a frame holds", [] { return longText(FrameTextBound::kMaxLength); }, true},
        {"a text longer than a frame holds", [] { return longText(4 * FrameTextBound::kMaxLength); }, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        LogCapture log;
        Document document;
        fill(document);
        document.curDocElement()->getDesignItemByIndex(0)->addFrame(c.make());
        const QString package = path(QString::fromLatin1(c.name) + QStringLiteral(".qvxdvd"));
        QString error;
        const bool saved = document.saveToURL(package, &error);
        if (c.saves) {
            ASSERT_TRUE(saved) << error.toStdString();
        }
        if (!saved) {
            EXPECT_FALSE(error.isEmpty());
            continue;
        }
        Document reopened;
        ASSERT_TRUE(reopened.readDocumentAt(package, &error)) << error.toStdString();
        EXPECT_TRUE(topOf(reopened) == topOf(document));
    }
}

} // namespace
