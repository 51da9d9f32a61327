#pragma once

#include <QList>
#include <QPainter>
#include <QString>

#include <functional>

// Our background images: whole-label backgrounds and the dark and light
// layers laid over them, drawn on a square canvas.
struct Background {
    QString category;    // "Background_Background", "Background_Dark Layer", "Background_Light Layer"
    QString subCategory; // one of the "BundleCategories"
    QString title;
    std::function<void(QPainter &)> draw;
};

namespace BackgroundCatalogue {
constexpr double kSide = 400;
QList<Background> all();
} // namespace BackgroundCatalogue
