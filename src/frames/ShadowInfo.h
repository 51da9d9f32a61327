#pragma once

#include "KeyedCoding.h"

#include <QColor>

#include <memory>

class KeyedUnarchiver;

// A shadow style of the Power Text panel's saved styles: on or off, colour,
// distance and blur in points, direction in degrees. The panel copies it to
// and from a frame's own shadow. Equality compares every field.
class ShadowInfo : public KeyedCoding {
public:
    using Ptr = std::shared_ptr<ShadowInfo>;

    ShadowInfo();
    Ptr copyWithZone() const { return std::make_shared<ShadowInfo>(*this); }

    qint64 useShadow() const { return _useShadow; }
    void setUseShadow(qint64 useShadow) { _useShadow = useShadow; }
    const QColor &shadowColor() const { return _shadowColor; }
    void setShadowColor(const QColor &color) { _shadowColor = color; }
    float shadowDistance() const { return _shadowDistance; }
    void setShadowDistance(float distance) { _shadowDistance = distance; }
    float shadowBlur() const { return _shadowBlur; }
    void setShadowBlur(float blur) { _shadowBlur = blur; }
    float shadowAngle() const { return _shadowAngle; }
    void setShadowAngle(float angle) { _shadowAngle = angle; }

    bool isEqual(const ShadowInfo &other) const { return *this == other; }
    bool operator==(const ShadowInfo &other) const;
    bool operator!=(const ShadowInfo &other) const { return !(*this == other); }

    // Keyed archive of every field; missing keys keep their defaults.
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static Ptr initWithCoder(const KeyedUnarchiver &coder);

private:
    qint64 _useShadow = 0;
    QColor _shadowColor;
    float _shadowDistance = 10;
    float _shadowBlur = 10;
    float _shadowAngle = 180;
};
