/*
 * Covers the text side of frames: linking several frames into one chain with a shared storage,
 * laying out, saving, loading and copying such chains, and the limits on the text itself. Glyph
 * ranges and overfill flags are results of drawing, so tests that read them draw first, either
 * through layOut or by calling drawRectText. After loading or copying, frames know each other just
 * by ID. They are linked once they are all in one root and updateSubFramesTextLink has run on it.
 * The Chain type supplies the usual starting point, three linked frames with too much text.
 */
#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "FrameHostDouble.h"
#include "FrameTextBound.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "NSTextWrapContainer.h"
#include "TextArchiving.h"
#include "TextContainer.h"
#include "TestSupport.h"

#include <QPainter>

#include <gtest/gtest.h>

namespace {
// One fixed font for these tests, so that copies of a text break at the same places and whole
// attributed strings can be compared.
TextAttributes bodyAttributes()
{
    TextAttributes a;
    a.font = TextFont(QStringLiteral("DejaVu Sans"), 12);
    return a;
}

// The ID matters for chains, since saved links name the frames by it. It must be unique within a
// chain.
BaseFrame::Ptr textFrame(double id, const QRectF &rect = QRectF(0, 0, 120, 40))
{
    auto frame = makeFrame(BaseFrame::Text, rect);
    frame->setID(id);
    return frame;
}

// Lays the frame's text out the way drawing does, with nothing to draw on.
void layOut(const QList<BaseFrame::Ptr> &frames)
{
    for (const auto &f : frames)
        f->drawRectText(1);
}

// Three linked frames, already laid out, with IDs 1 to 3. The text has 200 × 5 = 1000 characters,
// far more than three frames of 120 × 40 can show, so the last one is overfilled.
struct Chain {
    BaseFrame::Ptr a = textFrame(1);
    BaseFrame::Ptr b = textFrame(2);
    BaseFrame::Ptr c = textFrame(3);
    AttributedString text{QString(QStringLiteral("word ")).repeated(200), bodyAttributes()};

    Chain()
    {
        // The head gets the text first, and the others then join its storage. The argument true
        // puts a frame behind the one whose view is given, so the order here is a, b, c.
        a->setTextStorage(&text);
        b->setTextLink(a->getTextView(), true);
        c->setTextLink(b->getTextView(), true);
        layOut({a, b, c});
    }
    QList<BaseFrame::Ptr> all() const { return {a, b, c}; }
};
} // namespace

// A plain shape must answer each text question with null, zero or false, so callers may ask
// without checking the kind of frame first. Setting a string on it has no effect.
TEST(TextFrames, AFrameWithoutTextObjectsAnswersNothing)
{
    auto shape = makeFrame(BaseFrame::Rectangle);
    EXPECT_FALSE(shape->isTextView());
    EXPECT_EQ(shape->textStorage(), nullptr);
    EXPECT_FALSE(shape->textContainers().has_value());
    EXPECT_EQ(shape->firstTextView(), nullptr);
    EXPECT_EQ(shape->textStorageLinked(true), nullptr);
    EXPECT_EQ(shape->getTextStorageLength(), 0);
    EXPECT_FALSE(shape->calckOverFillText());
    EXPECT_FALSE(shape->isFirstTextView());
    shape->setTextString(QStringLiteral("x"));
    EXPECT_FALSE(shape->getTextString().has_value());
}

TEST(TextFrames, ANewOvalTextFrameShowsItsSampleText)
{
    auto frame = makeFrame(BaseFrame::OvalText, QRectF(0, 0, 200, 200));
    EXPECT_EQ(frame->getTextString(), QStringLiteral("Sample Text"));
    QImage image(200, 200, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the pixels are read.
        QPainter painter(&image);
        GraphicsContext context(&painter, true);
        GraphicsContextScope scope(&context);
        frame->drawOvalText(1);
    }
    // Counts dark pixels. The threshold of 50 is low on purpose: it proves that letters were
    // drawn, not how they look.
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += qGray(image.pixel(x, y)) < 128;
    EXPECT_GT(ink, 50);
}

