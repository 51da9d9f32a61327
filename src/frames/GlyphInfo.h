#pragma once

#include "GradientColor.h"
#include "KeyedCoding.h"
#include "MyColor.h"
#include "Properties.h"

#include <QList>
#include <QString>

#include <memory>
#include <optional>

class KeyedUnarchiver;

// The look of a Power Text frame's glyphs: the text and its warp effect, the
// fill (solid colour or gradient) and the stroke. A frame owns one; the Power
// Text panel keeps more of them in its saved styles (PowerTextInfo).
//
// Copies are deep. Equality compares the look only: two styles that differ
// in text or warp effect are equal.
class GlyphInfo : public Properties, public KeyedCoding {
public:
    using Ptr = std::shared_ptr<GlyphInfo>;

    // Every field at its default: "Power Text", no effect, filled and stroked
    // in black, the three-stop white-red-black gradient.
    GlyphInfo();
    Ptr copyWithZone() const { return std::make_shared<GlyphInfo>(*this); }

    static QList<GradientColor> defaultGradient();

    // A null text is a style without text.
    const QString &powerText() const { return _powerText; }
    // A text longer than a frame holds is cut (FrameTextBound).
    void setPowerText(const QString &text);
    qint64 powerTextEffect() const { return _powerTextEffect; }
    void setPowerTextEffect(qint64 effect) { _powerTextEffect = effect; }

    qint64 useFill() const { return _useFill; }
    void setUseFill(qint64 useFill) { _useFill = useFill; }
    qint64 fillType() const { return _fillType; }
    void setFillType(qint64 type) { _fillType = type; }
    const std::optional<MyColor> &fillColor() const { return _fillColor; }
    void setFillColor(const std::optional<MyColor> &color) { _fillColor = color; }
    float fillOpacity() const { return _fillOpacity; }
    void setFillOpacity(float opacity) { _fillOpacity = opacity; }
    // An empty list is a style without gradient.
    const QList<GradientColor> &gradient() const { return _fillGradient; }
    void setGradient(const QList<GradientColor> &stops) { _fillGradient = stops; }
    float fillAngle() const { return _fillAngle; }
    void setFillAngle(float angle) { _fillAngle = angle; }
    float fillCenterX() const { return _fillCenterX; }
    void setFillCenterX(float x) { _fillCenterX = x; }
    float fillCenterY() const { return _fillCenterY; }
    void setFillCenterY(float y) { _fillCenterY = y; }

    qint64 useStroke() const { return _useStroke; }
    void setUseStroke(qint64 useStroke) { _useStroke = useStroke; }
    qint64 strokeType() const { return _strokeType; }
    void setStrokeType(qint64 type) { _strokeType = type; }
    const std::optional<MyColor> &strokeColor() const { return _strokeColor; }
    void setStrokeColor(const std::optional<MyColor> &color) { _strokeColor = color; }
    float strokeWidth() const { return _strokeWidth; }
    void setStrokeWidth(float width) { _strokeWidth = width; }
    float strokeOpacity() const { return _strokeOpacity; }
    void setStrokeOpacity(float opacity) { _strokeOpacity = opacity; }

    bool isEqual(const GlyphInfo &other) const { return *this == other; }
    bool operator==(const GlyphInfo &other) const;
    bool operator!=(const GlyphInfo &other) const { return !(*this == other); }

    // Property dictionary: "00", "PT", "PE", the fill keys "UF" "FT" "FC" "FO"
    // "FG" "FA" "FX" "FY" (read and written only while the fill is on) and the
    // stroke keys "UT" "ST" "SC" "SW" "SO" (only while the stroke is on); a
    // key whose value is the default is not written.
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null unless given a dictionary; values of the wrong kind keep their
    // defaults. The filter is not used.
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

    // Keyed archive of every field; keys missing from an archive keep their
    // defaults.
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;
    static Ptr initWithCoder(const KeyedUnarchiver &coder);

private:
    QString _powerText;
    qint64 _powerTextEffect = 0;
    qint64 _useFill = 1;
    qint64 _fillType = 0;
    std::optional<MyColor> _fillColor;
    float _fillOpacity = 1;
    QList<GradientColor> _fillGradient;
    float _fillAngle = 0;
    float _fillCenterX = 0;
    float _fillCenterY = 0;
    qint64 _useStroke = 1;
    qint64 _strokeType = 0;
    std::optional<MyColor> _strokeColor;
    float _strokeWidth = 2;
    float _strokeOpacity = 1;
};
