#pragma once

#include "MyColor.h"
#include "Properties.h"

#include <QPointF>
#include <QRectF>

#include <memory>

class DesignElement;
class QDomElement;

// One fold line of a label shape: either a straight line across the whole
// shape at a position measured from an edge or from the centre (relative,
// variant 0), or a line between two points (variant 1). Positions are in
// the unturned shape's own space.
class FoldLine : public Properties {
public:
    // The class name its property dictionaries are stored under.
    static inline const QString kClassName = QStringLiteral("FoldLine");

    using Ptr = std::shared_ptr<FoldLine>;

    static constexpr qint64 kRelative = 0;
    static constexpr qint64 kTwoPoint = 1;
    // Relative lines: type 1 is vertical (a constant x), type 2 horizontal.
    static constexpr qint64 kVertical = 1;
    static constexpr qint64 kHorizontal = 2;
    // References of a relative position.
    static constexpr qint64 kFromStart = 1;
    static constexpr qint64 kFromCentre = 2;
    static constexpr qint64 kFromEnd = 3;

    FoldLine() = default;
    static Ptr init() { return std::make_shared<FoldLine>(); }
    void initValues() { *this = FoldLine(); }
    Ptr copyWithZone() const { return std::make_shared<FoldLine>(*this); }

    qint64 getVariant() const { return m_variant; }
    bool isResized() const { return m_resized || m_variant == kRelative; }
    qint64 getType() const;
    float getPosition() const { return m_position; }
    void setPosition(float position) { m_position = position; }
    qint64 getTypePosition() const { return m_typePosition < 0 ? -m_typePosition : m_typePosition; }
    bool isDoublePosition() const { return m_typePosition < 0; }
    QPointF getP1() const { return m_p1; }
    QPointF getP2() const { return m_p2; }

    // Building by hand (the catalogue and tests).
    void setRelative(qint64 type, qint64 typePosition, float position, bool resized);
    void setTwoPoint(const QPointF &p1, const QPointF &p2, bool resized);

    // Positions for a shape of that (unturned) size.
    float getOnePosition(float width, float height) const;
    float getSecondPosition(float width, float height) const;
    // The line as a rectangle of zero width or height; the line runs along
    // its diagonal from origin to origin + size.
    QRectF getFoldRect(float width, float height, bool second) const;
    float getFoldPosition(float width, float height) const;
    void setFoldPosition(float width, float height, float position);
    // Keeps an edge-to-edge two-point line spanning a shape whose width (or
    // height) became size.
    void correctFoldSize(float size, bool isHeight);
    // The line for the turned shape.
    void swapFoldLine();

    // Drawing, in page coordinates of the current graphics context: dashed
    // 7/3 at width 0.5, both divided by the zoom.
    void draw(float zoom, const MyColor &color, const DesignElement &parent) const;
    void draw(float zoom, const MyColor &color, float width, float height, bool rotate, const QPointF &offset) const;
    static void drawMargin(const QRectF &rect, float zoom, const MyColor &color, float width, float height,
                           bool rotate, const QPointF &offset);

    // One line from the catalogue XML.
    void fromXMLNode(const QDomElement &element);

    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    static Ptr initWithProperties(const PlistValue &properties, PlistDictionary *filter = nullptr);

    bool operator==(const FoldLine &other) const
    {
        return m_variant == other.m_variant && m_resized == other.m_resized && m_p1 == other.m_p1
               && m_p2 == other.m_p2 && m_type == other.m_type && m_typePosition == other.m_typePosition
               && m_position == other.m_position;
    }

private:
    qint64 m_variant = kRelative;
    bool m_resized = false;
    QPointF m_p1;
    QPointF m_p2;
    qint64 m_type = 0;
    qint64 m_typePosition = 0;
    float m_position = 0;
};
