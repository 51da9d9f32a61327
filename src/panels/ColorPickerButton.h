#pragma once

#include "BaseColoredButton.h"

#include <QColor>
#include <QPointer>

class QScreen;

// The picker's screen sampler: a press freezes the screen under the pointer
// and lets the user click the pixel whose colour the picker takes (Escape or
// the right button cancels). Shown only where the desktop lets a program
// read the screen (X11 sessions); Wayland compositors refuse it.
class ColorPickerButton : public BaseColoredButton {
    Q_OBJECT
public:
    explicit ColorPickerButton(QWidget *parent = nullptr);

    // Whether the screen can be read here (tried once per run).
    static bool isScreenCaptureAvailable();
    // The picker takes the colour (as sRGB) and hands it to its target; the
    // wheel and the square redraw. An invalid colour changes nothing.
    void pickColor(const QColor &color);
    // The open sampling overlay, or null.
    QWidget *samplingOverlay() const { return m_overlay; }

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void startSampling();

    QPointer<QWidget> m_overlay;
};

// The colour of the one pixel at (x, y) of the screen, in its own
// coordinates; invalid when the screen cannot be read.
QColor colorAtScreenPoint(QScreen *screen, int x, int y);
