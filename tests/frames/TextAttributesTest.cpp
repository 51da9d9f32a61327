/*
 * Applies text attribute changes to a text frame and compares the whole attributed string before
 * the change, after it, after undo and after redo. The sample text has three runs that differ in
 * each attribute of interest, so a change that flattens the runs, or an undo that restores just
 * one of them, is noticed. Further tests check that a change leaves other attributes alone, what
 * the getters answer for empty and mixed texts, and that colours come back exactly. The text is
 * put straight into the view's storage, which leaves no undo step.
 */
#include "BaseFrame.h"
#include "BaseFrameTextView.h"
#include "FrameHostDouble.h"

#include <gtest/gtest.h>

namespace {
// Three paragraphs in three runs of different fonts, colours and styles.
AttributedString threeRuns()
{
    AttributedString text;
    // Each newline belongs to the run before it, so runs and paragraphs have the same bounds. The
    // ß is there for the upper case test, where it makes the text longer.
    const QStringList parts{QStringLiteral("Alpha one\n"), QStringLiteral("Beta Straße\n"), QStringLiteral("Gamma")};
    for (int i = 0; i < 3; ++i) {
        TextAttributes a;
        // The sizes are 10, 11 and 12, so a size read back tells which run it came from. Red, set
        // below, does the same with 0, 40 and 80.
        a.font = TextFont(i == 1 ? QStringLiteral("Liberation Serif") : QStringLiteral("DejaVu Sans"), 10 + i,
                          i == 2, false);
        a.foregroundColor = QColor::fromRgb(40 * i, 0, 0);
        ParagraphStyle style;
        style.alignment = ParagraphStyle::alignmentFromNumber(i);
        style.lineSpacing = i;
        a.paragraphStyle = style;
        // Kerning sits on the middle run alone, so an undo must bring it back there and leave the
        // other two without it.
        if (i == 1)
            a.kern = 1.5;
        text.append(AttributedString(parts[i], a));
    }
    return text;
}

// One row of the undo test: a name for failure messages, the expected undo action name and the
// call to make.
struct Change {
    const char *name;
    const char *action;
    std::function<void(BaseFrame &)> apply;
};
} // namespace

// Each change gets a new host and frame, so no step from another row can be on the stack.
TEST(TextAttributes, EveryChangeIsOneStepAndUndoGivesTheTextBackExactly)
{
    // Several calls share an action name. Attribute 0 of setCharacterAttribute is the kerning and
    // 1 the baseline, both recorded as "Change Kerning". In setParagraphAttribute 0 is the line
    // spacing and 3 the tail indent, both under "Change Line Spacing". For setTextCase 1 means
    // upper and 0 lower case.
    const std::vector<Change> changes{
        {"size", "Change Text Font", [](BaseFrame &f) { f.setTextSize(TextFont(QStringLiteral("DejaVu Sans"), 30)); }},
        {"font name", "Change Text Font", [](BaseFrame &f) { f.setTextFontName(QStringLiteral("DejaVu Serif")); }},
        {"font panel", "Change Text Font",
         [](BaseFrame &f) { f.changeFont([](const TextFont &font) { return font.withPointSize(7); }); }},
        {"attributes", "Change Attributes", [](BaseFrame &f) { f.setTextAttributes(TextAttributes()); }},
        {"bold", "Change Text Style", [](BaseFrame &f) { f.setTextStyle(2, true); }},
        {"upper case", "Change Text Case", [](BaseFrame &f) { f.setTextCase(1); }},
        {"lower case", "Change Text Case", [](BaseFrame &f) { f.setTextCase(0); }},
        {"colour", "Change Text Color",
         [](BaseFrame &f) { f.setTextColor(MyColor::colorWithDeviceRed(0, 0, 1, 1)); }},
        {"alignment", "Text Aligment", [](BaseFrame &f) { f.setFrameTextAlign(2); }},
        {"kerning", "Change Kerning", [](BaseFrame &f) { f.setCharacterAttribute(0, 3); }},
        {"baseline", "Change Kerning", [](BaseFrame &f) { f.setCharacterAttribute(1, 2); }},
        {"line spacing", "Change Line Spacing", [](BaseFrame &f) { f.setParagraphAttribute(0, 4); }},
        {"tail indent", "Change Line Spacing", [](BaseFrame &f) { f.setParagraphAttribute(3, -6); }},
    };
    for (const Change &change : changes) {
        FrameHostDouble host;
        auto frame = host.add(makeFrame(BaseFrame::Text));
        const AttributedString original = threeRuns();
        frame->getTextView()->textStorage()->setAttributedString(original);
        UndoManager &undo = *host.undoManager();
        change.apply(*frame);
        // A copy, not a reference, because the storage itself goes back to the old text on undo
        // while this value is needed again after redo.
        const AttributedString changed = *frame->textStorage();
        EXPECT_NE(changed, original) << change.name;
        EXPECT_EQ(undo.undoActionName(), QString::fromLatin1(change.action)) << change.name;
        undo.undo();
        EXPECT_EQ(*frame->textStorage(), original) << change.name;
        // After one undo the stack must be empty: the change covered three runs but was recorded
        // as a single step.
        EXPECT_FALSE(undo.canUndo()) << change.name;
        undo.redo();
        EXPECT_EQ(*frame->textStorage(), changed) << change.name;
    }
}

