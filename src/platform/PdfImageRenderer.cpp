#include "PdfImageRenderer.h"

#include "ImageCodec.h"
#include "Log.h"

#include <QDeadlineTimer>
#include <QPainter>
#include <QVariant>

#include <poppler-qt6.h>

#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// The first page of a readable, unlocked document, or null.
std::unique_ptr<Poppler::Page> firstPage(const std::unique_ptr<Poppler::Document> &document)
{
    if (!document || document->isLocked() || document->numPages() < 1)
        return nullptr;
    return document->page(0);
}

std::unique_ptr<Poppler::Document> load(const QByteArray &pdf)
{
    if (!PdfImageRenderer::isPdf(pdf))
        return nullptr;
    std::unique_ptr<Poppler::Document> document = Poppler::Document::loadFromData(pdf);
    if (document) {
        document->setRenderHint(Poppler::Document::Antialiasing);
        document->setRenderHint(Poppler::Document::TextAntialiasing);
    }
    return document;
}

// Painting on a painter cannot be stopped midway, so a page is first drawn
// into a small bitmap under the budget; one that cannot be drawn in time at
// this resolution is not drawn at all.
constexpr double kTrialDpi = 18;

// A page drawn as a bitmap: at most this sharp (print quality) and this large.
constexpr double kDrawMaxDpi = 600;
constexpr qint64 kDrawPixelLimit = 25'000'000;

// poppler asks this between drawing operations; the payload is the
// deadline in nanoseconds of the steady clock.
bool pastDeadline(const QVariant &deadline)
{
    return QDeadlineTimer::current().deadlineNSecs() >= deadline.toLongLong();
}

} // namespace

bool PdfImageRenderer::isPdf(const QByteArray &data)
{
    return data.left(1024).contains("%PDF-");
}

QSizeF PdfImageRenderer::pageSize(const QByteArray &pdf)
{
    const auto document = load(pdf);
    const auto page = firstPage(document);
    return page ? page->pageSizeF() : QSizeF();
}

QImage PdfImageRenderer::render(const QByteArray &pdf, double dpi, qint64 pixelLimit,
                                std::chrono::milliseconds budget)
{
    return renderPage(pdf, dpi, pixelLimit, budget).image;
}

PdfImageRenderer::Rendering PdfImageRenderer::renderPage(const QByteArray &pdf, double dpi, qint64 pixelLimit,
                                                         std::chrono::milliseconds budget)
{
    Rendering result;
    const auto document = load(pdf);
    const auto page = firstPage(document);
    if (!page)
        return result;
    result.page = page->pageSizeF();
    const QSizeF &points = result.page;
    const double width = std::ceil(points.width() * dpi / 72.0);
    const double height = std::ceil(points.height() * dpi / 72.0);
    if (!(dpi > 0) || !(width >= 1 && height >= 1) || width * height > double(pixelLimit) || width > 65535
        || height > 65535) {
        Log::write(QStringLiteral("PDF page of %1 × %2 points at %3 dpi refused")
                       .arg(points.width())
                       .arg(points.height())
                       .arg(dpi));
        result.outcome = Outcome::Refused;
        return result;
    }
    // No paper: what the page does not draw stays transparent, so clip-art
    // leaves the design behind it visible.
    document->setRenderHint(Poppler::Document::IgnorePaperColor);
    const QDeadlineTimer deadline(budget);
    QImage image = page->renderToImage(dpi, dpi, -1, -1, -1, -1, Poppler::Page::Rotate0, nullptr, nullptr,
                                       pastDeadline, QVariant(deadline.deadlineNSecs()));
    if (deadline.hasExpired()) {
        Log::write(QStringLiteral("PDF page drawing abandoned after %1 ms").arg(budget.count()));
        result.outcome = Outcome::OutOfTime;
        return result;
    }
    if (image.isNull())
        return result;
    ImageCodec::setResolution(image, dpi);
    result.image = image;
    result.outcome = Outcome::Drawn;
    return result;
}

bool PdfImageRenderer::draw(const QByteArray &pdf, QPainter &painter, const QRectF &target,
                            std::chrono::milliseconds budget)
{
    const auto document = load(pdf);
    const auto page = firstPage(document);
    if (!page || target.isEmpty())
        return false;
    const QSizeF points = page->pageSizeF();
    if (points.isEmpty() || render(pdf, kTrialDpi, kDefaultPixelLimit, budget).isNull())
        return false;

    painter.save();
    painter.translate(target.topLeft());
    painter.scale(target.width() / points.width(), target.height() / points.height());
    painter.setClipRect(QRectF(QPointF(0, 0), points), Qt::IntersectClip);
    bool drawn = false;
    // poppler's painter output sets the painter's transformation to its own
    // page transformation: it draws right only when the page's points are
    // the device's pixels. Anywhere else the page is drawn as a bitmap at
    // the device's resolution.
    const QTransform placed = painter.combinedTransform();
    if (placed.isIdentity() && Poppler::Document::availableRenderBackends().contains(Poppler::Document::QPainterBackend)) {
        document->setRenderBackend(Poppler::Document::QPainterBackend);
        drawn = page->renderToPainter(&painter, 72.0, 72.0);
    }
    if (!drawn) {
        // Device pixels per point, from the painter's whole transform, held
        // to a print resolution and to a bitmap of a size a page may take.
        const double scale = std::sqrt(std::abs(placed.determinant()));
        const double largest = 72.0 * std::sqrt(double(kDrawPixelLimit) / (points.width() * points.height()));
        const double dpi = std::clamp(std::min({72.0 * scale, kDrawMaxDpi, largest}), 18.0, kDrawMaxDpi);
        const QImage image = render(pdf, dpi, kDrawPixelLimit, budget);
        if (!image.isNull()) {
            painter.setRenderHint(QPainter::SmoothPixmapTransform);
            painter.drawImage(QRectF(QPointF(0, 0), points), image);
            drawn = true;
        }
    }
    painter.restore();
    return drawn;
}
