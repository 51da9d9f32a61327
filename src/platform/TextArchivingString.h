#pragma once

#include "AttributedString.h"
#include "KeyedCoding.h"

#include <memory>

class KeyedUnarchiver;

// An attributed string in keyed archives ("NSMutableAttributedString", read
// also as "NSAttributedString"): "NSString", "NSAttributes" (one attribute
// dictionary for a single run, else an array of them) and "NSAttributeInfo"
// (per run: its length, then the index of its dictionary, as varints; read
// inline or from a data object).
class TextArchivingString : public KeyedCoding {
public:
    explicit TextArchivingString(const AttributedString &text) : m_text(text) {}
    const AttributedString &text() const { return m_text; }

    QString archiveClassName() const override { return QStringLiteral("NSMutableAttributedString"); }
    QStringList archiveClassHierarchy() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Null unless the runs cover the text exactly and every attribute reads.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    AttributedString m_text;
};
