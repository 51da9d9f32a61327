#pragma once

#include "MyColor.h"

#include <QWidget>

#include <optional>

class SmallColorBtn;

// A grid of 15-point colour cells from a swatch file of the resources,
// filled row by row from the top left. This one is the picker's palette
// ("cpallete1.aaaa"): a click on a cell hands its colour to the picker.
class PalleteView : public QWidget {
    Q_OBJECT
public:
    // A palette of that size, filled at once.
    explicit PalleteView(const QSize &size, QWidget *parent = nullptr);

    // Builds the cells from the file (kept from its first reading).
    void initColors();
    QList<SmallColorBtn *> cells() const { return m_cells; }

    // The picker palette's file.
    static QString swatchPath();

protected:
    // For the palettes of other files and cells: the file, and a new cell.
    struct Deferred {};
    PalleteView(const QSize &size, QWidget *parent, Deferred);
    virtual QString pathOfColors() const { return swatchPath(); }
    virtual SmallColorBtn *makeCell(const QPoint &origin);

private:
    QList<SmallColorBtn *> m_cells;
};
