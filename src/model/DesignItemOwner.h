#pragma once

#include <QList>
#include <QtGlobal>

#include <memory>

class BaseFrame;
class CanvasView;
class ToolFeedback;
class DesignItem;
class ImageCache;
class ShapeDocument;
class UndoManager;

// What a design item needs of the document content that holds it: the
// undo manager, the image store, refreshes and the design-item list. The
// document content implements it; a design item keeps a plain pointer to it
// (DesignItem::setParent).
class DesignItemOwner {
public:
    virtual ~DesignItemOwner() = default;

    // The document's undo manager; null for a content without a document.
    virtual UndoManager *undoManager() const = 0;
    // The document's image store; null when the content has none.
    virtual ImageCache *getImageCache() const = 0;

    // Refresh requests, dropped while the refresh mode is raised.
    virtual void refreshWorkView() = 0;
    virtual void refreshInfo() = 0;
    // flags: the control-refresh bits (0x10 selected layer, 0x20 layer list, ...).
    virtual void refreshControls(qint32 flags) = 0;
    // Raises (true) or lowers (false) the refresh suppression depth.
    virtual void refreshMode(bool suppress) = 0;

    // Makes the item the selected design item of the content.
    virtual void setSelectedDesignItem(DesignItem *item) = 0;
    // The item's index in the content's design-item list; INT64_MAX when
    // absent.
    virtual qint64 getDesignItemIndexBy(const DesignItem *item) const = 0;
    // The content's design items, in list order.
    virtual QList<std::shared_ptr<DesignItem>> getDesignItems() const = 0;

    // Copies the frame's attributes (what code names) to the frames of every
    // design item that carry its link identifier; nothing by default.
    virtual void replicateLinkedFrameAttributes(BaseFrame *frame, qint64 code)
    {
        Q_UNUSED(frame);
        Q_UNUSED(code);
    }

    // The canvas showing the content's selected design item; null while
    // there is none.
    virtual CanvasView *canvasView() const { return nullptr; }
    // The tool of that canvas, whose gesture feedback is drawn over the
    // design; null while there is none.
    virtual ToolFeedback *toolFeedback() const { return nullptr; }

    // The content as a label shape sees it (the design item a label position
    // prints); null when it offers none.
    virtual ShapeDocument *shapeDocument() { return nullptr; }
};
