#pragma once

#include "KeyedCoding.h"
#include "ParagraphStyle.h"

#include <memory>

class KeyedUnarchiver;

// A paragraph style in keyed archives ("NSParagraphStyle"); values equal to
// the defaults are left out, as the platform does. Tab stops are
// "NSTextTab" objects ("NSLocation", "NSAlignment").
class TextArchivingParagraphStyle : public KeyedCoding {
public:
    explicit TextArchivingParagraphStyle(const ParagraphStyle &style) : m_style(style) {}
    const ParagraphStyle &style() const { return m_style; }

    QString archiveClassName() const override { return QStringLiteral("NSParagraphStyle"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Null when a value is not a finite number of sensible size or a tab stop is not a tab.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    ParagraphStyle m_style;
};

// One tab stop of a paragraph style in keyed archives.
class TextArchivingTab : public KeyedCoding {
public:
    explicit TextArchivingTab(const ParagraphTab &tab) : m_tab(tab) {}
    const ParagraphTab &tab() const { return m_tab; }

    QString archiveClassName() const override { return QStringLiteral("NSTextTab"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    ParagraphTab m_tab;
};
