#pragma once

#include <QString>

#include <functional>

class BaseFrame;

// The parts of a frame that arrive later: the drawing of Power Text content
// and the program's undo action names. Each entry is
// empty until its owner installs it; a frame whose entry is empty keeps what
// it stored and draws nothing for that content. (Barcode frames call the
// barcodes library directly.)
//
// Install at start-up, on the main thread, before frames are made.
struct FrameContentHooks {
    // Content drawing into the current graphics context, under the frame's
    // transform, at a zoom.
    using DrawContent = std::function<void(BaseFrame &frame, float zoom)>;
    DrawContent drawPowerText;

    // An undo action name by table and key; the key itself without it.
    std::function<QString(const QString &table, const QString &key)> localizedUndoName;

    static FrameContentHooks &shared();
};
