#pragma once

#include <QFont>

// The fonts of the track-list panel.
namespace TrackListFonts {
// The system font a size smaller, as outlines show their rows.
QFont smallSystemFont();
// The system font at 11 points (the header's sort buttons).
QFont headerFont();
} // namespace TrackListFonts
