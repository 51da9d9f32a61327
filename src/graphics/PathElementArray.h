#pragma once

#include "BezierPath.h"
#include "PathElement.h"
#include "PlistValue.h"

#include <QList>

#include <optional>

// A path's stored element list ("PH": one PathElement dictionary per
// element) read straight into a path and written straight from one, without
// an object per element: a long path costs its elements and, on the way to
// and from a file, the dictionaries of its distinct elements.
class PathElementArray {
public:
    // The most elements a stored path may hold. Frames take no longer path
    // (BaseFrame::setFramePath), so whatever a document saves reads back whole.
    static constexpr qsizetype kMaxElements = 100000;

    // The path (built on empty, which carries the stroke settings) that the
    // stored list describes, elements that are not dictionaries skipped; see
    // build for the rest.
    static std::optional<BezierPath> read(const PlistArray &stored, BezierPath empty);
    // The path the elements describe: kinds 0 to 3 in order, other kinds
    // skipped. Nothing, logged, for no element or no sound path: more than
    // kMaxElements elements, a coordinate that is not a finite number, or a
    // first element that is not a move.
    static std::optional<BezierPath> build(const QList<PathElement> &elements, BezierPath empty);

    // The element list of path, each element's dictionary as
    // PathElement::getProperties writes it. Equal elements share one
    // dictionary, which the property-list writer puts out once.
    static PlistArray write(const BezierPath &path);

private:
    static bool tooMany(qsizetype count);
    // Adds one element; false, logged, when it would make the path unsound.
    static bool add(BezierPath &path, const PathElement &element);
    static std::optional<BezierPath> finished(BezierPath &&path);
};
