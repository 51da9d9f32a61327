#pragma once

#include <QtGlobal>

class CanvasView;
class TemplatesManagerInterface;
class ToolTipsBox;
class UndoManager;
class workView;

// How a document content reaches its document without knowing it: redraws,
// panel refreshes, the canvas, the undo manager and the asset libraries. The
// document implements it; a content without one (library previews, the
// window-less contents of maintenance work) refreshes nothing and registers
// no undo steps.
class DocElementProtocol {
public:
    // The bits of deRefreshControls and what the document does with each.
    enum RefreshBits : qint32 {
        // Zoom, view state or ruler origin applied: the canvas and its
        // rulers redraw themselves, no control shows them.
        kZoomChanged = 0x1,
        kToolInput = 0x2,
        kRulerOrigin = 0x8,
        // The layer panels and the text drum show the selected layer.
        kLayerSelected = 0x10,
        // The layer list grew, shrank or was reordered: refresh what
        // kLayerSelected refreshes, since those controls list the layers.
        kLayerList = 0x20,
        kDesignItemSelected = 0x40,
        kDesignItemList = 0x80,
        kLabelItemSelected = 0x100,
        // A label item was added, removed or moved (also by undo): the
        // Step 3 page buttons must be rebuilt.
        kLabelItemList = 0x200,
        kControlsInited = 0x280,
        // Both item lists were emptied: rebuild them as for 0x80 and 0x200.
        kControlsCleared = 0xC00,
        // Preview mode and label margins: the canvas redraws itself.
        kViewMode = 0x1000,
        // The content was cleared: rebuild the lists as for 0x80 and 0x200.
        kContentCleared = 0x2000,
        // Library previews: the library views reload on their own notices.
        kTemplatePreviews = 0x4000,
        kImagePreviews = 0x8000,
        kShapePreviews = 0x20000,
        kDrums = 0x40000,
        kFramesHidden = 0x100000,
        // Frames shown again: an open hidden-frame panel lists them no more.
        kFramesShown = 0x200000,
        kTextDrum = 0x400000,
        kDesignDrum = 0x800000,
    };

    virtual ~DocElementProtocol() = default;

    // Refresh the information panels for the current selection.
    virtual void deRefreshInfo() = 0;
    // Redraw the canvas (the document queues it to the main loop).
    virtual void deRefreshView() = 0;
    // Refresh the groups of controls named by the bits.
    virtual void deRefreshControls(qint32 flags) = 0;
    // The canvas; null while there is none.
    virtual workView *deGetView() = 0;
    // The canvas as the design items size, scroll and point at it; null
    // while there is none.
    virtual CanvasView *deGetCanvasView() { return nullptr; }
    virtual UndoManager *deGetUndoMagager() = 0;
    // The value bubble of guide and ruler-origin drags; null shows none.
    virtual ToolTipsBox *deGetToolTipsBox() = 0;
    virtual TemplatesManagerInterface *deGetTemplatesManager() = 0;
    virtual TemplatesManagerInterface *deGetImagesManager() = 0;
    virtual TemplatesManagerInterface *deGetShapesManager() = 0;
};
