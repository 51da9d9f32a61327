#pragma once

#include <QImage>
#include <QPointF>
#include <QString>

class DocElement;

// What the disc road reads from the print options panel that started it,
// and the busy indicator and information line it shows there.
class EpsonPrintingPanel {
public:
    virtual ~EpsonPrintingPanel() = default;

    // The printer chosen in the print options; empty for the system default.
    virtual QString printerName() const = 0;
    // The design of the sheet's first label position drawn at the scale;
    // a null image when there is none.
    virtual QImage createObjectImage(int scale) const = 0;
    // Whether a calibration print draws the label outline.
    virtual bool outline() const = 0;
    // The document content, not owned.
    virtual DocElement *docElement() const = 0;
    // The user's print offsets, in points.
    virtual QPointF offsets() const = 0;

    virtual void showSpinView() = 0;
    virtual void hideSpinView() = 0;
    virtual void setInfo(const QString &text) = 0;
};
