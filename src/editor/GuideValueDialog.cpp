/*
 * Asks for one number in a modal sheet that is built once and reused. askValue() loads the texts,
 * unit and starting value into the shared dialog and waits in doSheetModal(). The answer travels
 * through m_entered, which only applayParam() sets, so that has to run before doSheetModal()
 * returns ResultOK.
 */
#include "GuideValueDialog.h"

#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString LayoutName = QStringLiteral("GuideValueDialog");
} // namespace

GuideValueDialog::GuideValueDialog()
{
    setObjectName(LayoutName);

    m_prompt = new QLabel(this);
    m_value = new QDoubleSpinBox(this);
    m_value->setObjectName(QStringLiteral("m_value"));
    m_value->setRange(-100000, 100000);
    m_value->setDecimals(3);
    m_value->setMinimumWidth(160);
    m_prompt->setBuddy(m_value);

    auto *box = new QDialogButtonBox(this);
    auto *cancel = box->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    auto *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    cancel->setObjectName(QStringLiteral("cancel"));
    ok->setObjectName(QStringLiteral("ok"));
    // Without auto-default, neither button becomes the dialog's default just by taking the focus.
    cancel->setAutoDefault(false);
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &GuideValueDialog::pressOK);
    connect(cancel, &QPushButton::clicked, this, &GuideValueDialog::pressCancel);

    auto *row = new QHBoxLayout;
    row->addWidget(m_prompt);
    row->addWidget(m_value, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(row);
    layout->addWidget(box);
}

GuideValueDialog *GuideValueDialog::shared()
{
    return sharedDialog<GuideValueDialog>(LayoutName, [] { return new GuideValueDialog; });
}

std::optional<double> GuideValueDialog::askValue(const QString &title, const QString &prompt, double value,
                                                 const QString &unit)
{
    GuideValueDialog *dialog = shared();
    if (!dialog)
        return std::nullopt;
    dialog->setWindowTitle(title);
    dialog->m_prompt->setText(prompt);
    // The suffix is set on every call, since the shared dialog would otherwise keep the unit of
    // the previous one.
    dialog->m_value->setSuffix(unit.isEmpty() ? QString() : QStringLiteral(" ") + unit);
    // The spin box clamps the value to its range and rounds it to three decimals: 1.23456 becomes
    // 1.235.
    dialog->m_value->setValue(value);
    // With the text selected and focused, typing replaces the starting value at once.
    dialog->m_value->selectAll();
    dialog->m_value->setFocus();
    if (dialog->doSheetModal() != ResultOK)
        return std::nullopt;
    return dialog->m_entered;
}

bool GuideValueDialog::applayParam(int result)
{
    if (result == ResultOK) {
        // Takes in text still being edited before the value is read. Any other result leaves
        // m_entered as it was, which askValue() does not read then.
        m_value->interpretText();
        m_entered = m_value->value();
    }
    return true;
}

void GuideValueDialog::applayButtonAttr(QAbstractButton *)
{
    // The buttons keep the platform's look.
}