TEST(TextAttributes, ChangesTouchOnlyTheirOwnAttribute)
{
    auto frame = makeFrame(BaseFrame::Text);
    const AttributedString original = threeRuns();
    frame->getTextView()->textStorage()->setAttributedString(original);

    frame->setTextCase(1);
    // A reference to the live storage, so it shows the text as it is after the change of case.
    const AttributedString &text = *frame->textStorage();
    EXPECT_EQ(text.string(), original.string().toUpper());
    // Each run keeps its attributes, even where the length changed.
    const auto runs = text.runs();
    ASSERT_EQ(runs.size(), 3);
    EXPECT_EQ(runs[1].attributes, original.runs()[1].attributes);
    // The upper case of ß is SS. "Beta Straße" with its newline has 12 characters and becomes 13,
    // so attributes can't be put back by the old offsets: the last run would start one character
    // early.
    EXPECT_EQ(runs[1].length, original.runs()[1].length + 1);

    // Sets the spacing of all three paragraphs to 9, where they had 0, 1 and 2. Each must keep its
    // own font and its own alignment.
    frame->setParagraphAttribute(0, 9);
    for (int i = 0; i < 3; ++i) {
        const TextAttributes a = frame->textStorage()->runs()[i].attributes;
        EXPECT_EQ(a.paragraphStyle->lineSpacing, 9) << i;
        EXPECT_EQ(a.font, original.runs()[i].attributes.font) << i;
        EXPECT_EQ(a.paragraphStyle->alignment, original.runs()[i].attributes.paragraphStyle->alignment) << i;
    }
}

TEST(TextAttributes, ReadersAndEmptyTexts)
{
    auto frame = makeFrame(BaseFrame::Text);
    // An empty text has no run to read from, so the getters answer with defaults: empty
    // attributes, no colour and alignment 0.
    EXPECT_EQ(frame->textAttributes(), TextAttributes());
    EXPECT_FALSE(frame->textColor().has_value());
    EXPECT_EQ(frame->frameTextAlign(), 0);
    // Clears the flag first, to show that setting no colour is ignored and doesn't mark the frame
    // as changed.
    frame->setFrameChanged(false);
    frame->setTextColor(std::nullopt);
    EXPECT_FALSE(frame->isChanged());
    // On an empty text a style change goes to the typing attributes.
    frame->setTextStyle(2, true);
    EXPECT_TRUE(frame->getTextView()->typingAttributes().font->isBold());
    EXPECT_FALSE(frame->textUpdate());

    frame->getTextView()->textStorage()->setAttributedString(threeRuns());
    // With mixed runs the answers are those of the first one: size 10, baseline 0, alignment 0 and
    // black. The middle run would give size 11 and alignment 1.
    EXPECT_EQ(frame->textSize().pointSize(), 10);
    EXPECT_EQ(frame->characterAttribute(1), 0);
    EXPECT_EQ(frame->paragraphAttribute(7), 0);
    EXPECT_EQ(frame->frameTextAlign(), 0);
    EXPECT_EQ(frame->textColor()->color(), QColor::fromRgb(0, 0, 0));
    frame->setInsertMargin(4);
    EXPECT_EQ(frame->insertMargin(), 4);
    // A width below 1 is raised to 1, so the view never gets narrower than that here.
    frame->getTextView()->setFrame(QRectF(0, 0, 0.5, 20));
    EXPECT_EQ(frame->getTextView()->frame().width(), 1);
}

// A text colour set from a MyColor reads back as the same MyColor: same
// colour space, same components to the last bit.
TEST(TextAttributes, TextColourKeepsItsColourSpaceAndComponents)
{
    // Covers an RGB colour with alpha, a calibrated one and a grey one. Values such as 0.1 reveal
    // a detour through 16-bit channels: 0.1 × 65535 is 6553.5, and a rounded 6554 would come back
    // as about 0.100008.
    const MyColor colours[] = {MyColor::colorWithDeviceRed(0.2f, 0.4f, 0.6f, 0.5f),
                               MyColor::colorWithCalibratedRed(0.1f, 0.7f, 0.3f, 1),
                               MyColor::colorWithDeviceWhite(0.3f, 0.5f)};
    for (const MyColor &colour : colours) {
        SCOPED_TRACE(colour.colorSpaceName().toStdString());
        auto frame = makeFrame(BaseFrame::Text);
        frame->getTextView()->textStorage()->setAttributedString(threeRuns());
        frame->setTextColor(colour);
        const auto back = frame->textColor();
        ASSERT_TRUE(back);
        // The colour space is compared as well as the components, since equal numbers in another
        // space would be another colour.
        EXPECT_EQ(back->colorSpace(), colour.colorSpace());
        EXPECT_EQ(back->alphaComponent(), colour.alphaComponent());
        EXPECT_TRUE(back->isEqualTo(colour));
    }
}
