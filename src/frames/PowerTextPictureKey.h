#pragma once

#include "AttributedString.h"
#include "GlyphInfo.h"
#include "MyImage.h"

#include <QRectF>

#include <memory>

// What a Power Text frame's offscreen picture is drawn from (its glyph
// style, its text with the fonts, the frame's bounds, whether the veil of
// another layer is drawn, and the scale in pixels per point) and the picture
// that came of it. A frame draws its picture again only while all of these
// are still the same. A picture being made elsewhere is not made yet; until
// it is, the picture of the same look at another scale may stand in for it.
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
        return m_scale == scale && m_veiled == veiled && m_frame == frame && *m_style == style && m_text == text;
    }
    // Whether the other picture shows the same, whatever its scale.
    bool showsSameAs(const PowerTextPictureKey &other) const
    {
        return m_veiled == other.m_veiled && m_frame == other.m_frame && *m_style == *other.m_style
               && m_text == other.m_text;
    }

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
    // What is shown until the picture is made: null, or the picture of the
    // same look at another scale.
    const std::shared_ptr<MyImage> &standIn() const { return m_standIn; }
    void setStandIn(const std::shared_ptr<MyImage> &picture) { m_standIn = picture; }

private:
    GlyphInfo::Ptr m_style;
    AttributedString m_text;
    QRectF m_frame;
    bool m_veiled = false;
    double m_scale = 1;
    bool m_made = false;
    std::shared_ptr<MyImage> m_picture;
    std::shared_ptr<MyImage> m_standIn;
};