// The frame owns its view and the view points back to the frame. If that way back were an owning
// pointer, the two would keep each other alive and the weak pointer would not expire.
TEST(TextFrames, TheTextViewDoesNotKeepItsFrameAlive)
{
    std::weak_ptr<BaseFrame> weak;
    {
        auto frame = textFrame(1);
        ASSERT_TRUE(frame->isTextView());
        EXPECT_EQ(frame->getTextView()->getBaseFrame(), frame.get());
        weak = frame;
    }
    EXPECT_TRUE(weak.expired());
}

TEST(TextFrames, TextFlowsThroughAChainAndOnlyTheLastFrameOverFills)
{
    Chain chain;
    EXPECT_EQ(chain.b->textStorage(), chain.a->textStorage());
    EXPECT_TRUE(chain.a->isFirstTextView());
    EXPECT_EQ(chain.c->firstTextViewBaseFrame(), chain.a.get());
    const auto ra = chain.a->glyphRange();
    const auto rb = chain.b->glyphRange();
    const auto rc = chain.c->glyphRange();
    EXPECT_EQ(ra.location, 0u);
    EXPECT_GT(ra.length, 0u);
    // The ranges join without a gap or overlap: each frame starts where the one before it stopped.
    EXPECT_EQ(rb.location, ra.location + ra.length);
    EXPECT_EQ(rc.location, rb.location + rb.length);
    // The text doesn't end in the first two frames either, but they pass the rest on. Overfill is
    // therefore reported at the end of the chain alone.
    EXPECT_FALSE(chain.a->isTextOverFill1());
    EXPECT_FALSE(chain.b->isTextOverFill1());
    EXPECT_TRUE(chain.c->isTextOverFill1());
    EXPECT_TRUE(chain.c->calckOverFillText());
    EXPECT_FALSE(chain.a->calckOverFillText());
    EXPECT_EQ(chain.c->calckLinkedFramesTextLenght(), qint64(ra.length + rb.length + rc.length));

    // The part shown from the second frame on.
    const auto fromB = chain.b->textStorageLinked(true);
    EXPECT_EQ(fromB->string(), chain.text.string().mid(int(rb.location)));
    EXPECT_EQ(chain.a->textStorageLinked(true)->string(), chain.text.string());

    // Offsets along the saved list.
    chain.b->createLinkedFramesID();
    EXPECT_EQ(chain.b->getLinkedFramesID(), (QList<double>{1, 2, 3}));
    // The argument is an offset from the frame's own place in the list 1, 2, 3, not an index. The
    // second frame gets 2 for 0, 3 for 1 and 1 for -1. An offset of 2 leads past the end and gives
    // 0.
    EXPECT_EQ(chain.b->getLinkedFrameID(0), 2);
    EXPECT_EQ(chain.b->getLinkedFrameID(1), 3);
    EXPECT_EQ(chain.b->getLinkedFrameID(-1), 1);
    EXPECT_EQ(chain.b->getLinkedFrameID(2), 0);
}

TEST(TextFrames, LinkingInFrontPutsTheFrameFirst)
{
    Chain chain;
    auto d = textFrame(4);
    // With false the frame goes to the head of the whole chain, not directly before the frame
    // whose view is given: the result is 4, 1, 2, 3 and not 1, 4, 2, 3.
    d->setTextLink(chain.b->getTextView(), false);
    EXPECT_TRUE(d->isFirstTextView());
    EXPECT_EQ(d->createLinkedFramesID(), (QList<double>{4, 1, 2, 3}));
}

TEST(TextFrames, AFrameThatGoesAwayLeavesTheChain)
{
    Chain chain;
    // The chain struct holds the last owning pointer, so this destroys the middle frame. The links
    // must then close over the gap.
    chain.b.reset();
    EXPECT_EQ(chain.a->createLinkedFramesID(), (QList<double>{1, 3}));
}

