// The document's canvas as its content sizes, scrolls and points at it.
#include "Document.h"

#include "workView.h"

CanvasView *Document::deGetCanvasView()
{
    return _workview ? _workview->canvasView() : nullptr;
}
