/*
 * Draws a label sheet in points and sends that one drawing to a printer or into a print preview.
 * Both routes prepare a QPrinter with setUpPrinter and end in printTo, which scales the painter
 * from printer dots to points. The paint overloads then add what the caller left out, first the
 * stored settings and then the shown sheet, down to the static one that walks the design elements.
 * The settings are read once per drawing, so one page cannot mix old and new values.
 */
#include "PrintingView.h"

#include "CustomPageView.h"
#include "DesignElement.h"
#include "GraphicsContext.h"
#include "GraphicsContextScope.h"
#include "LabelElement.h"
#include "MyBezierPath.h"
#include "PageFormat.h"
#include "PrintAnimationView.h"
#include "PrintingDialogs.h"
#include "UserDefaults.h"

#include <QPainter>
#include <QPainterPath>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>

#include <algorithm>
#include <cmath>

namespace PrintingViewDetail {
// A stored length within its range; anything else (not a number) is 0.
float storedLength(const UserDefaults &defaults, const QString &key, double lowest, double highest)
{
    // std::clamp would hand a NaN straight back, as comparisons with it are false, so finiteness
    // is tested first. An infinite value also becomes 0, not the nearer end; a stored 100 in the
    // range -72 to 72 becomes 72.
    const double value = defaults.doubleForKey(key);
    return std::isfinite(value) ? float(std::clamp(value, lowest, highest)) : 0.0f;
}

QPainterPath outlineOf(const DesignElement &position)
{
    // The shared pointer stays in a local so that the path inside it lives until it has been
    // converted.
    const std::shared_ptr<MyBezierPath> path = position.getBezierPathWithBleeds(0);
    if (!path || !path->path())
        return {};
    return path->path()->toPainterPath();
}
} // namespace PrintingViewDetail

PrintingView::Settings PrintingView::Settings::current()
{
    using namespace PrintingViewDetail;
    const UserDefaults &defaults = UserDefaults::standardUserDefaults();
    Settings settings;
    settings.cropMarks = defaults.boolForKey(PrintAnimationView::kCropMarksKey);
    settings.trimMarks = defaults.boolForKey(PrintAnimationView::kTrimMarksKey);
    // Offsets may go up to an inch (72 points) either way; bleeds only grow outwards, so their
    // range starts at 0.
    settings.offsets = QPointF(storedLength(defaults, CustomPageView::kOffsetXKey, -72, 72),
                               storedLength(defaults, CustomPageView::kOffsetYKey, -72, 72));
    settings.bleeds = storedLength(defaults, PrintAnimationView::kBleedsKey, 0, 72);
    settings.outline = PrintAnimationView::calibrationFlag();
    return settings;
}

PrintingView::PrintingView(CustomPageView *pageView, QWidget *parent)
    : QWidget(parent)
    , _pageView(pageView)
{
    setObjectName(QStringLiteral("_printingView"));
    // Hidden explicitly, because a child widget would otherwise appear together with its parent.
    hide();
}

LabelElement *PrintingView::labelElement() const
{
    // The QPointer turns null when the page view is destroyed, so callers must expect a null sheet
    // and a null paper.
    return _pageView ? _pageView->labelElement() : nullptr;
}

const PageFormat *PrintingView::getPageFormat() const
{
    return _pageView ? _pageView->getPageFormat() : nullptr;
}

// Fits the widget to the paper, one pixel per point, and keeps the old size without a paper. It
// hides QWidget::update(), so calling it on this class schedules no repaint by itself.
void PrintingView::update()
{
    if (const PageFormat *paper = getPageFormat())
        resize(paper->getFrame().size().toSize());
}

