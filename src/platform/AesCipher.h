#pragma once

#include <QByteArray>

#include <optional>

// AES-256 in CBC mode with PKCS#7 padding and an all-zero initialisation
// vector, over OpenSSL.
class AesCipher {
public:
    AesCipher() = delete;

    // Enciphers or deciphers the whole buffer in one pass with a 32-byte key.
    // Nothing when the key has another length or the data is not valid
    // cipher text (length not a multiple of 16, wrong padding).
    static std::optional<QByteArray> crypt(const QByteArray &data, const QByteArray &key32, bool encrypt);
};
