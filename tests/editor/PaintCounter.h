/*
 * Watches a widget through an event filter and tallies its paint events.
 */
#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

// Counts the paints of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget *widget) { widget->installEventFilter(this); }
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // False passes the event on, so the widget still paints.
        return false;
    }
    int paints = 0;
};
