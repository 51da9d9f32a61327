#pragma once

#include <QList>
#include <QPainter>
#include <QString>

#include <functional>

// Our clip-art: small drawings on a 200 x 200 point canvas, by category.
struct ClipArt {
    QString category;
    QString title;
    std::function<void(QPainter &)> draw;
};

namespace ClipArtCatalogue {
constexpr double kSide = 200;
QList<ClipArt> all();
// One category's share of all().
QList<ClipArt> people();   // Dance, Sports and Kids figures
QList<ClipArt> things();   // Music, Party, Love, Food and Drink, Retro
QList<ClipArt> outdoors(); // Nature, Animals, Travel, Holidays, Abstract
} // namespace ClipArtCatalogue
