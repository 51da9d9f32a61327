#pragma once

#include "KeyedCoding.h"

#include <memory>

class KeyedUnarchiver;

// The colour space of a colour given by components in keyed archives
// ("NSColorSpace": a colour model under "NSModel", or an ICC profile under
// "NSICC" whose header names the model). Only the model is kept: it says how
// to read the components.
class TextArchivingColorSpace : public KeyedCoding {
public:
    enum class Model { Unknown, Gray, Rgb, Cmyk };

    explicit TextArchivingColorSpace(Model model) : m_model(model) {}
    Model model() const { return m_model; }

    QString archiveClassName() const override { return QStringLiteral("NSColorSpace"); }
    void encodeWithCoder(KeyedArchiver &coder) const override;
    // Never refuses: a space whose model is not told is Unknown.
    static std::shared_ptr<const KeyedCoding> decode(const KeyedUnarchiver &coder);

private:
    Model m_model;
};