TEST(TextFrames, OnlyTheHeadSavesTheChainAndItSurvivesLoading)
{
    Chain chain;
    QList<PlistDictionary> saved;
    for (const auto &f : chain.all())
        saved.append(f->getProperties());
    // TT holds the text and TL the IDs of the chain. The head alone writes them, so the shared
    // text is saved once and not three times.
    EXPECT_TRUE(saved[0].contains(QStringLiteral("TT")));
    EXPECT_EQ(saved[0].value(QStringLiteral("TL")).toArray().size(), 3);
    for (int i : {1, 2}) {
        EXPECT_FALSE(saved[i].contains(QStringLiteral("TT")));
        EXPECT_FALSE(saved[i].contains(QStringLiteral("TL")));
    }

    auto root = makeFrame(BaseFrame::Group);
    QList<BaseFrame::Ptr> loaded;
    for (const auto &dict : saved) {
        loaded.append(BaseFrame::initWithProperties(dict));
        root->addSubFrame(loaded.last());
    }
    // The links can be resolved only after every frame has been added to the root, because the
    // head names frames that are loaded after it.
    root->updateSubFramesTextLink(root.get());
    layOut(loaded);
    EXPECT_EQ(*loaded[0]->textStorage(), chain.text);
    // The same storage object, not an equal one: the chain is really joined again.
    EXPECT_EQ(loaded[2]->textStorage(), loaded[0]->textStorage());
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(loaded[i]->glyphRange(), chain.all()[i]->glyphRange()) << i;
        // The ID list is needed just until the links are made and is dropped then.
        EXPECT_FALSE(loaded[i]->getLinkedFramesID().has_value()) << i;
    }
    EXPECT_TRUE(loaded[2]->isTextOverFill1());
}

TEST(TextFrames, DuplicateModeAndCopiesCarryTheFollowersText)
{
    Chain chain;
    const auto rb = chain.b->glyphRange();
    const QString tail = chain.text.string().mid(int(rb.location));

    // The mode is static and so applies to all frames. It must be switched off again right after
    // use, or followers saved later would write their text too.
    BaseFrame::setDuplicateLinkedTextMode(true);
    const PlistDictionary dict = chain.b->getProperties();
    BaseFrame::setDuplicateLinkedTextMode(false);
    EXPECT_EQ(dict.value(QStringLiteral("TL")).toArray().size(), 3);
    // Copied without its head, the follower heads a chain of its own.
    auto pasted = BaseFrame::initWithProperties(dict);
    auto root = makeFrame(BaseFrame::Group);
    root->addSubFrame(pasted);
    root->updateSubFramesTextLink(root.get());
    // The pasted frame starts with the text it showed as a follower, from its own first glyph on,
    // not with the beginning of the chain's text.
    EXPECT_EQ(pasted->getTextString(), tail);

    // Copies of the whole chain link up among themselves.
    auto copyRoot = makeFrame(BaseFrame::Group);
    QList<BaseFrame::Ptr> copies;
    for (const auto &f : chain.all()) {
        copies.append(f->copyWithZone());
        copyRoot->addSubFrame(copies.last());
    }
    // The copies find each other among the members of the new root. They share one storage, which
    // is separate from that of the originals.
    copyRoot->updateSubFramesTextLink(copyRoot.get());
    layOut(copies);
    EXPECT_EQ(copies[1]->textStorage(), copies[0]->textStorage());
    EXPECT_NE(copies[0]->textStorage(), chain.a->textStorage());
    EXPECT_EQ(copies[2]->glyphRange(), chain.c->glyphRange());
}

TEST(TextFrames, ReplacingTheTextIsUndoable)
{
    FrameHostDouble host;
    auto frame = host.add(textFrame(1));
    UndoManager &undo = *host.undoManager();
    const AttributedString first(QStringLiteral("first"), bodyAttributes());
    frame->setTextStorage(&first);
    // Each call to setTextStorage is a step of its own, so the single undo below leads back to the
    // first text and not to the empty frame.
    frame->setTextStorage(QStringLiteral("second"));
    // Plain characters take the attributes of the text they replace.
    EXPECT_EQ(*frame->textStorage(), AttributedString(QStringLiteral("second"), bodyAttributes()));
    EXPECT_EQ(undo.undoActionName(), QStringLiteral("Text Type"));
    undo.undo();
    EXPECT_EQ(*frame->textStorage(), first);
    undo.redo();
    EXPECT_EQ(frame->getTextString(), QStringLiteral("second"));

    // Its own storage: a step and the flags, no change; null: nothing.
    frame->setFrameChanged(false);
    // The new text is the very object that is being replaced. If the old content were cleared
    // before the new one is read, the text would be lost here.
    frame->setTextStorage(frame->textStorage().get());
    EXPECT_TRUE(frame->isChanged());
    EXPECT_EQ(frame->getTextString(), QStringLiteral("second"));
    undo.removeAllActions();
    frame->setTextStorage(static_cast<const AttributedString *>(nullptr));
    EXPECT_FALSE(undo.canUndo());
}

