#include "CipherSettings.h"

#include "UserDefaults.h"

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
    // A missing, empty or non-string setting leaves the built-in passphrase.
    const QString configured = UserDefaults::standardUserDefaults().stringForKey(settingKey());
    return configured.isEmpty() ? defaultPassphrase() : configured;
}
