#pragma once

#include "GradientColor.h"
#include "KeyedCoding.h"

#include <QColor>
#include <QList>

#include <memory>

class KeyedUnarchiver;

// A background style of the Power Text panel's saved styles: on or off, a
// solid colour or a gradient. The panel copies it to and from a frame's own
// fill. Copies are deep; equality compares every field.
class BackInfo : public KeyedCoding {
public:
    using Ptr = std::shared_ptr<BackInfo>;

    BackInfo();
    Ptr copyWithZone() const { return std::make_shared<BackInfo>(*this); }

    qint64 useBack() const { return _useBack; }
    void setUseBack(qint64 useBack) { _useBack = useBack; }
    qint64 backType() const { return _backType; }
    void setBackType(qint64 type) { _backType = type; }
    const QColor &backColor() const { return _backColor; }
    void setBackColor(const QColor &color) { _backColor = color; }
    float backOpacity() const { return _backOpacity; }
    void setBackOpacity(float opacity) { _backOpacity = opacity; }
    // An empty list is a style without gradient.
    const QList<GradientColor> &gradient() const { return _backGradient; }
    void setGradient(const QList<GradientColor> &stops) { _backGradient = stops; }
    float backAngle() const { return _backAngle; }
    void setBackAngle(float angle) { _backAngle = angle; }
    float backCenterX() const { return _backCenterX; }
    void setBackCenterX(float x) { _backCenterX = x; }
    float backCenterY() const { return _backCenterY; }
    void setBackCenterY(float y) { _backCenterY = y; }

    bool isEqual(const BackInfo &other) const { return *this == other; }
    bool operator==(const BackInfo &other) const;
    bool operator!=(const BackInfo &other) const { return !(*this == other); }

    // Keyed archive of every field; missing keys keep their defaults.
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static Ptr initWithCoder(const KeyedUnarchiver &coder);

private:
    qint64 _useBack = 0;
    qint64 _backType = 0;
    QColor _backColor;
    float _backOpacity = 1;
    QList<GradientColor> _backGradient;
    float _backAngle = 0;
    float _backCenterX = 0;
    float _backCenterY = 0;
};
