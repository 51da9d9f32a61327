#pragma once

#include "KeyedCoding.h"
#include "Properties.h"

#include <QPointF>

#include <memory>

class KeyedArchiver;

// One stored element of a path: its kind (0 move, 1 line, 2 curve, 3 close)
// and three points (move and line: the target in p0; curve: control points
// p0 and p1, end point p2). Points are single precision once stored: they are
// rounded through float when written to a dictionary or an archive.
class PathElement : public Properties, public KeyedCoding {
public:
    enum Kind : quint64 { MoveTo = 0, LineTo = 1, CurveTo = 2, ClosePath = 3 };

    PathElement() = default;
    PathElement(quint64 element, const QPointF &p0, const QPointF &p1 = {}, const QPointF &p2 = {});

    quint64 element() const { return m_element; }
    void setElement(quint64 element) { m_element = element; }
    const QPointF *points() const { return m_points; }
    QPointF point(int index) const;
    void setPoint(int index, const QPointF &point);

    std::shared_ptr<PathElement> copyWithZone() const { return std::make_shared<PathElement>(*this); }
    // Same kind and the same three points.
    bool isEqualTo(const PathElement &other) const;
    bool operator==(const PathElement &other) const { return isEqualTo(other); }

    // Properties.
    PlistDictionary getProperties() const override;
    QString propertiesClassName() const override;
    // Null when the argument is not a dictionary; the filter is not used.
    static std::shared_ptr<PathElement> initWithProperties(const PlistValue &properties,
                                                           PlistDictionary *filter = nullptr);
    // The element a stored dictionary holds, as a value.
    static PathElement fromDictionary(const PlistDictionary &dict);

    // Keyed archives: "EL" as an integer, "X0" … "Y2" as floats.
    QString archiveClassName() const override;
    void encodeWithCoder(KeyedArchiver &coder) const override;

private:
    quint64 m_element = MoveTo;
    QPointF m_points[3];
};