void PrintingView::setUpPrinter(QPrinter &printer, const QString &printerName, const QString &documentName) const
{
    if (!printerName.isEmpty())
        printer.setPrinterName(printerName);
    printer.setResolution(GraphicsContext::kPrintResolution);
    // The job's name, which the print dialog also proposes for a file.
    printer.setDocName(documentName.isEmpty() ? QStringLiteral("Tessaly Labels Pro") : documentName);
    // Full page puts the painter's origin at the paper's corner instead of the printable area's,
    // which the point coordinates of paint rely on.
    printer.setFullPage(true);
    if (const PageFormat *paper = getPageFormat()) {
        // A page size is upright: a wider paper is that size turned.
        const QSizeF size = paper->getFrame().size();
        // A paper of 792 by 612 is passed on as 612 by 792 in landscape; a square one counts as
        // portrait.
        const bool wide = size.width() > size.height();
        const QSizeF upright = wide ? size.transposed() : size;
        // ExactMatch keeps a size that is merely close to a standard one from being replaced by
        // it.
        const QPageSize pageSize(upright, QPageSize::Point, paper->getID(), QPageSize::ExactMatch);
        printer.setPageLayout(QPageLayout(pageSize, wide ? QPageLayout::Landscape : QPageLayout::Portrait,
                                          QMarginsF(), QPageLayout::Point));
    }
    printer.setPageMargins(QMarginsF(), QPageLayout::Point);
}

// False means either that the dialog was not accepted or that printing failed; the caller cannot
// tell the two apart.
bool PrintingView::runPrintOperation(const QString &printerName, const QString &documentName, QWidget *window)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, printerName, documentName);
    QPrintDialog dialog(&printer, window);
    dialog.setOptions(QAbstractPrintDialog::PrintToFile | QAbstractPrintDialog::PrintPageRange |
                      QAbstractPrintDialog::PrintShowPageSize | QAbstractPrintDialog::PrintCollateCopies);
    dialog.setMinMax(1, 1);
    dialog.setWindowModality(Qt::WindowModal);
    if (PrintingDialogs::run(dialog) != QDialog::Accepted)
        return false;
    // The page takes the paper the user chose; margins stay 0.
    printer.setFullPage(true);
    // printTo asks the printer for its resolution only now, so the scale fits whatever the dialog
    // left set.
    return printTo(printer);
}

bool PrintingView::runPreview(const QString &printerName, const QString &documentName, QWidget *window)
{
    QPrinter printer(QPrinter::HighResolution);
    setUpPrinter(printer, printerName, documentName);
    QPrintPreviewDialog dialog(&printer, window);
    dialog.setWindowModality(Qt::WindowModal);
    // The preview may ask for the page repeatedly, and each request reads the settings afresh. The
    // result of printTo is dropped here, so the return value tells only how the dialog was closed.
    connect(&dialog, &QPrintPreviewDialog::paintRequested, this, [this](QPrinter *into) { printTo(*into); });
    return PrintingDialogs::run(dialog) == QDialog::Accepted;
}

bool PrintingView::printTo(QPrinter &printer) const
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    // Points on the paper: the printer counts its own dots.
    const qreal scale = printer.resolution() / 72.0;
    // At 600 dots per inch the scale is 8.33, so a length of 72 points covers 600 dots, one inch.
    painter.scale(scale, scale);
    paint(painter);
    // Ended here rather than in the destructor, so that the outcome reaches the caller.
    return painter.end();
}

void PrintingView::paint(QPainter &painter) const
{
    paint(painter, Settings::current());
}

void PrintingView::paint(QPainter &painter, const Settings &settings) const
{
    paint(painter, labelElement(), settings);
}

