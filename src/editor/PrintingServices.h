#pragma once

class DocElement;

// What a document asks of the Step 3 views of the printing library. The
// printing library implements them; until a document window holds one, the
// document has none and leaves Step 3 alone.

// The label-sheet page of Step 3.
class CustomPageViewInterface {
public:
    virtual ~CustomPageViewInterface() = default;
    // Gives the page its document content.
    virtual void initDocElement(DocElement *content) = 0;
    // Marks the page for redrawing.
    virtual void redraw() = 0;
};

// The list of design-item thumbnails of Step 3.
class FormatPreviewInterface {
public:
    virtual ~FormatPreviewInterface() = default;
    // The content whose design items are listed (not owned).
    virtual void setDocElement(DocElement *content) = 0;
};
