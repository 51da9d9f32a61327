#pragma once

#include "PowerTextColorPicking.h"

#include <QColor>
#include <QObject>

#include <functional>

// Gives the Power Text panel's colour controls (colour swatches, gradient
// stops) the shared colour picker: the picker shows the control's colour and
// every colour made there goes to the control.
class PowerTextPickerLink : public QObject, public PowerTextColorPicking {
    Q_OBJECT
public:
    void pickColor(const QColor &initial, std::function<void(const QColor &)> done) override;

    // The picker's action.
    Q_INVOKABLE void colorPicked(const QColor &color);

    // Installs one for the run (the program's start).
    static void install();

private:
    std::function<void(const QColor &)> m_done;
};
