#pragma once

#include <QRectF>
#include <QSizeF>

class LayoutManager;

// A region that text is laid out in, answering line by line where a line may
// go. This one is a plain rectangle of its size; containers of other shapes
// (text around obstacles, inside a path, along an oval) override
// lineFragmentRectForProposedRect. Coordinates are the container's own, y
// growing downwards from its top-left corner.
class TextContainer {
public:
    explicit TextContainer(const QSizeF &size = QSizeF());
    virtual ~TextContainer();
    TextContainer(const TextContainer &) = delete;
    TextContainer &operator=(const TextContainer &) = delete;

    QSizeF containerSize() const { return m_size; }
    void setContainerSize(const QSizeF &size);
    // Space kept free at both ends of every line fragment (5 by default).
    double lineFragmentPadding() const { return m_lineFragmentPadding; }
    void setLineFragmentPadding(double padding);

    // The part of the proposed line rectangle that text may use; an empty
    // rectangle when there is no room there. A container may answer lower
    // than proposed (skipping a closed band) and may give the rest of the
    // line to the right of an obstacle as the remaining rectangle, which the
    // layout manager proposes next for the same line.
    virtual QRectF lineFragmentRectForProposedRect(const QRectF &proposed, QRectF *remainingRect) const;
    virtual bool isSimpleRectangularTextContainer() const { return true; }

    // The layout manager this container belongs to (not owned), or null.
    LayoutManager *layoutManager() const { return m_layoutManager; }

protected:
    // Subclasses call this when their answers change (new obstacles, a new
    // region), so the text is laid out again before it is next asked for.
    void geometryChanged();

private:
    friend class LayoutManager;
    QSizeF m_size;
    double m_lineFragmentPadding = 5.0;
    LayoutManager *m_layoutManager = nullptr;
};
