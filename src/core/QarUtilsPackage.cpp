/*
 * Passes the path and key straight on to QarWrapper::readData().
 */
#include "QarUtils.h"

#include "QarWrapper.h"

QByteArray QarUtils::readDataFromWraperByKey(const QString &path, const QString &key)
{
    return QarWrapper::readData(path, key);
}
