#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

// AES-256 encipherment of byte buffers with a passphrase (the enciphered
// copies of the catalogue resources).
//
// The key is the passphrase's UTF-8 bytes followed by zero bytes up to 32;
// a passphrase longer than 32 bytes is refused. The cipher is AES-256 in
// CBC mode with PKCS#7 padding and an all-zero initialisation vector.
namespace Encryption {
// With the passphrase in effect (CipherSettings::passphrase()).
std::optional<QByteArray> AESDecryptWithPassphrase(const QByteArray &data);
std::optional<QByteArray> AESEncryptWithPassphrase(const QByteArray &data);

// With an explicit passphrase.
std::optional<QByteArray> AESDecryptWithPassphrase(const QByteArray &data, const QString &passphrase);
std::optional<QByteArray> AESEncryptWithPassphrase(const QByteArray &data, const QString &passphrase);
} // namespace Encryption
