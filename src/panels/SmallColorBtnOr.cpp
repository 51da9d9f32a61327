/*
 * Posts the clicked colour as a notification instead of handing it to the picker.
 */
#include "SmallColorBtnOr.h"

#include "ColorPalleteButton.h"
#include "NotificationCenter.h"

void SmallColorBtnOr::colorClicked(const MyColor &color)
{
    NotificationCenter::defaultCenter().postNotificationName(ColorPalleteButton::kTextColorNotification, color);
}
