#pragma once

#include <QColor>

class QPainter;
class QRectF;
class QWidget;

// Colours and finishing touches shared by the right-toolbar controls.
class RightToolbarLook {
public:
    RightToolbarLook() = delete;

    // The selection colour: the background of selected text and rows.
    static QColor selectionColor() { return QColor(129, 102, 205); }
    // The darker end of a selected row's gradient and its outline.
    static QColor selectionDarkColor() { return QColor(92, 62, 169); }
    // The grey of a title in the light appearance that has no colour of its
    // own (calibrated white 0.59).
    static QColor titleGrey() { return QColor::fromRgbF(0.59f, 0.59f, 0.59f); }

    // Selected text shows white on the selection colour.
    static void useSelectedTextColors(QWidget *widget);
    // The veil over a disabled control: white at alpha 0.2.
    static void drawDisabledVeil(QPainter &painter, const QRectF &bounds);
    // The dark appearance's face: white level 0.3 when selected, 0.1 otherwise.
    static void fillDarkFace(QPainter &painter, const QRectF &bounds, bool selected);
    // The light appearance's face of a control that has no image of its own:
    // nothing at rest, the selection colour while selected.
    static void fillLightFace(QPainter &painter, const QRectF &bounds, bool selected);
};
