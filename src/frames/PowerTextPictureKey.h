#pragma once

#include "AttributedString.h"
#include "GlyphInfo.h"
#include "MyImage.h"

#include <QRectF>

#include <memory>

// What a Power Text frame's offscreen picture was drawn from: its glyph
// style, its text with the fonts, the frame's bounds, whether the veil of
// another layer was drawn, and the picture that came of it. A frame draws its
// cached picture again only while all of these are still the same.
class PowerTextPictureKey {
public:
    PowerTextPictureKey() = default;
    PowerTextPictureKey(const GlyphInfo &style, const AttributedString &text, const QRectF &frame, bool veiled,
                        const std::shared_ptr<MyImage> &picture)
        : m_style(style.copyWithZone()), m_text(text), m_frame(frame), m_veiled(veiled), m_picture(picture)
    {
    }

    // Whether a picture drawn from these inputs would be the cached one.
    bool matches(const GlyphInfo &style, const AttributedString &text, const QRectF &frame, bool veiled,
                 const std::shared_ptr<MyImage> &picture) const
    {
        return m_style && m_picture == picture && m_veiled == veiled && m_frame == frame
               && *m_style == style && m_text == text;
    }

private:
    GlyphInfo::Ptr m_style;
    AttributedString m_text;
    QRectF m_frame;
    bool m_veiled = false;
    std::shared_ptr<MyImage> m_picture;
};
