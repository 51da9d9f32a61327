/*
 * Turns a passphrase into a fixed 32-byte key and passes the buffer through AesCipher with it. The
 * public functions all end in one local crypt, told apart by its encrypt flag; those without a
 * passphrase argument take the current one from CipherSettings first. A passphrase that does not
 * fit ends the call before the cipher is reached.
 */
#include "Encryption.h"

#include "AesCipher.h"
#include "CipherSettings.h"

namespace {
constexpr qsizetype kKeyLength = 32;

// The passphrase as a C string in a zero-filled key buffer; nothing when it
// does not fit.
std::optional<QByteArray> keyFromPassphrase(const QString &passphrase)
{
    QByteArray bytes = passphrase.toUtf8();
    // Only the bytes before the first NUL count.
    const qsizetype end = bytes.indexOf('\0');
    if (end >= 0)
        bytes.truncate(end);
    // The limit is in UTF-8 bytes, not characters: 16 two-byte letters fill the key, 17 are
    // refused.
    if (bytes.size() > kKeyLength)
        return std::nullopt;
    bytes.append(QByteArray(kKeyLength - bytes.size(), '\0'));
    return bytes;
}

std::optional<QByteArray> crypt(const QByteArray &data, const QString &passphrase, bool encrypt)
{
    const auto key = keyFromPassphrase(passphrase);
    if (!key)
        return std::nullopt;
    return AesCipher::crypt(data, *key, encrypt);
}
} // namespace

std::optional<QByteArray> Encryption::AESDecryptWithPassphrase(const QByteArray &data)
{
    return AESDecryptWithPassphrase(data, CipherSettings::passphrase());
}

std::optional<QByteArray> Encryption::AESEncryptWithPassphrase(const QByteArray &data)
{
    return AESEncryptWithPassphrase(data, CipherSettings::passphrase());
}

std::optional<QByteArray> Encryption::AESDecryptWithPassphrase(const QByteArray &data, const QString &passphrase)
{
    return crypt(data, passphrase, false);
}

std::optional<QByteArray> Encryption::AESEncryptWithPassphrase(const QByteArray &data, const QString &passphrase)
{
    return crypt(data, passphrase, true);
}
