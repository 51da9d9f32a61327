#pragma once

#include "GlyphInfo.h"
#include "MyBezierPath.h"
#include "MyImage.h"

#include <memory>

// The offscreen picture of a Power Text frame: the outline stroked, then
// filled (so that the fill covers the inner half of the stroke) with the
// glyph style, or with the veil of another layer. It is drawn from what it
// is given alone, never from the frame, so that it can be made on any thread.
class PowerTextPicture {
public:
    // How much finer than the frame the picture for printing and for
    // offscreen images is drawn.
    static constexpr double kPrintScale = 4.0;
    // The picture's longest side is kept to this many pixels.
    static constexpr double kMaxSide = 8192.0;

    // The picture of the outline (in frame coordinates) at scale pixels per
    // point, with a margin of the stroke width; an empty picture when the
    // outline covers no area.
    static std::shared_ptr<MyImage> make(const MyBezierPath &outline, const GlyphInfo &style, bool veiled,
                                         double scale);

    // Strokes or fills a path into the current graphics context with the
    // style, its stroke width and dash lengths times zoom.
    static void stroke(const MyBezierPath &path, const GlyphInfo &style, bool veiled, float zoom);
    static void fill(const MyBezierPath &path, const GlyphInfo &style, bool veiled);
};
