#pragma once

#include "PrintingServices.h"

#include <QPointF>
#include <QPointer>
#include <QWidget>

class CustomPageView;
class LabelElement;
class PageFormat;
class QPainter;
class QPainterPath;
class QPrinter;

// The view that paper printing prints: every kept position of the sheet the
// Step 3 page shows, each with its printing design, moved by the print
// offsets, with the print bleeds and, when chosen, crop and trim marks; or,
// for a calibration print, only the outlines with edge lines and rulers on
// the first kept position. One drawing serves the printer, a PDF writer and
// an image. It draws nothing on screen: it stays hidden in the window.
class PrintingView : public QWidget, public PrintingViewInterface {
    Q_OBJECT

public:
    // What one drawing reads: the print settings as stored, taken once.
    struct Settings {
        bool cropMarks = false;
        bool trimMarks = false;
        QPointF offsets;
        float bleeds = 0;
        bool outline = false;
        // Read now from the store and the calibration flag.
        static Settings current();
    };

    explicit PrintingView(CustomPageView *pageView, QWidget *parent = nullptr);

    // The paper of the shown sheet; null without one.
    const PageFormat *getPageFormat() const;
    LabelElement *labelElement() const;

    // PrintingViewInterface
    void update() override;
    bool runPrintOperation(const QString &printerName, const QString &documentName, QWidget *window) override;
    // The same print shown in the print preview first.
    bool runPreview(const QString &printerName, const QString &documentName, QWidget *window);

    // The printer set up for the sheet's paper, in its size and orientation:
    // full page, no margins, the print job named after the document.
    void setUpPrinter(QPrinter &printer, const QString &printerName, const QString &documentName = QString()) const;
    // Draws the page into the printer (one page); false when it cannot.
    bool printTo(QPrinter &printer) const;
    // Draws the page: the painter's coordinates are points from the
    // paper's top left corner.
    void paint(QPainter &painter) const;
    void paint(QPainter &painter, const Settings &settings) const;
    static void paint(QPainter &painter, LabelElement *product, const Settings &settings);

    // The paper marks and rulers, in the painter.
    static void drawCropMarks(QPainter &painter, const QRectF &bounds, const QColor &color);
    static void drawTrimMarks(QPainter &painter, const QPainterPath &outline, const QColor &color);
    static void drawOutlines(QPainter &painter, const QRectF &bounds);
    static void drawCalibrationRulers(QPainter &painter, const QRectF &bounds);

private:
    QPointer<CustomPageView> _pageView;
};
