#pragma once

#include "AttributedString.h"
#include "GlyphInfo.h"
#include "MyImage.h"

#include <QRectF>

#include <memory>

// What a Power Text frame's offscreen picture is drawn from (its glyph
// style and warp effect, its text with the fonts, the frame's bounds, whether the veil of
// another layer is drawn, and the scale in pixels per point) and the picture
// that came of it. A frame draws its picture again only while all of these
// are still the same and it was not invalidated. A picture being made
// elsewhere is not made yet; until it is, the frame's picture before it
// stands in for it.
class PowerTextPictureKey {
public:
    PowerTextPictureKey(const GlyphInfo &style, const AttributedString &text, const QRectF &frame, bool veiled,
                        double scale)
        : m_style(style.copyWithZone()), m_text(text), m_frame(frame), m_veiled(veiled), m_scale(scale)
    {
    }

    // Whether a picture drawn from these inputs would be this one.
    bool matches(const GlyphInfo &style, const AttributedString &text, const QRectF &frame, bool veiled,
                 double scale) const
    {
        return !m_invalid && m_scale == scale && m_veiled == veiled && m_frame == frame && *m_style == style
               && m_style->powerTextEffect() == style.powerTextEffect() && m_text == text;
    }
    // It matches nothing any more; its picture may still stand in.
    void invalidate() { m_invalid = true; }

    double scale() const { return m_scale; }
    bool isMade() const { return m_made; }
    // The picture; null until made, and when there was nothing to draw.
    const std::shared_ptr<MyImage> &picture() const { return m_picture; }
    void setPicture(const std::shared_ptr<MyImage> &picture)
    {
        m_picture = picture;
        m_made = true;
        m_standIn.reset();
    }
    // What is shown until the picture is made: null, or the picture shown
    // before.
    const std::shared_ptr<MyImage> &standIn() const { return m_standIn; }
    void setStandIn(const std::shared_ptr<MyImage> &picture) { m_standIn = picture; }

private:
    GlyphInfo::Ptr m_style;
    AttributedString m_text;
    QRectF m_frame;
    bool m_veiled = false;
    double m_scale = 1;
    bool m_made = false;
    bool m_invalid = false;
    std::shared_ptr<MyImage> m_picture;
    std::shared_ptr<MyImage> m_standIn;
};
