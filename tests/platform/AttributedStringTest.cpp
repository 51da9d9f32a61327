/*
 * Checks a text whose attributes are held as runs, using a sample of nine characters in three
 * colours. Edits are compared through a compact string of run lengths and colours, which shows
 * whether runs still cover the text and whether equal neighbours were joined. Successful edits
 * return true and change the revision, while edits with a bad range return false, log a message
 * and leave the text equal to a fresh sample.
 */
#include "AttributedString.h"

#include "TestSupport.h"

#include <gtest/gtest.h>

namespace {

// Only the colour is set, so two results for the same colour compare equal and their runs can
// merge.
TextAttributes colored(Qt::GlobalColor color)
{
    TextAttributes attributes;
    attributes.foregroundColor = QColor(color);
    return attributes;
}

// "aaabbbccc" in red, green, blue.
AttributedString threeRuns()
{
    // Different colours keep the appended parts as separate runs, starting at 0, 3 and 6.
    AttributedString text(QStringLiteral("aaa"), colored(Qt::red));
    text.append(AttributedString(QStringLiteral("bbb"), colored(Qt::green)));
    text.append(AttributedString(QStringLiteral("ccc"), colored(Qt::blue)));
    return text;
}

// Runs as (length, colour name) pairs, to compare whole texts at a glance.
QString runsOf(const AttributedString &text)
{
    // Runs are listed as stored, without joining them here, so a missed merge shows up as "3
    // #ff0000, 3 #ff0000" instead of "6 #ff0000". A run without a colour prints "-", and "+k"
    // marks one with kern.
    QStringList parts;
    for (const AttributedString::Run &run : text.runs()) {
        QString name = run.attributes.foregroundColor ? run.attributes.foregroundColor->color().name() : QStringLiteral("-");
        if (run.attributes.kern)
            name += QStringLiteral("+k");
        parts << QStringLiteral("%1 %2").arg(run.length).arg(name);
    }
    return parts.join(QStringLiteral(", "));
}

TEST(AttributedStringTest, EditsKeepRunsCoveringTheText)
{
    // The kern case captures this by reference, so it has to outlive the table of cases.
    TextAttributes kern;
    kern.kern = 2;
    struct Case {
        const char *name;
        std::function<bool(AttributedString &)> edit;
        QString text;
        QString runs;
    };
    // In the first case the range 2 to 4 covers "abb". Its first character is red, so "XY" joins
    // the two remaining red letters to make 4, and one green letter is left.
    const Case cases[] = {
        {"plain text takes the first replaced character's attributes",
         [](AttributedString &t) { return t.replaceCharacters(2, 3, QStringLiteral("XY")); }, "aaXYbccc",
         "4 #ff0000, 1 #00ff00, 3 #0000ff"},
        {"an insertion takes the attributes before it",
         [](AttributedString &t) { return t.replaceCharacters(6, 0, QStringLiteral("Z")); }, "aaabbbZccc",
         "3 #ff0000, 4 #00ff00, 3 #0000ff"},
        {"an insertion at the start takes the first character's",
         [](AttributedString &t) { return t.replaceCharacters(0, 0, QStringLiteral("Z")); }, "Zaaabbbccc",
         "4 #ff0000, 3 #00ff00, 3 #0000ff"},
        {"attributed text keeps its own",
         [](AttributedString &t) { return t.replaceCharacters(1, 7, AttributedString(QStringLiteral("--"))); }, "a--c",
         "1 #ff0000, 2 -, 1 #0000ff"},
        {"deleting a whole run joins equal neighbours",
         [](AttributedString &t) {
             // Painting the last run red makes it equal to the first. Once the green run between
             // them is gone they touch, and 3 + 3 become one run of 6.
             t.setAttributes(colored(Qt::red), 6, 3);
             return t.deleteCharacters(3, 3);
         },
         "aaaccc", "6 #ff0000"},
        {"adding over a range splits runs", [&kern](AttributedString &t) { return t.addAttributes(kern, 2, 5); },
         "aaabbbccc", "2 #ff0000, 1 #ff0000+k, 3 #00ff00+k, 1 #0000ff+k, 2 #0000ff"},
        {"removing an attribute", [](AttributedString &t) {
             // Red and green differ only in colour, so without it both become empty and merge.
             return t.removeAttribute(TextAttributes::Key::ForegroundColor, 0, 6);
         }, "aaabbbccc", "6 -, 3 #0000ff"},
        {"setting the same attributes again merges", [](AttributedString &t) {
             return t.setAttributes(colored(Qt::green), 0, 9);
         }, "aaabbbccc", "9 #00ff00"},
        {"a text replaced by itself", [](AttributedString &t) { return t.replaceCharacters(0, 3, t); },
         "aaabbbcccbbbccc", "3 #ff0000, 3 #00ff00, 3 #0000ff, 3 #00ff00, 3 #0000ff"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh sample for each case keeps edits from building up.
        AttributedString text = threeRuns();
        // Only a difference is required, not a particular step or direction.
        const quint64 before = text.revision();
        EXPECT_TRUE(c.edit(text));
        EXPECT_EQ(text.string().toStdString(), c.text.toStdString());
        EXPECT_EQ(runsOf(text).toStdString(), c.runs.toStdString());
        EXPECT_NE(text.revision(), before);
    }
}

TEST(AttributedStringTest, ReadingRunsAndRanges)
{
    const AttributedString text = threeRuns();
    // Starting at -1 makes an output that was never written visible.
    int location = -1;
    int length = -1;
    // Index 4 is the middle of the green run, yet the reported range is the whole run, from 3 with
    // length 3.
    EXPECT_EQ(text.attributesAtIndex(4, &location, &length), colored(Qt::green));
    EXPECT_EQ(location, 3);
    EXPECT_EQ(length, 3);
    // Index 9 is one past the last character: the attributes are empty and the length is 0.
    EXPECT_TRUE(text.attributesAtIndex(9, &location, &length).isEmpty());
    EXPECT_EQ(length, 0);

    // Characters 2 to 6 cut the outer runs down to one character each.
    const AttributedString middle = text.substring(2, 5);
    EXPECT_EQ(middle.string(), QStringLiteral("abbbc"));
    EXPECT_EQ(runsOf(middle), QStringLiteral("1 #ff0000, 3 #00ff00, 1 #0000ff"));

    QList<int> starts;
    // Runs are clipped to the range 4 to 7, but their locations still count from the start of the
    // text: 4 with length 2, then 6 with length 2.
    text.enumerateRuns(4, 4, [&starts](const AttributedString::Run &run) { starts << run.location << run.length; });
    EXPECT_EQ(starts, (QList<int>{4, 2, 6, 2}));

    // Equality looks at text and attributes.
    AttributedString same = threeRuns();
    EXPECT_EQ(same, text);
    // The letters stay the same, so the inequality comes from the attributes alone.
    same.addAttributes(colored(Qt::blue), 0, 1);
    EXPECT_NE(same, text);
    EXPECT_NE(AttributedString(QStringLiteral("aaabbbccd")), AttributedString(QStringLiteral("aaabbbccc")));

    // A plain string into an empty text has no attributes.
    AttributedString empty;
    empty.replaceCharacters(0, 0, QStringLiteral("new"));
    EXPECT_EQ(runsOf(empty), QStringLiteral("3 -"));
}

TEST(AttributedStringTest, RangesOutsideTheTextChangeNothing)
{
    // These cover an end past 9, a negative start, a start past the end with length 0, and a
    // negative length. In the last one, start plus length does not fit in an int, so a bounds
    // check must not rely on that sum.
    const std::function<bool(AttributedString &)> edits[] = {
        [](AttributedString &t) { return t.replaceCharacters(8, 2, QStringLiteral("x")); },
        [](AttributedString &t) { return t.replaceCharacters(-1, 1, QStringLiteral("x")); },
        [](AttributedString &t) { return t.setAttributes(colored(Qt::red), 0, 10); },
        [](AttributedString &t) { return t.addAttributes(colored(Qt::red), 10, 0); },
        [](AttributedString &t) { return t.removeAttribute(TextAttributes::Key::Font, 5, -1); },
        [](AttributedString &t) { return t.deleteCharacters(2147483647, 1); },
    };
    for (const auto &edit : edits) {
        AttributedString text = threeRuns();
        // Capture begins after the sample is built, just before the edit.
        LogCapture log;
        EXPECT_FALSE(edit(text));
        EXPECT_EQ(text, threeRuns());
        EXPECT_FALSE(log.messages().isEmpty());
    }
    LogCapture log;
    // The range 7 to 11 overlaps the last two characters, but the result is empty rather than a
    // clipped "cc".
    EXPECT_TRUE(threeRuns().substring(7, 5).string().isEmpty());
}

} // namespace
