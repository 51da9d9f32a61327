#pragma once

#include "Properties.h"

#include <memory>

// One ruler guide of a design item.
class GuideAttr : public Properties {
public:
    using Ptr = std::shared_ptr<GuideAttr>;

    // Kinds of guide: a horizontal guide lies at a y, a vertical one at an x.
    static constexpr qint32 kNone = 0;
    static constexpr qint32 kHorizontal = 1;
    static constexpr qint32 kVertical = 2;
    // The position of a guide not placed yet (2^63).
    static constexpr float kNotPlaced = 9223372036854775808.0f;

    GuideAttr() = default;
    explicit GuideAttr(qint32 type) : m_type(type) {}
    GuideAttr(qint32 type, float pos) : m_pos(pos), m_type(type) {}
    static Ptr createGude(qint32 type, float pos) { return std::make_shared<GuideAttr>(type, pos); }
    void initValues() { *this = GuideAttr(); }

    float pos() const { return m_pos; }
    void setPos(float pos) { m_pos = pos; }
    bool locked() const { return m_locked; }
    void setLocked(bool locked) { m_locked = locked; }
    qint32 type() const { return m_type; }
    void setType(qint32 type) { m_type = type; }

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

    bool operator==(const GuideAttr &other) const
    {
        return m_pos == other.m_pos && m_locked == other.m_locked && m_type == other.m_type;
    }

private:
    float m_pos = kNotPlaced;
    bool m_locked = false;
    qint32 m_type = kNone;
};