// Elements that are null or print nothing are passed over without clearing the first flag, so the
// calibration lines and rulers land on the first element that does print.
void PrintingView::paint(QPainter &painter, LabelElement *product, const Settings &settings)
{
    using namespace PrintingViewDetail;
    if (!product)
        return;
    painter.save();
    // Moves designs, marks and rulers alike, so they keep their places relative to each other.
    painter.translate(settings.offsets);
    GraphicsContext context(&painter, true, GraphicsContext::Target::Print);
    // drawForPrint is handed no painter, so the context is put in place before the loop and stays
    // there until all designs are drawn.
    GraphicsContextScope scope(&context);
    bool first = true;
    // The model stays as it is: the outlines are taken without bleeds and
    // the bleeds go to the drawing of the designs alone.
    for (const DesignElement::Ptr &position : product->getDesignElements()) {
        if (!position || position->getPrintingMode() == DesignElement::kPrintsNothing)
            continue;
        const QPainterPath outline = outlineOf(*position);
        const QRectF bounds = outline.boundingRect();
        painter.save();
        if (settings.outline) {
            painter.strokePath(outline, QPen(Qt::black, 0.5));
            if (first)
                drawOutlines(painter, bounds);
        } else {
            // Crop marks go under the design and trim marks over it, so a design with wide bleeds
            // can cover the former but not the latter.
            if (settings.cropMarks)
                drawCropMarks(painter, bounds, Qt::gray);
            // Any painter state the design changes is undone here, so the trim marks still follow
            // the outline in page coordinates.
            painter.save();
            position->drawForPrint(settings.bleeds);
            painter.restore();
            if (settings.trimMarks)
                drawTrimMarks(painter, outline, Qt::blue);
        }
        painter.restore();
        if (settings.outline && first)
            drawCalibrationRulers(painter, bounds);
        first = false;
    }
    painter.restore();
}

void PrintingView::drawCropMarks(QPainter &painter, const QRectF &r, const QColor &color)
{
    const double x = r.x(), y = r.y(), w = r.width(), h = r.height();
    // Two strokes per corner, each 10 points long and starting 5 points outside the bounds. For a
    // corner at x 100, y 50 they run from x 95 to 85 and from y 45 to 35.
    const QLineF strokes[] = {{x - 5, y, x - 15, y},
                              {x, y - 5, x, y - 15},
                              {x + w, y - 5, x + w, y - 15},
                              {x + w + 5, y, x + w + 15, y},
                              {x + w + 5, y + h, x + w + 15, y + h},
                              {x + w, y + h + 5, x + w, y + h + 15},
                              {x, y + h + 5, x, y + h + 15},
                              {x - 5, y + h, x - 15, y + h}};
    painter.save();
    painter.setPen(QPen(color, 0.2));
    painter.drawLines(strokes, 8);
    painter.restore();
}

void PrintingView::drawTrimMarks(QPainter &painter, const QPainterPath &outline, const QColor &color)
{
    painter.save();
    // Flat caps keep the dashes true to length; square caps would add 0.25 points at both ends,
    // making dashes and gaps 2.5 each.
    QPen pen(color, 0.5, Qt::SolidLine, Qt::FlatCap);
    // Dashes of 2 and gaps of 3 points (Qt counts them in pen widths).
    pen.setDashPattern({4, 6});
    painter.setPen(pen);
    // drawPath also fills with the current brush, which would paint over the design.
    painter.setBrush(Qt::NoBrush);
    painter.drawPath(outline);
    painter.restore();
}

// Draws the top and left edges only, both starting from the top left corner.
void PrintingView::drawOutlines(QPainter &painter, const QRectF &r)
{
    painter.save();
    QPen pen(Qt::black, 0.5, Qt::SolidLine, Qt::FlatCap);
    // Dashes of 6 and gaps of 3 points.
    pen.setDashPattern({12, 6});
    painter.setPen(pen);
    painter.drawLine(QPointF(r.x(), r.y()), QPointF(r.x() + r.width(), r.y()));
    painter.drawLine(QPointF(r.x(), r.y()), QPointF(r.x(), r.y() + r.height()));
    painter.restore();
}

void PrintingView::drawCalibrationRulers(QPainter &painter, const QRectF &bounds)
{
    CustomPageView::drawCalibrationRulers(painter, bounds, Qt::black);
}
