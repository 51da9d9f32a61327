#pragma once

#include "ListButtonState.h"

#include <QList>
#include <QRectF>

#include <limits>
#include <memory>

// The list operations shared by the label-item and design-item lists of a
// document content (items with a list button and a saved array index).
namespace ListOrder {
inline constexpr qint64 kNotFound = std::numeric_limits<qint64>::max();
// How far right of the previous button the next one may start.
inline constexpr double kButtonGap = 10;

template <class T> qint64 indexOf(const QList<std::shared_ptr<T>> &list, const T *item)
{
    if (!item)
        return kNotFound;
    for (qsizetype i = 0; i < list.size(); ++i)
        if (list.at(i).get() == item)
            return i;
    return kNotFound;
}

// Inserts the item where it was before its removal (its saved index), or
// appends it; the saved index is used up.
template <class T> void insertAtSavedIndex(QList<std::shared_ptr<T>> &list, const std::shared_ptr<T> &item)
{
    const qint64 index = item->getArrayIndex();
    item->setArrayIndex(kNotFound);
    if (index >= 0 && index < list.size())
        list.insert(index, item);
    else
        list.append(item);
}

template <class T> QRectF buttonFrame(const T &item)
{
    const ListButtonState *button = item.getBtn();
    return button ? QRectF(button->frameOrigin(), button->frameSize()) : QRectF();
}

// The items in the order of their buttons in a row: the one whose right
// edge is leftmost first, then each next one starting within the gap after
// the previous one's right edge. Items that no button continues (a wider
// gap, overlapping buttons) follow in list order.
template <class T> QList<std::shared_ptr<T>> orderFromButtons(const QList<std::shared_ptr<T>> &list)
{
    QList<std::shared_ptr<T>> ordered;
    if (list.isEmpty())
        return ordered;
    QList<std::shared_ptr<T>> rest = list;
    qsizetype first = 0;
    for (qsizetype i = 1; i < rest.size(); ++i)
        if (float(buttonFrame(*rest.at(i)).right()) < float(buttonFrame(*rest.at(first)).right()))
            first = i;
    float edge = float(buttonFrame(*rest.at(first)).right());
    ordered.append(rest.takeAt(first));
    while (!rest.isEmpty()) {
        qsizetype next = -1;
        for (qsizetype i = 0; i < rest.size() && next < 0; ++i) {
            const QRectF frame = buttonFrame(*rest.at(i));
            if (frame.x() >= edge && frame.x() < edge + kButtonGap)
                next = i;
        }
        if (next < 0) {
            ordered.append(rest);
            break;
        }
        edge = float(buttonFrame(*rest.at(next)).right());
        ordered.append(rest.takeAt(next));
    }
    return ordered;
}
} // namespace ListOrder
