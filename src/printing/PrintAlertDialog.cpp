/*
 * Shows a notice before printing on a disc and remembers whether to show it again. showDialog
 * fetches the shared dialog, runs it as a sheet and then reads the box, which still holds the
 * user's choice. The box is the inverse of the stored preference: initParam loads it and
 * applayParam saves it.
 */
#include "PrintAlertDialog.h"

#include <QCheckBox>
#include "DocPref.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace PrintAlertDialogLocal {

const QString kLayoutName = QStringLiteral("PrintAlertDialog");

} // namespace PrintAlertDialogLocal

PrintAlertDialog::PrintAlertDialog()
{
    setObjectName(PrintAlertDialogLocal::kLayoutName);
    setWindowTitle(QStringLiteral("Print on Disc"));

    auto *title = new QLabel(QStringLiteral("Printing directly onto the disc"), this);
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
    auto *text = new QLabel(
        QStringLiteral("Place a printable CD or DVD in the printer's disc tray before you print. The design of "
                       "the first label position is printed centred on the disc; move it with the horizontal "
                       "and vertical offsets if it does not sit right.\n\n"
                       "Printing onto discs needs the printer maker's disc-printing library. Where the library "
                       "or the printer cannot print on discs, you are asked whether to print on paper instead."),
        this);
    text->setWordWrap(true);
    text->setMinimumWidth(380);

    btnDontShow = new QCheckBox(this);
    btnDontShow->setObjectName(QStringLiteral("btnDontShow"));
    btnDontShow->setText(QStringLiteral("Do not show this message again"));
    // The box's title in the size of the text above it.
    QFont boxFont = text->font();
    // Marking all font properties as set makes the box take this font whole; otherwise unset ones
    // would be filled in from the box's inherited font.
    boxFont.setResolveMask(QFont::AllPropertiesResolved);
    btnDontShow->setFont(boxFont);

    auto *box = new QDialogButtonBox(this);
    auto *ok = box->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("ok"));
    ok->setAutoDefault(false);
    connect(ok, &QPushButton::clicked, this, &PrintAlertDialog::pressOK);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(title);
    layout->addWidget(text);
    layout->addSpacing(6);
    layout->addWidget(btnDontShow);
    layout->addWidget(box);
}

PrintAlertDialog *PrintAlertDialog::shared()
{
    // The constructor is protected, so the dialog is made by a lambda inside the class, which has
    // access to it.
    return sharedDialog<PrintAlertDialog>(PrintAlertDialogLocal::kLayoutName, [] { return new PrintAlertDialog; });
}

int PrintAlertDialog::showDialog(QWidget *window)
{
    PrintAlertDialog *dialog = shared();
    if (!dialog)
        return 0;
    dialog->runSheet(window);
    return dialog->btnDontShow->isChecked() ? 1 : 0;
}

void PrintAlertDialog::initParam()
{
    // Ticked means "do not show", so a preference of true gives an empty box.
    btnDontShow->setChecked(!DocPref::getDocPref()->showCDDirectPrintAlert());
}

bool PrintAlertDialog::applayParam(int result)
{
    // The choice is saved whatever the result of the dialog.
    Q_UNUSED(result);
    DocPref::getDocPref()->setShowCDDirectPrintAlert(!btnDontShow->isChecked());
    return true;
}
