/*
 * Converts a path element to and from two stored forms, a property-list dictionary and a keyed
 * archive, which share the "EL" and "X0" to "Y2" keys. Two registrations at namespace scope tie
 * the class name to a factory for each form. Coordinates pass through float on the way out in
 * both, so an element read back can differ slightly from the double-precision one that was
 * written.
 */
#include "PathElement.h"

#include "AppVersion.h"
#include "KeyedArchiver.h"
#include "KeyedUnarchiver.h"

namespace {
const QString kPathElementClass = QStringLiteral("PathElement");
const QString kPathElementVersionKey = QStringLiteral("00");
const QString kElementKey = QStringLiteral("EL");
const QString kPointKeys[3][2] = {{QStringLiteral("X0"), QStringLiteral("Y0")},
                                  {QStringLiteral("X1"), QStringLiteral("Y1")},
                                  {QStringLiteral("X2"), QStringLiteral("Y2")}};

// Stored coordinates are single precision.
double stored(double value)
{
    return double(float(value));
}

// This runs during static initialisation and uses kPathElementClass, which must stay defined above
// it: within one file such variables are initialised in the order they stand.
const PropertiesRegistration pathElementRegistration(kPathElementClass, [](const PlistValue &properties, PlistDictionary *filter) {
    return std::shared_ptr<Properties>(PathElement::initWithProperties(properties, filter));
});

const KeyedCodingRegistration pathElementCoding(kPathElementClass, [](const KeyedUnarchiver &coder) {
    auto element = std::make_shared<PathElement>();
    element->setElement(quint64(coder.decodeInt(kElementKey)));
    for (int i = 0; i < 3; ++i)
        element->setPoint(i, QPointF(coder.decodeFloat(kPointKeys[i][0]), coder.decodeFloat(kPointKeys[i][1])));
    return std::shared_ptr<const KeyedCoding>(element);
});
} // namespace

PathElement::PathElement(quint64 element, const QPointF &p0, const QPointF &p1, const QPointF &p2)
    : m_element(element), m_points{p0, p1, p2}
{
}

QPointF PathElement::point(int index) const
{
    return index >= 0 && index < 3 ? m_points[index] : QPointF();
}

void PathElement::setPoint(int index, const QPointF &point)
{
    if (index >= 0 && index < 3)
        m_points[index] = point;
}

bool PathElement::isEqualTo(const PathElement &other) const
{
    // QPointF compares with a small tolerance, but here on the unrounded doubles. 0.1 and its
    // float form, about 0.1000000015, count as different, so an element need not equal its own
    // stored copy.
    return m_element == other.m_element && m_points[0] == other.m_points[0] && m_points[1] == other.m_points[1] &&
           m_points[2] == other.m_points[2];
}

PlistDictionary PathElement::getProperties() const
{
    // Paths hold many elements: each entry goes in at the end, in the
    // dictionary's own key order ("00" < "EL" < "X0" … < "Y2"), so no entry
    // searches for its place.
    PlistDictionary dict;
    const auto append = [&dict](const QString &key, const PlistValue &value) {
        dict.insert(dict.cend(), key, value);
    };
    append(kPathElementVersionKey, PlistValue::integer(AppVersion::number()));
    append(kElementKey, PlistValue::integer(qint64(m_element)));
    // The axis is the outer loop because key order is X0, X1, X2, Y0, Y1, Y2. Swapping the loops
    // would give X0, Y0, X1, and the hint to insert at the end would be wrong.
    for (int axis = 0; axis < 2; ++axis) {
        for (int i = 0; i < 3; ++i)
            append(kPointKeys[i][axis], PlistValue::real(stored(axis == 0 ? m_points[i].x() : m_points[i].y())));
    }
    return dict;
}

QString PathElement::propertiesClassName() const
{
    return kPathElementClass;
}

std::shared_ptr<PathElement> PathElement::initWithProperties(const PlistValue &properties, PlistDictionary *)
{
    if (!properties.isDictionary())
        return nullptr;
    return std::make_shared<PathElement>(fromDictionary(properties.toDictionary()));
}

PathElement PathElement::fromDictionary(const PlistDictionary &dict)
{
    // Paths hold many of these small dictionaries: their entries are walked
    // once rather than each key looked up in turn. The keys are "EL" and
    // "X0" to "Y2"; what is not a number keeps its default.
    PathElement element;
    qint64 kind = 0;
    float coordinates[3][2] = {};
    for (auto it = dict.cbegin(); it != dict.cend(); ++it) {
        const QString &key = it.key();
        if (key.size() != 2 || !it->isNumber())
            continue;
        const QChar first = key.at(0);
        // A character below '0' gives a negative index and "X3" gives 3, so both fail the range
        // test further down. The version key "00" matches neither branch and is ignored.
        const int index = key.at(1).unicode() - u'0';
        if (key == kElementKey)
            kind = it->toInteger();
        else if ((first == u'X' || first == u'Y') && index >= 0 && index < 3)
            coordinates[index][first == u'X' ? 0 : 1] = it->toFloat();
    }
    // A negative stored kind wraps to a huge unsigned one, -1 to 2^64 - 1, which
    // PathElementArray::add then skips as unknown.
    element.m_element = quint64(kind);
    for (int i = 0; i < 3; ++i)
        element.m_points[i] = QPointF(coordinates[i][0], coordinates[i][1]);
    return element;
}

QString PathElement::archiveClassName() const
{
    return kPathElementClass;
}

void PathElement::encodeWithCoder(KeyedArchiver &coder) const
{
    coder.encodeInt(kElementKey, qint64(m_element));
    for (int i = 0; i < 3; ++i) {
        coder.encodeFloat(kPointKeys[i][0], float(m_points[i].x()));
        coder.encodeFloat(kPointKeys[i][1], float(m_points[i].y()));
    }
}
