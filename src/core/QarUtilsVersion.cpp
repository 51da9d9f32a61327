/*
 * Forwards the version number and short text from AppVersion.
 */
#include "QarUtils.h"

#include "AppVersion.h"

qint64 QarUtils::getAppVersionNum()
{
    return AppVersion::number();
}

QString QarUtils::getAppVersion()
{
    return AppVersion::shortString();
}
