/*
 * Carries the paper size and margins of a print job over to a high-resolution printer, in points.
 */
#include "CustomPrintInfo.h"

#include <QMarginsF>
#include <QPageLayout>
#include <QPageSize>

CustomPrintInfo::CustomPrintInfo()
    : QPrinter(QPrinter::HighResolution)
{
}

QSizeF CustomPrintInfo::paperSize() const
{
    return pageLayout().fullRect(QPageLayout::Point).size();
}

void CustomPrintInfo::updateFromPMPageFormat()
{
    const QSizeF paper(m_job.paperWidth, m_job.paperHeight);
    if (paper.width() <= 0 || paper.height() <= 0)
        return;
    // ExactMatch keeps a size close to a standard one from being replaced by it.
    setPageSize(QPageSize(paper, QPageSize::Point, QString(), QPageSize::ExactMatch));
    // Portrait leaves width and height unswapped.
    setPageOrientation(QPageLayout::Portrait);
    setPageMargins(QMarginsF(m_job.marginLeft, m_job.marginTop, m_job.marginRight, m_job.marginBottom),
                   QPageLayout::Point);
}
