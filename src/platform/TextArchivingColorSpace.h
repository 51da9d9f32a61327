#pragma once

#include "KeyedCoding.h"
#include "TextRunColor.h"

#include <memory>

class KeyedUnarchiver;

// The colour space of a colour given by components in keyed archives
// ("NSColorSpace": a colour model under "NSModel", an ICC profile under
// "NSICC" whose header names the model, a number of a known space under
// "NSID"). The fields read are kept, so that the space is written back as it
// was; the model says how to read the components.
class TextArchivingColorSpace : public KeyedCoding {
public:
    using Model = TextRunColor::Model;

    explicit TextArchivingColorSpace(const TextRunColor::SpaceFields &fields) : m_fields(fields) {}
    const TextRunColor::SpaceFields &fields() const { return m_fields; }
    // Unknown when neither the model nor the profile tells it.
    Model model() const;

    QString archiveClassName() const override { return QStringLiteral("NSColorSpace"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Never refuses: a space whose model is not told is Unknown.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    TextRunColor::SpaceFields m_fields;
};
