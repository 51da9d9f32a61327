/*
 * Lends the shared colour picker to one control at a time: pickColor stores the control's callback
 * and colorPicked passes colours to it, so a new request replaces the previous control.
 */
#include "PowerTextPickerLink.h"

#include "DK_CPController.h"
#include "MyColor.h"

#include <QCursor>

void PowerTextPickerLink::pickColor(const QColor &initial, std::function<void(const QColor &)> done)
{
    m_done = std::move(done);
    // First shown at the pointer, later where the user left it.
    const bool first = DK_CPController::cPickerController() == nullptr;
    DK_CPController::showColorPicker();
    DK_CPController *picker = DK_CPController::cPickerController();
    if (!picker)
        return;
    if (first)
        DK_CPController::moveColorPickerWindow(QCursor::pos());
    picker->setColor(MyColor::initWithTColor(initial));
    // The method is named by text, so renaming colorPicked means changing this string too.
    picker->setActionTarget(this, "colorPicked");
}

void PowerTextPickerLink::colorPicked(const QColor &color)
{
    if (m_done)
        m_done(color);
}

void PowerTextPickerLink::install()
{
    PowerTextColorPicking::install(std::make_shared<PowerTextPickerLink>());
}
