#pragma once

#include "MyBezierPath.h"

// One obstacle that text flows around: a flattened outline in the text
// frame's unrotated space, the side the text takes (0 left of it, 1 right of
// it, 2 both sides, 3 the side with more room) and an extra distance in
// points. The design item makes these; the wrap container of text frames
// reads them.
struct OverlayPath {
    MyBezierPath::Ptr path;
    qint64 runaroundMode = 0;
    float extraSpace = 0;
};
