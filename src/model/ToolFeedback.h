#pragma once

// What a design item needs of the tool of its document's canvas: the
// feedback of the gesture in progress (rubber band, frame being drawn, path
// being built, guide being dragged), drawn after the design into the
// current graphics context. Contents without a window have no tool.
class ToolFeedback {
public:
    virtual ~ToolFeedback() = default;
    virtual void drawTool() = 0;
};
