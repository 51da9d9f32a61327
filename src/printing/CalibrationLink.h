#pragma once

// Joins the print calibration dialog to the Step 3 print options: their
// "Calibrate..." button opens the dialog for the document, and the dialog's
// Print makes the options print the sheet (its outlines when the dialog
// asks for them) with the offsets it found.
class CalibrationLink {
public:
    CalibrationLink() = delete;
    static void install();
    static void uninstall();
};