// However a text gets into a frame, no more of it than a frame holds is
// kept, cut between whole characters; so no longer text is ever saved.
TEST(TextFrames, AFrameHoldsNoMoreTextThanItsBound)
{
    const qsizetype bound = FrameTextBound::kMaxLength;
    // A surrogate pair across the bound: the cut falls before it.
    const QString astral = QString(bound - 1, u'x') + QStringLiteral("\U0001F600") + QStringLiteral("tail");
    // In the third text the pair takes the places bound - 1 and bound. With a bound of 10 that is
    // nine x, then a pair at 9 and 10: a cut after 10 units would keep half of it, so 9 are kept.
    const struct {
        const char *name;
        QString text;
        qsizetype kept;
    } texts[] = {
        {"as long as the bound", QString(bound, u'x'), bound},
        {"far longer", QString(3 * bound, u'y'), bound},
        {"a pair across the bound", astral, bound - 1},
    };
    for (const auto &t : texts) {
        SCOPED_TRACE(t.name);
        // A new capture for each text, so a message from an earlier round can't satisfy the check
        // at the end.
        LogCapture log;
        const AttributedString text(t.text, bodyAttributes());

        auto set = textFrame(1);
        set->setTextStorage(&text);
        EXPECT_EQ(set->getTextString(), t.text.left(t.kept));

        auto stored = textFrame(2);
        // The long text is put into the dictionary by hand, because a frame cuts it on setting and
        // so could not produce such a dictionary itself.
        PlistDictionary dict = stored->getProperties();
        dict.insert(QStringLiteral("TT"), TextArchiving::archivedData(text));
        EXPECT_EQ(BaseFrame::initWithProperties(dict)->getTextString(), t.text.left(t.kept));

        auto power = makeFrame(BaseFrame::PowerText);
        power->setGlyphInfoText(t.text);
        EXPECT_EQ(power->getGlyphInfoText(), t.text.left(t.kept));
        PlistDictionary powerDict = power->getProperties();
        PlistDictionary glyphs = powerDict.value(QStringLiteral("GY")).toDictionary();
        glyphs.insert(QStringLiteral("PT"), t.text);
        // The inner dictionary is a value of its own, so the changed one has to be put back before
        // loading.
        powerDict.insert(QStringLiteral("GY"), glyphs);
        EXPECT_EQ(BaseFrame::initWithProperties(powerDict)->getGlyphInfoText(), t.text.left(t.kept));

        // A message is expected exactly when something was cut. A text as long as the bound is
        // kept whole and logs nothing.
        EXPECT_EQ(log.contains(QStringLiteral("more than a frame holds")), t.kept < t.text.size());
    }
}

TEST(TextFrames, AnEmptyTextKeepsTheLastLayout)
{
    auto frame = textFrame(1);
    // Invented layout values that no empty text would produce. Drawing must leave them as they
    // are, while calckOverFillText still answers false and so doesn't follow the stored flag.
    frame->setGlyphRange({3, 4});
    frame->setTextOverFill1(true);
    frame->drawRectText(1);
    EXPECT_EQ(frame->glyphRange(), (BaseFrame::GlyphRange{3, 4}));
    EXPECT_TRUE(frame->isTextOverFill1());
    EXPECT_FALSE(frame->calckOverFillText());
}

TEST(TextFrames, TextThatFitsExactlyIsNotOverFilled)
{
    // The frame is much wider than the word, so all five characters are shown. A range that ends
    // exactly at the end of the text must not count as overfilled.
    auto frame = textFrame(1, QRectF(0, 0, 400, 40));
    frame->setTextString(QStringLiteral("short"));
    frame->drawRectText(1);
    EXPECT_FALSE(frame->isTextOverFill1());
    EXPECT_EQ(frame->glyphRange().length, 5u);
}
