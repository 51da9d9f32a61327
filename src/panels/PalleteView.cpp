/*
 * Lays the colours of a swatch file out as a grid of cells; file and cell type come from two
 * virtual methods.
 */
#include "PalleteView.h"

#include "ColorSwatchFile.h"
#include "QarUtils.h"
#include "SmallColorBtn.h"

PalleteView::PalleteView(const QSize &size, QWidget *parent)
    : PalleteView(size, parent, Deferred{})
{
    initColors();
}

// Leaves the grid empty, because a virtual call made here would not reach a subclass; that one
// calls initColors itself.
PalleteView::PalleteView(const QSize &size, QWidget *parent, Deferred)
    : QWidget(parent)
{
    setFixedSize(size);
}

QString PalleteView::swatchPath()
{
    return QarUtils::getBandleResoursePath(QString(), QStringLiteral("cpallete1"), QStringLiteral("aaaa"));
}

SmallColorBtn *PalleteView::makeCell(const QPoint &origin)
{
    return new SmallColorBtn(origin, this);
}

void PalleteView::initColors()
{
    qDeleteAll(m_cells);
    m_cells.clear();
    const int side = SmallColorBtn::kSide;
    QPoint origin(0, 0);
    for (const std::optional<MyColor> &color : ColorSwatchFile::cached(pathOfColors())) {
        SmallColorBtn *cell = makeCell(origin);
        cell->setMcolor(color);
        m_cells.append(cell);
        origin.rx() += side;
        // Wraps when the next cell would not fit whole: at width 40 and side 15 the third cell
        // starts a row.
        if (origin.x() + side > width())
            origin = QPoint(0, origin.y() + side);
    }
}
