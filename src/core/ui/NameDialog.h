#pragma once

#include "BaseDialog.h"

#include <QPointer>
#include <QString>

class QLineEdit;

// Asks for a name. One dialog serves the whole run, so the field shows the
// last name typed when it opens again. OK with an empty field keeps it open.
class NameDialog : public BaseDialog {
    Q_OBJECT
public:
    // Shows the dialog as a sheet and waits; the name on OK, an empty string
    // on Cancel or when the dialog cannot be made.
    static QString showDialog();
    // The same, returning at once; done gets the name (empty on Cancel).
    static void showDialog(std::function<void(const QString &name)> done);

    // The one dialog of the run, made on first use; null when it cannot be.
    static NameDialog *shared();

    QLineEdit *field() const { return m_value; }
    const QString &name() const { return m_name; }

protected:
    NameDialog();

    bool applayParam(int result) override;
    void applayButtonAttr(QAbstractButton *button) override;

private:
    QLineEdit *m_value = nullptr;
    QString m_name;
};
