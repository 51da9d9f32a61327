/*
 * Passes a whole buffer through OpenSSL's init, update and final steps, in either direction. A
 * failure at one of them ends the call without a result, and the context is freed on each way out.
 */
#include "AesCipher.h"

#include <openssl/evp.h>

#include <limits>
#include <memory>

namespace {
constexpr int kKeyLength = 32;
constexpr int kBlockLength = 16;

struct ContextDeleter {
    void operator()(EVP_CIPHER_CTX *context) const { EVP_CIPHER_CTX_free(context); }
};
} // namespace

std::optional<QByteArray> AesCipher::crypt(const QByteArray &data, const QByteArray &key32, bool encrypt)
{
    // OpenSSL takes lengths as int, so the limit leaves room for the added padding block.
    if (key32.size() != kKeyLength || data.size() > std::numeric_limits<int>::max() - 2 * kBlockLength)
        return std::nullopt;
    std::unique_ptr<EVP_CIPHER_CTX, ContextDeleter> context(EVP_CIPHER_CTX_new());
    if (!context)
        return std::nullopt;
    const unsigned char iv[kBlockLength] = {};
    const auto *key = reinterpret_cast<const unsigned char *>(key32.constData());
    if (EVP_CipherInit_ex(context.get(), EVP_aes_256_cbc(), nullptr, key, iv, encrypt ? 1 : 0) != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 1) != 1)
        return std::nullopt;

    // Padding adds 1 to 16 bytes: 15 bytes become 16, and 16 become 32.
    QByteArray output(data.size() + kBlockLength, Qt::Uninitialized);
    auto *out = reinterpret_cast<unsigned char *>(output.data());
    int written = 0;
    if (EVP_CipherUpdate(context.get(), out, &written, reinterpret_cast<const unsigned char *>(data.constData()),
                         int(data.size()))
        != 1)
        return std::nullopt;
    int finalWritten = 0;
    // When deciphering, this step checks the padding, so a wrong key usually shows up here.
    if (EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1)
        return std::nullopt;
    output.truncate(written + finalWritten);
    // Keeps an empty result distinct from a null array.
    if (output.isNull())
        output = QByteArray("");
    return output;
}
