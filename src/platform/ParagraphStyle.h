#pragma once

#include <QList>
#include <QString>

// One tab stop of a paragraph: its location from the leading margin and its
// alignment (the same numbers as the paragraph alignment).
struct ParagraphTab {
    double location = 0.0;
    int alignment = 0;
    bool operator==(const ParagraphTab &) const = default;
};

// How the lines of one paragraph are placed: alignment, line height, spacing
// and indents, all in points. Zero means "not set" for the line height
// multiple and the minimum and maximum line heights.
class ParagraphStyle {
public:
    // The numbers are those stored in archives.
    enum class Alignment { Left = 0, Right = 1, Center = 2, Justified = 3, Natural = 4 };

    Alignment alignment = Alignment::Natural;
    double lineHeightMultiple = 0.0;
    double minimumLineHeight = 0.0;
    double maximumLineHeight = 0.0;
    double lineSpacing = 0.0;
    double paragraphSpacing = 0.0;
    double paragraphSpacingBefore = 0.0;
    double firstLineHeadIndent = 0.0;
    double headIndent = 0.0;
    // Positive: the line's end measured from the leading margin; zero or
    // negative: measured back from the trailing margin.
    double tailIndent = 0.0;
    // Kept only so that stored tab stops are written back; layout does not use them.
    QList<ParagraphTab> tabStops;

    bool operator==(const ParagraphStyle &) const = default;

    // The alignment of a stored number; unknown numbers give natural.
    static Alignment alignmentFromNumber(qint64 number);
    // The height of a line whose glyphs need naturalHeight, after the
    // multiple and the minimum and maximum (line spacing not included).
    double lineHeight(double naturalHeight) const;
    QString debugString() const;
};
