/*
 * Holds one fold line of a label shape, works out where it lies, draws it, and reads or writes it
 * as catalogue XML and property dictionary. m_variant selects between two forms: two fixed end
 * points, or a direction with a distance from a reference, which becomes coordinates only once a
 * width and height are given. Drawing goes from draw through getFoldRect, which yields the line as
 * a rectangle without thickness, to drawMargin, which turns and shifts it. Code that reads the
 * fields must check m_variant first, because those of the other form may hold leftovers.
 */
#include "FoldLine.h"

#include "AppVersion.h"
#include "CatalogueXml.h"
#include "DesignElement.h"
#include "Measuring.h"
#include "MyBezierPath.h"
#include "QarUtils.h"

#include <QDomElement>

#include <cmath>

namespace {

namespace FoldLineKey {
const QString version = QStringLiteral("00");
const QString variant = QStringLiteral("VR");
const QString x1 = QStringLiteral("X1");
const QString y1 = QStringLiteral("Y1");
const QString x2 = QStringLiteral("X2");
const QString y2 = QStringLiteral("Y2");
const QString type = QStringLiteral("TL");
const QString position = QStringLiteral("PL");
const QString typePosition = QStringLiteral("TP");
const QString resized = QStringLiteral("RZ");
} // namespace FoldLineKey

// Dashes of 7 and gaps of 3 points at zoom 1.
constexpr qint64 kFoldPattern = 7030;
constexpr float kFoldWidth = 0.5f;

const PropertiesRegistration foldLineRegistration(FoldLine::kClassName, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(FoldLine::initWithProperties(properties, filter));
});

// Zeros are left out to keep the dictionary small; initWithProperties starts its coordinates at 0
// to match. The value is narrowed to float first, so what is stored equals what the reader's float
// variables can hold.
void insertFloat(PlistDictionary &dict, const QString &key, double value)
{
    if (value != 0)
        dict.insert(key, PlistValue::real(double(float(value))));
}
} // namespace

// For two points the direction is derived by exact comparison, and a slanted line gives 0. The
// horizontal test comes first, so two coinciding points count as horizontal.
qint64 FoldLine::getType() const
{
    if (m_variant == kRelative)
        return m_type;
    if (m_p1.y() == m_p2.y())
        return kHorizontal;
    if (m_p1.x() == m_p2.x())
        return kVertical;
    return 0;
}

// The end points keep their former values; getFoldRect and getProperties do not look at them while
// the variant is kRelative.
void FoldLine::setRelative(qint64 type, qint64 typePosition, float position, bool resized)
{
    m_variant = kRelative;
    m_type = type;
    m_typePosition = typePosition;
    m_position = position;
    m_resized = resized;
}

void FoldLine::setTwoPoint(const QPointF &p1, const QPointF &p2, bool resized)
{
    m_variant = kTwoPoint;
    m_p1 = p1;
    m_p2 = p2;
    m_resized = resized;
}

// Turns the stored distance into a coordinate, along the width for a vertical line and along the
// height otherwise. For a vertical line with width 200 and distance 30 this is 30 from the start,
// 130 from the centre and 170 from the end.
float FoldLine::getOnePosition(float width, float height) const
{
    const float s = m_type == kVertical ? width : height;
    switch (getTypePosition()) {
    case kFromStart:
        return m_position;
    case kFromCentre:
        return s / 2 + m_position;
    case kFromEnd:
        return s - m_position;
    default:
        return 0;
    }
}

// The mirror image of the first position about the middle, so the two add up to the full size:
// with width 200 and distance 30 from the centre, 130 and 70. A line that is not double gets its
// only position again.
float FoldLine::getSecondPosition(float width, float height) const
{
    if (!isDoublePosition())
        return getOnePosition(width, height);
    const float s = m_type == kVertical ? width : height;
    switch (getTypePosition()) {
    case kFromStart:
        return s - m_position;
    case kFromCentre:
        return s / 2 - m_position;
    case kFromEnd:
        return m_position;
    default:
        return 0;
    }
}

// The rectangle carries the two ends of the line, not an area, and must not be normalized. From
// (100, 50) to (20, 50) the width is -80, and drawMargin adds it to get back to 20. The second
// flag has no effect on a two-point line.
QRectF FoldLine::getFoldRect(float width, float height, bool second) const
{
    if (m_variant != kRelative)
        return QRectF(m_p1.x(), m_p1.y(), m_p2.x() - m_p1.x(), m_p2.y() - m_p1.y());
    const float f = second ? getSecondPosition(width, height) : getOnePosition(width, height);
    if (m_type == kVertical)
        return QRectF(f, 0, 0, height);
    return QRectF(0, f, width, 0);
}

