#pragma once

#include "PrintingServices.h"

// The document's disc road: the print options of Step 3 lend their
// printer, preview, offsets, calibration flag, busy indicator and
// information line to the direct-to-disc print.
class DiscPrintingRoad : public DiscPrintingInterface {
public:
    void printOnDisc(PrintOptionsInterface &options, DocElement *content, const QString &printerName,
                     QWidget *window, const std::function<void()> &printOnPaper) override;

    // Installs the road for the program's documents.
    static void install();
};
