#pragma once

#include "PicSdk.h"

#include <QPrinter>
#include <QSizeF>

// The print information of a disc print: a printer with its own print job
// record, which the printer maker's library fills with the paper, the
// printable area, the margins and the printer of the selected preset.
class CustomPrintInfo : public QPrinter {
public:
    CustomPrintInfo();

    // The paper size in points, as the printer has it.
    QSizeF paperSize() const;

    PIC_PRINTJOB &printJob() { return m_job; }
    const PIC_PRINTJOB &printJob() const { return m_job; }
    // Takes the paper size and the margins of the print job; a job without
    // a paper size leaves the printer's.
    void updateFromPMPageFormat();

private:
    PIC_PRINTJOB m_job{};
};
