#pragma once

#include <QString>

// The passphrase of the enciphered catalogue resources. The built-in one
// can be overridden by the user-defaults key "CatalogCipherPassphrase";
// catalogues enciphered with one passphrase open only with the same one.
class CipherSettings {
public:
    CipherSettings() = delete;

    // The passphrase in effect.
    static QString passphrase();
    // The built-in passphrase.
    static QString defaultPassphrase();
    // The user-defaults key that overrides it.
    static QString settingKey();
};
