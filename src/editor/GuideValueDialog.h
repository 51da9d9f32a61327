#pragma once

#include "BaseDialog.h"

#include <QString>

#include <optional>

class QDoubleSpinBox;
class QLabel;

// Asks for one length for a ruler guide: where to put it ("Move Guide
// to...") or how far to move it ("Move Guide by..."), in the ruler's units.
// One dialog serves the whole run.
class GuideValueDialog : public BaseDialog {
    Q_OBJECT
public:
    // Shows the dialog as a sheet with the title, prompt, starting value and
    // unit name, and waits; the value on OK, nothing on Cancel or when the
    // dialog cannot be made.
    static std::optional<double> askValue(const QString &title, const QString &prompt, double value,
                                          const QString &unit);

    // The one dialog of the run, made on first use; null when it cannot be.
    static GuideValueDialog *shared();

    QDoubleSpinBox *field() const { return m_value; }

protected:
    GuideValueDialog();

    bool applayParam(int result) override;
    void applayButtonAttr(QAbstractButton *button) override;

private:
    QLabel *m_prompt = nullptr;
    QDoubleSpinBox *m_value = nullptr;
    double m_entered = 0;
};
