#include "CipherSettings.h"

QString CipherSettings::defaultPassphrase()
{
    return QStringLiteral("Tsly7Disc4");
}

QString CipherSettings::settingKey()
{
    return QStringLiteral("CatalogCipherPassphrase");
}

QString CipherSettings::passphrase()
{
    return defaultPassphrase();
}
