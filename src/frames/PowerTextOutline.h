#pragma once

#include "AttributedString.h"
#include "MyBezierPath.h"
#include "TextFont.h"

#include <QPointF>
#include <QRectF>

// The outline of a Power Text: the glyph outlines of its text (the first
// BaseFrame::kMaxPowerTextCharacters characters) in their fonts, stretched
// to a frame and warped by an effect. Made from the text alone, never from
// a frame, so that it can be made on any thread.
class PowerTextOutline {
public:
    // The font a character is drawn in: its own, else the text system's default.
    static TextFont fontAt(const AttributedString &text, int index);
    // The text's outline with the first glyph's baseline at start, y up
    // within each glyph; ascender is the last glyph's font ascender.
    static MyBezierPath::Ptr outline(const AttributedString &text, const QPointF &start, double *ascender = nullptr);
    // The outline stretched to the frame and warped by the effect (0: none),
    // in frame coordinates; null when there is nothing to draw.
    static MyBezierPath::Ptr inFrame(const AttributedString &text, qint64 effect, const QRectF &frame);
};
