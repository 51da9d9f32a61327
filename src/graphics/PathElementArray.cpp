/*
 * Moves whole paths between BezierPath and their stored element lists. Reading and building both
 * check the count first, then pass the elements one by one through add, which either draws the
 * element, skips it or refuses the entire path, and end in finished, which turns an empty path
 * into no result. Writing goes the other way and looks for an equal earlier element before making
 * a new dictionary; reading in turn decodes such a shared dictionary once.
 */
#include "PathElementArray.h"

#include "Log.h"

#include <QHash>

#include <algorithm>
#include <utility>
#include <vector>

#include <bit>
#include <cmath>

namespace {

bool finitePoint(const QPointF &point)
{
    return std::isfinite(point.x()) && std::isfinite(point.y());
}

// An element as stored: its kind and the bits of its single-precision
// coordinates (so that -0 and 0 stay apart).
struct StoredElement {
    int kind = 0;
    quint32 coordinates[6] = {};
    bool operator==(const StoredElement &other) const
    {
        // Equality and qHash must cover the same fields, the kind and all six bit patterns, or the
        // table in write would miss equal elements. Comparing bits also lets a NaN equal itself.
        return kind == other.kind && std::equal(coordinates, coordinates + 6, other.coordinates);
    }
};

size_t qHash(const StoredElement &element, size_t seed = 0)
{
    return qHashMulti(seed, element.kind, qHashRange(element.coordinates, element.coordinates + 6));
}

} // namespace

bool PathElementArray::tooMany(qsizetype count)
{
    if (count <= kMaxElements)
        return false;
    Log::write(QStringLiteral("Path refused: %1 elements").arg(count));
    return true;
}

bool PathElementArray::add(BezierPath &path, const PathElement &e)
{
    // Tested before the coordinates, so an element of unknown kind is skipped even when its points
    // are not finite.
    if (e.element() > PathElement::ClosePath)
        return true;
    // All three points are checked whatever the kind, so a line with a bad p1 is refused although
    // only p0 is drawn.
    if (!finitePoint(e.point(0)) || !finitePoint(e.point(1)) || !finitePoint(e.point(2))) {
        Log::write(QStringLiteral("Path refused: a coordinate is not a number"));
        return false;
    }
    if (path.isEmpty() && e.element() != PathElement::MoveTo) {
        Log::write(QStringLiteral("Path refused: it does not start with a move"));
        return false;
    }
    switch (e.element()) {
    case PathElement::MoveTo:
        path.moveToPoint(e.point(0));
        break;
    case PathElement::LineTo:
        path.lineToPoint(e.point(0));
        break;
    case PathElement::CurveTo:
        // The stored order is control, control, end, while curveToPoint takes the end point first.
        path.curveToPoint(e.point(2), e.point(0), e.point(1));
        break;
    case PathElement::ClosePath:
        path.closePath();
        break;
    }
    return true;
}

std::optional<BezierPath> PathElementArray::finished(BezierPath &&path)
{
    // A list made up only of skipped elements passes the count check and still ends here without a
    // path.
    if (path.isEmpty())
        return std::nullopt;
    return std::move(path);
}

std::optional<BezierPath> PathElementArray::read(const PlistArray &stored, BezierPath empty)
{
    // Refuse an oversized list before a single element is read from it.
    if (stored.isEmpty() || tooMany(stored.size()))
        return std::nullopt;
    BezierPath path = std::move(empty);
    path.reserve(int(stored.size()));
    // A dictionary that many places of the list share is read once.
    QHash<const void *, PathElement> shared;
    for (const PlistValue &value : stored) {
        if (!value.isDictionary())
            continue;
        const void *storage = value.sharedStorage().first;
        PathElement element;
        // Without a storage address there is nothing to recognise the dictionary by, so it counts
        // as not found and is decoded each time.
        if (const auto found = storage ? shared.constFind(storage) : shared.constEnd(); found != shared.constEnd()) {
            element = *found;
        } else {
            element = PathElement::fromDictionary(value.toDictionary());
            if (storage)
                shared.insert(storage, element);
        }
        if (!add(path, element))
            return std::nullopt;
    }
    return finished(std::move(path));
}

std::optional<BezierPath> PathElementArray::build(const QList<PathElement> &elements, BezierPath empty)
{
    if (elements.isEmpty() || tooMany(elements.size()))
        return std::nullopt;
    BezierPath path = std::move(empty);
    path.reserve(int(elements.size()));
    for (const PathElement &element : elements) {
        if (!add(path, element))
            return std::nullopt;
    }
    return finished(std::move(path));
}

PlistArray PathElementArray::write(const BezierPath &path)
{
    // Most paths hold a handful of elements, whose equals are found by
    // looking through those written before; longer ones use a table.
    constexpr qsizetype kLookedThrough = 16;
    PlistArray result;
    result.reserve(path.elementCount());
    // The distinct elements so far, each with its place in the result.
    std::vector<std::pair<StoredElement, qsizetype>> keys;
    keys.reserve(size_t(std::min<qsizetype>(path.elementCount(), kLookedThrough)));
    QHash<StoredElement, qsizetype> written;
    for (const BezierPath::Element &e : path.elements()) {
        StoredElement key;
        key.kind = int(e.kind);
        for (int i = 0; i < 3; ++i) {
            // Rounding to float comes before the comparison, so elements that differ only beyond
            // single precision, and would be stored alike, share one dictionary.
            key.coordinates[2 * i] = std::bit_cast<quint32>(float(e.points[i].x()));
            key.coordinates[2 * i + 1] = std::bit_cast<quint32>(float(e.points[i].y()));
        }
        qsizetype at = -1;
        if (result.size() < kLookedThrough) {
            const auto found = std::find_if(keys.cbegin(), keys.cend(),
                                            [&key](const auto &known) { return known.first == key; });
            if (found != keys.cend())
                at = found->second;
            else
                keys.emplace_back(key, result.size());
        } else {
            // The table is filled once, when the seventeenth element arrives: keys holds at least
            // one entry by then, so written is never empty again. The places copied over keep
            // matches with the first sixteen elements possible.
            if (written.isEmpty()) {
                for (const auto &known : keys)
                    written.insert(known.first, known.second);
            }
            at = written.value(key, -1);
            if (at < 0)
                written.insert(key, result.size());
        }
        if (at >= 0) {
            // A copy of its own, so that append is not given a reference into the list it may
            // reallocate. For elements A, B, A the third finds place 0 and repeats that value.
            const PlistValue same = result.at(at);
            result.append(same);
        } else {
            const PathElement element(quint64(e.kind), e.points[0], e.points[1], e.points[2]);
            result.append(PlistValue(element.getProperties()));
        }
    }
    return result;
}
