#pragma once

#include "BaseDialog.h"

class QCheckBox;
class QWidget;

// The notice shown when the user first sends a print to the disc tray: what
// printing onto a disc needs, and a box to stop it from showing again. One
// dialog serves the run.
class PrintAlertDialog : public BaseDialog {
    Q_OBJECT
public:
    // Shows the notice as a sheet on the window (the main window when null)
    // and waits; 1 when the box is ticked as it closes, 0 otherwise or when
    // it cannot be shown.
    static int showDialog(QWidget *window = nullptr);
    // The one dialog of the run, made on first use; null when it cannot be.
    static PrintAlertDialog *shared();

    QCheckBox *dontShowBox() const { return btnDontShow; }

protected:
    PrintAlertDialog();

    void initParam() override;
    bool applayParam(int result) override;

private:
    QCheckBox *btnDontShow = nullptr;
};
