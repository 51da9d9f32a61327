#pragma once

#include "ImageCodec.h"

#include <QByteArray>
#include <QImage>
#include <QRectF>
#include <QSizeF>

#include <chrono>

class QPainter;

// Draws the first page of PDF data through poppler: into a bitmap at a chosen
// resolution, or straight onto a painter (vector-sharp on printers and PDF
// writers). Drawing a page is given a time budget: a page that takes longer
// (a hostile or absurdly busy file) is abandoned, and the failure logged.
class PdfImageRenderer {
public:
    static constexpr qint64 kDefaultPixelLimit = ImageCodec::kDefaultPixelLimit;
#if defined(__SANITIZE_ADDRESS__)
    // Built with the address sanitizer, drawing runs several times slower:
    // the budgets grow alike, so that ordinary pages are still drawn whole.
    static constexpr int kBudgetScale = 10;
#else
    static constexpr int kBudgetScale = 1;
#endif
    // Far more than any ordinary page takes, even at print resolution.
    static constexpr std::chrono::milliseconds kRenderTimeBudget{5000 * kBudgetScale};
    // What the picture shown on the screen may take, a part of the second
    // in which a document opens, draws and saves; an ordinary page takes a
    // small part of it at screen resolution. Printing keeps the longer budget.
    static constexpr std::chrono::milliseconds kScreenRenderTimeBudget{300 * kBudgetScale};

    // How drawing a page into a bitmap went.
    enum class Outcome {
        Drawn,
        Unreadable, // no PDF, no page, or poppler drew nothing
        Refused,    // the bitmap would be too large (or the resolution is not positive)
        OutOfTime,  // drawing outran the budget
    };
    struct Rendering {
        QImage image; // null unless drawn
        QSizeF page;  // the first page's size in points; empty when unreadable
        Outcome outcome = Outcome::Unreadable;
    };

    // True when the data starts like a PDF file.
    static bool isPdf(const QByteArray &data);

    // The size of the first page in points; empty when the data is no readable PDF.
    static QSizeF pageSize(const QByteArray &pdf);

    // The first page at dpi dots per inch, transparent where the page draws
    // nothing; a null image when the data is unreadable, the bitmap would
    // exceed pixelLimit pixels or drawing it outruns the budget.
    static QImage render(const QByteArray &pdf, double dpi, qint64 pixelLimit = kDefaultPixelLimit,
                         std::chrono::milliseconds budget = kRenderTimeBudget);
    // The same, telling why no image came.
    static Rendering renderPage(const QByteArray &pdf, double dpi, qint64 pixelLimit = kDefaultPixelLimit,
                                std::chrono::milliseconds budget = kRenderTimeBudget);

    // Draws the first page scaled into target (in the painter's y-down
    // coordinates), over what the painter holds. Drawn in vectors when the
    // page's points are the device's pixels, else as a bitmap at the
    // device's resolution (within the pixel limit). False (and nothing drawn) when the
    // data is unreadable or a trial drawing of the page outruns the budget.
    static bool draw(const QByteArray &pdf, QPainter &painter, const QRectF &target,
                     std::chrono::milliseconds budget = kRenderTimeBudget);
};
