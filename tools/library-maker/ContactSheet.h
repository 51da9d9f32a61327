#pragma once

#include <QImage>
#include <QList>
#include <QString>

// A contact sheet: pictures with their captions in a grid, for looking over
// the library at a glance.
namespace ContactSheet {
struct Card {
    QImage picture;
    QString caption;
};
// Written as PNG; cells of the side given, pictures fitted into them.
bool write(const QString &path, const QString &title, const QList<Card> &cards, int cell = 160, int columns = 8);
} // namespace ContactSheet
