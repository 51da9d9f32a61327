#pragma once

#include "AttributedString.h"
#include "TextContainer.h"

#include <QList>
#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <memory>
#include <vector>

class QPainter;
class QTextLayout;

// Lays one text (the text storage) out through an ordered list of text
// containers: paragraph by paragraph, line by line, each line in the
// fragment its container offers, moving on to the next container when one
// is full. Layout is redone lazily when the text or a container changes.
//
// Glyph indexes are character indexes: a glyph range is the range of the
// characters laid out (one per UTF-16 unit), so glyph ranges and the text's
// length compare directly. Coordinates are each container's own, y down.
// A layout manager and its texts belong to the thread that made them.
class LayoutManager {
public:
    struct Range {
        int location = 0;
        int length = 0;
        int end() const { return location + length; }
        bool operator==(const Range &) const = default;
    };
    struct LineFragment {
        QRectF rect;     // the fragment the container gave
        QRectF usedRect; // the part the glyphs use, padding included
        double baseline = 0.0;
        Range range;
    };

    LayoutManager();
    ~LayoutManager();
    LayoutManager(const LayoutManager &) = delete;
    LayoutManager &operator=(const LayoutManager &) = delete;

    std::shared_ptr<AttributedString> textStorage() const { return m_textStorage; }
    void setTextStorage(std::shared_ptr<AttributedString> textStorage);

    const QList<std::shared_ptr<TextContainer>> &textContainers() const { return m_containers; }
    void addTextContainer(std::shared_ptr<TextContainer> container);
    void insertTextContainer(std::shared_ptr<TextContainer> container, int index);
    void removeTextContainerAtIndex(int index);
    int indexOfTextContainer(const TextContainer *container) const;

    void textContainerChangedGeometry(TextContainer *container);
    void invalidateLayout();

    // The glyphs laid out in a container (an empty range at the end of the
    // laid-out text when it holds none).
    Range glyphRangeForTextContainer(const TextContainer *container) const;
    QRectF usedRectForTextContainer(const TextContainer *container) const;
    QList<LineFragment> lineFragmentsForTextContainer(const TextContainer *container) const;
    // How many characters found room; less than the text's length when text
    // is left over after the last container.
    int laidOutLength() const;
    bool hasTextLeftOver() const;

    // The container of a glyph and the fragment of its line; null and an
    // empty rectangle for a glyph that is not laid out.
    TextContainer *textContainerForGlyphAtIndex(int glyphIndex, QRectF *lineFragmentRect = nullptr) const;
    // Where a glyph starts, relative to its line fragment's origin; y is the baseline.
    QPointF locationForGlyphAtIndex(int glyphIndex) const;
    // The box of the laid-out glyphs of a range that lie in a container.
    QRectF boundingRectForGlyphRange(Range range, const TextContainer *container) const;
    // The glyph under or nearest to a point of a container; -1 when the
    // container holds no glyphs.
    int glyphIndexForPoint(const QPointF &point, const TextContainer *container) const;

    // Draws the laid-out glyphs of a range with the container origins at origin.
    void drawGlyphsForGlyphRange(QPainter *painter, Range range, const QPointF &origin) const;
    void drawGlyphsForTextContainer(QPainter *painter, const TextContainer *container, const QPointF &origin) const;
    // Draws one glyph with the start of its baseline at point.
    void drawGlyphAtPoint(QPainter *painter, int glyphIndex, const QPointF &point) const;
    // The outline of one glyph with the start of its baseline at (0, 0).
    QPainterPath glyphOutline(int glyphIndex) const;

private:
    struct Line;
    struct Paragraph;
    struct State;

    void ensureLayout() const;
    void layout() const;
    // Lays out one paragraph, or a piece of a long one: continued pieces
    // start on a new line without the paragraph's first-line indent and space
    // before, and only the last piece takes the separator and the space after.
    bool layoutParagraph(State &state, int start, int length, int separator, bool continued = false,
                         bool last = true) const;
    const Line *lineForGlyph(int glyphIndex) const;
    template <class Visit>
    void visitGlyphRuns(Range range, Visit visit) const;

    std::shared_ptr<AttributedString> m_textStorage;
    QList<std::shared_ptr<TextContainer>> m_containers;

    mutable bool m_valid = false;
    mutable quint64 m_revision = 0;
    mutable std::vector<Paragraph> m_paragraphs;
    mutable std::vector<Line> m_lines;
    mutable int m_laidOutLength = 0;
};
