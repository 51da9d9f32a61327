/*
 * A press shows the shared picker, loads the button's colour into it and makes the button its
 * target. Each colour the picker then delivers comes back through setColorAction(), which stores
 * it, repaints and posts the notification chosen by the virtual notificationName(). The stored
 * colour is the one painted and the one the next press gives the picker.
 */
#include "ColorPalleteButton.h"

#include "DK_CPController.h"
#include "NotificationCenter.h"
#include "QarUtils.h"

#include <QMouseEvent>
#include <QPainter>

#include <algorithm>

const QString ColorPalleteButton::kTextColorNotification = QStringLiteral("changeTextColorPalleteColorNotification");
const QString ColorPalleteButton::kFillColorNotification = QStringLiteral("changeFillColorPalleteColorNotification");
const QString ColorPalleteButton::kBorderColorNotification =
    QStringLiteral("changeBorderColorPalleteColorNotification");
const QString ColorPalleteButton::kBarcodeColorNotification =
    QStringLiteral("changeBarcodeColorPalleteColorNotification");
const QString ColorPalleteButton::kBarcodeFillColorNotification =
    QStringLiteral("changeBarcodeFillColorPalleteColorNotification");

ColorPalleteButton::ColorPalleteButton(QWidget *parent)
    : BaseColoredTextButton_Orng_Bk(parent)
{
}

void ColorPalleteButton::SetColor(const std::optional<MyColor> &color)
{
    // A colour without components is kept as none, so the drawing and the picker code need only
    // test the optional.
    __color = color && color->hasColor() ? color : std::nullopt;
    update();
}

void ColorPalleteButton::initColorPickerAction()
{
    DK_CPController *picker = DK_CPController::cPickerController();
    if (!picker)
        return;
    picker->setColor(__color ? *__color : MyColor());
    // The picker looks the method up by this text at run time, so renaming setColorAction() or
    // dropping its Q_INVOKABLE would stop the picks without a build error.
    picker->setActionTarget(this, "setColorAction");
}

void ColorPalleteButton::setColorAction(const MyColor &color)
{
    SetColor(color);
    NotificationCenter::defaultCenter().postNotificationName(notificationName(), color, this);
}

void ColorPalleteButton::mousePressEvent(QMouseEvent *event)
{
    colorButtonPress(event);
}

void ColorPalleteButton::colorButtonPress(QMouseEvent *event)
{
    if (!isEnabled())
        return;
    BaseColoredTextButton_Orng_Bk::mousePressEvent(event);
    const QPointF pointer = QarUtils::getScreenMouseLocation();
    // This has to be asked before showColorPicker(), which makes the picker; a picker that already
    // existed stays where the user left it.
    const bool existed = DK_CPController::cPickerController() != nullptr;
    DK_CPController::showColorPicker();
    if (!existed)
        DK_CPController::moveColorPickerWindow(pointer);
    initColorPickerAction();
}

void ColorPalleteButton::paintEvent(QPaintEvent *event)
{
    BaseColoredTextButton_Orng_Bk::paintEvent(event);
    QPainter painter(this);
    drawColorButton(painter);
}

void ColorPalleteButton::drawColorButton(QPainter &painter)
{
    if (!__color || !isEnabled())
        return;
    // A bar across the middle, inset 6 at the sides and 14 at top and
    // bottom; a button too low for that still shows a bar of the usual
    // height.
    constexpr double kInsetX = 6;
    constexpr double kInsetY = 14;
    constexpr double kLeastBar = 8;
    const QRectF bounds(rect());
    // A height of 40 gives min(14, 16) = 14 and a bar of 12; a height of 20 gives 6 and a bar of
    // 8. Under 8 the inset stops at 0 and the bar fills the height.
    const double insetY = std::max(0.0, std::min(kInsetY, (bounds.height() - kLeastBar) / 2));
    painter.fillRect(bounds.adjusted(kInsetX, insetY, -kInsetX, -insetY), __color->color());
}
