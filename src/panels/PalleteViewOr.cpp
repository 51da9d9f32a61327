/*
 * Fills the inherited grid from another swatch file with another kind of cell.
 */
#include "PalleteViewOr.h"

#include "QarUtils.h"
#include "SmallColorBtnOr.h"

PalleteViewOr::PalleteViewOr(const QSize &size, QWidget *parent)
    : PalleteView(size, parent, Deferred{})
{
    // Called at this level so that this class's overrides are used.
    initColors();
}

QString PalleteViewOr::swatchPath()
{
    return QarUtils::getBandleResoursePath(QString(), QStringLiteral("256_Color"), QStringLiteral("aaa"));
}

SmallColorBtn *PalleteViewOr::makeCell(const QPoint &origin)
{
    return new SmallColorBtnOr(origin, this);
}