// Gives y for a horizontal and x for a vertical line; a slanted two-point line has no single
// position and gives 0.
float FoldLine::getFoldPosition(float width, float height) const
{
    if (m_variant == kRelative)
        return getOnePosition(width, height);
    if (m_p1.y() == m_p2.y())
        return float(m_p1.y());
    if (m_p1.x() == m_p2.x())
        return float(m_p1.x());
    return 0;
}

// The inverse of getOnePosition: for a vertical line measured from the end, with width 200,
// position 170 stores the distance 30, which reads back as 170. A position before the centre gives
// a negative distance when measured from there.
void FoldLine::setFoldPosition(float width, float height, float position)
{
    if (m_variant != kRelative) {
        // Both tests run, so coinciding points move on both axes, while a slanted line stays where
        // it is.
        if (m_p1.x() == m_p2.x()) {
            m_p1.setX(position);
            m_p2.setX(position);
        }
        if (m_p1.y() == m_p2.y()) {
            m_p1.setY(position);
            m_p2.setY(position);
        }
        return;
    }
    const float s = m_type == kVertical ? width : height;
    switch (getTypePosition()) {
    case kFromCentre:
        m_position = position - s / 2;
        break;
    case kFromEnd:
        m_position = s - position;
        break;
    default:
        m_position = position;
        break;
    }
}

// Adjusts a two-point line to a new label size, one dimension per call. Relative lines need
// nothing, as getFoldRect takes their length from the current size.
void FoldLine::correctFoldSize(float size, bool isHeight)
{
    if (m_variant == kRelative)
        return;
    // Only a line whose first point lies on the zero edge follows the size: (50, 0) to (50, 120)
    // with height 150 ends at (50, 150). One that starts further in keeps its length.
    if (m_p1.x() == m_p2.x() && isHeight && m_p1.y() == 0)
        m_p2.setY(size);
    if (m_p1.y() == m_p2.y() && !isHeight && m_p1.x() == 0)
        m_p2.setX(size);
}

// Exchanges the axes, for a label whose width and height change places. A relative line keeps its
// distance and reference, which from then on are measured along the other side; a second call
// restores the line.
void FoldLine::swapFoldLine()
{
    if (m_variant != kRelative) {
        m_p1 = m_p1.transposed();
        m_p2 = m_p2.transposed();
        return;
    }
    if (m_type == kVertical)
        m_type = kHorizontal;
    else if (m_type == kHorizontal)
        m_type = kVertical;
}

void FoldLine::draw(float zoom, const MyColor &color, const DesignElement &parent) const
{
    draw(zoom, color, parent.getWidth(), parent.getHeight(), parent.getVertical(),
         QPointF(parent.getLeftMargin(), parent.getTopMargin()));
}

// Width and height are those before turning; rotate only affects how the finished ends are placed.
void FoldLine::draw(float zoom, const MyColor &color, float width, float height, bool rotate,
                    const QPointF &offset) const
{
    drawMargin(getFoldRect(width, height, false), zoom, color, width, height, rotate, offset);
    if (isDoublePosition())
        drawMargin(getFoldRect(width, height, true), zoom, color, width, height, rotate, offset);
}

void FoldLine::drawMargin(const QRectF &rect, float zoom, const MyColor &color, float /*width*/, float height,
                          bool rotate, const QPointF &offset)
{
    QPointF from = rect.topLeft();
    QPointF to = rect.topLeft() + QPointF(rect.width(), rect.height());
    // A quarter turn takes (x, y) to (height - y, x). With height 100 the line from (30, 0) to
    // (30, 100) becomes (100, 30) to (0, 30), so a vertical fold comes out horizontal.
    if (rotate) {
        from = QPointF(height - from.y(), from.x());
        to = QPointF(height - to.y(), to.x());
    }
    // Added after the turn, so the offset applies to the turned label and is not rotated itself.
    from += offset;
    to += offset;
    QarUtils::drawPatternLine(from, to, kFoldWidth, color, kFoldPattern, zoom);
}

