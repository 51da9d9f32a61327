/*
 * Builds the name prompt and hands its result back either as a return value or through a callback.
 * Both showDialog() forms run the same shared dialog as a sheet; on OK, applayParam() copies the
 * field into m_name, and the caller's result is read from there. m_name outlives a run, so it
 * counts as an answer only together with ResultOK.
 */
#include "NameDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <utility>

namespace {

const QString LayoutName = QStringLiteral("NameDialog");

} // namespace

NameDialog::NameDialog()
{
    setObjectName(LayoutName);
    setWindowTitle(QStringLiteral("Name"));

    auto *label = new QLabel(QStringLiteral("Name:"), this);
    m_value = new QLineEdit(this);
    m_value->setObjectName(QStringLiteral("m_value"));
    m_value->setMinimumWidth(260);
    label->setBuddy(m_value);

    auto *box = new QDialogButtonBox(this);
    auto *cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    auto *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setObjectName(QStringLiteral("ok"));
    // Return belongs to OK, whichever button has the focus.
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &NameDialog::pressOK);
    connect(cancel, &QPushButton::clicked, this, &NameDialog::pressCancel);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_value);
    layout->addWidget(box);
}

NameDialog *NameDialog::shared()
{
    return sharedDialog<NameDialog>(LayoutName, [] { return new NameDialog; });
}

QString NameDialog::showDialog()
{
    NameDialog *dialog = shared();
    if (!dialog)
        return {};
    // The text of the last run is left in the field; only the focus is set again.
    dialog->m_value->setFocus();
    return dialog->doSheetModal() == ResultOK ? dialog->m_name : QString();
}

void NameDialog::showDialog(std::function<void(const QString &name)> done)
{
    NameDialog *dialog = shared();
    if (!dialog) {
        // The callback runs even when there is no dialog, here before showDialog() returns, so a
        // caller gets its answer on this path too.
        done({});
        return;
    }
    dialog->m_value->setFocus();
    // done is moved into the handler because the sheet ends after this function has returned.
    dialog->doSheetModal([dialog, done = std::move(done)](int result) {
        done(result == ResultOK ? dialog->m_name : QString());
    });
}

bool NameDialog::applayParam(int result)
{
    // Cancel passes without reading the field, so m_name is left as it was.
    if (result != ResultOK)
        return true;
    m_name = m_value->text();
    // Only a zero-length text is refused; a single space passes as a name.
    return !m_name.isEmpty();
}

void NameDialog::applayButtonAttr(QAbstractButton *)
{
    // The name dialog's buttons keep the platform's look.
}
