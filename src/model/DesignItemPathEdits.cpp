#include "DesignItem.h"

bool DesignItem::deleteSelectedCurvePt(qint64, qint64, const MyBezierPath *)
{
    return false;
}