// Children are applied in document order and later ones overwrite earlier ones. Only the
// coordinate elements set m_variant; the others leave it as it was.
void FoldLine::fromXMLNode(const QDomElement &element)
{
    // The sign of the length is moved into the reference: a CX of -30 is kept as distance 30 with
    // the reference -kFromCentre. It also sets m_resized, so a Resized element takes effect only
    // when it follows.
    const auto relative = [this](qint64 type, qint64 reference, float length) {
        m_type = type;
        m_resized = true;
        if (length < 0) {
            m_position = -length;
            m_typePosition = -reference;
        } else {
            m_position = length;
            m_typePosition = reference;
        }
    };
    for (const QDomElement &child : CatalogueXml::childElements(element)) {
        const QString name = child.tagName();
        const QString text = child.text();
        if (name == QLatin1String("X1") || name == QLatin1String("Y1") || name == QLatin1String("X2")
            || name == QLatin1String("Y2")) {
            const float value = CatalogueXml::length(child);
            // The last character picks the point and the first picks the axis, so Y2 sets the y of
            // m_p2.
            QPointF &point = name.endsWith(QLatin1Char('1')) ? m_p1 : m_p2;
            if (name.startsWith(QLatin1Char('X')))
                point.setX(value);
            else
                point.setY(value);
            m_variant = kTwoPoint;
        } else if (name == QLatin1String("X")) {
            relative(kVertical, kFromStart, CatalogueXml::length(child));
        } else if (name == QLatin1String("Y")) {
            relative(kHorizontal, kFromStart, CatalogueXml::length(child));
        } else if (name == QLatin1String("CX")) {
            relative(kVertical, kFromCentre, CatalogueXml::length(child));
        } else if (name == QLatin1String("CY")) {
            relative(kHorizontal, kFromCentre, CatalogueXml::length(child));
        } else if (name == QLatin1String("RX")) {
            relative(kVertical, kFromEnd, CatalogueXml::length(child));
        } else if (name == QLatin1String("RY")) {
            relative(kHorizontal, kFromEnd, CatalogueXml::length(child));
        } else if (name == QLatin1String("Type")) {
            m_type = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Resized")) {
            m_resized = CatalogueXml::flag(text);
        } else if (name == QLatin1String("TypePosition")) {
            m_typePosition = CatalogueXml::leadingInteger(text);
        } else if (name == QLatin1String("Position")) {
            const QString trimmed = text.trimmed();
            // A bare number is taken unchanged, and toFloat gives 0 for text that is no number.
            // Unlike the short forms, a negative value keeps its sign here.
            m_position = Measuring::isStringHasUnits(trimmed) ? Measuring::S2Points(trimmed) : trimmed.toFloat();
        }
    }
}

// Writes just the fields of the form in use, so leftovers of the other one are dropped by saving
// and loading.
PlistDictionary FoldLine::getProperties() const
{
    PlistDictionary dict;
    dict.insert(FoldLineKey::version, PlistValue::integer(AppVersion::number()));
    if (m_variant != 0)
        dict.insert(FoldLineKey::variant, PlistValue::integer(m_variant));
    if (m_variant != kRelative) {
        insertFloat(dict, FoldLineKey::x1, m_p1.x());
        insertFloat(dict, FoldLineKey::y1, m_p1.y());
        insertFloat(dict, FoldLineKey::x2, m_p2.x());
        insertFloat(dict, FoldLineKey::y2, m_p2.y());
    } else {
        if (m_type != 0)
            dict.insert(FoldLineKey::type, PlistValue::integer(m_type));
        insertFloat(dict, FoldLineKey::position, m_position);
        // Goes through insertFloat and is therefore stored as a real, although the member is an
        // integer.
        insertFloat(dict, FoldLineKey::typePosition, double(m_typePosition));
    }
    if (m_resized)
        dict.insert(FoldLineKey::resized, PlistValue(true));
    return dict;
}

QString FoldLine::propertiesClassName() const
{
    return FoldLine::kClassName;
}

FoldLine::Ptr FoldLine::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    const PlistDictionary &dict = properties.toDictionary();
    auto line = init();
    // Must be read first, as it decides which keys are looked at. A missing key leaves the value
    // that init gave.
    PlistRead::number(dict, FoldLineKey::variant, line->m_variant);
    if (line->m_variant != kRelative) {
        float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
        PlistRead::number(dict, FoldLineKey::x1, x1);
        PlistRead::number(dict, FoldLineKey::y1, y1);
        PlistRead::number(dict, FoldLineKey::x2, x2);
        PlistRead::number(dict, FoldLineKey::y2, y2);
        line->m_p1 = QPointF(x1, y1);
        line->m_p2 = QPointF(x2, y2);
    } else {
        PlistRead::number(dict, FoldLineKey::type, line->m_type);
        PlistRead::number(dict, FoldLineKey::position, line->m_position);
        // Read as float because getProperties writes it that way. NaN fails the range test too, so
        // the cast gets only values that fit, and a negative reference keeps its sign.
        float typePosition = 0;
        // References are small numbers; anything else is not one.
        if (PlistRead::number(dict, FoldLineKey::typePosition, typePosition) && std::fabs(typePosition) < 1e9f)
            line->m_typePosition = qint64(std::trunc(typePosition));
    }
    PlistRead::number(dict, FoldLineKey::resized, line->m_resized);
    return line;
}
