// AES-128-CBC through OpenSSL's EVP interface with its own padding switched off: the
// ISO 10126 padding is applied and checked here.
#include "game/core/save/SaveCipher.h"

#include <openssl/crypto.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <algorithm>
#include <memory>
#include <stdexcept>
#include <string>

namespace game::Utils {

namespace {

// Encrypts and decrypts save bytes for the record storage. The constructor derives the key and
// vector once into material, and both directions then go through Run, which handles whole blocks
// only. Encrypt therefore pads before calling Run, and Decrypt checks the length before it and
// strips the padding after it. A checked OpenSSL call that fails becomes a std::runtime_error
// carrying the library's own reason.
std::runtime_error OpenSslError(const std::string& what) {
    const unsigned long code = ERR_get_error();
    char reason[256] = "unknown error";
    if (code != 0) ERR_error_string_n(code, reason, sizeof(reason));
    // ERR_get_error took only the oldest entry. The rest of the thread's queue is dropped so a
    // later failure does not report a stale reason.
    ERR_clear_error();
    return std::runtime_error(what + ": " + reason);
}

struct CipherContextDeleter {
    void operator()(EVP_CIPHER_CTX* ctx) const { EVP_CIPHER_CTX_free(ctx); }
};

}  // namespace

SaveCipher::SaveCipher(const SaveKeySource& source) : material(GenerateKeyAndInitVectorFromPassword(source)) {}

// OPENSSL_cleanse is used because a plain memset on an object about to die may be optimised away.
SaveCipher::~SaveCipher() { OPENSSL_cleanse(&material, sizeof(material)); }

SaveCipher::KeyAndInitVector SaveCipher::GenerateKeyAndInitVectorFromPassword(const SaveKeySource& source) {
    // (128 + 128) / 8 = 32 bytes: bytes 0 to 15 become the key, 16 to 31 the vector.
    constexpr int DERIVED_BYTES = (KEY_SIZE_BITS + BLOCK_SIZE_BITS) / 8;
    std::array<std::uint8_t, DERIVED_BYTES> derived{};
    const int ok = PKCS5_PBKDF2_HMAC(source.password.data(), static_cast<int>(source.password.size()),
                                     reinterpret_cast<const unsigned char*>(source.salt.data()),
                                     static_cast<int>(source.salt.size()), ITERATIONS, EVP_sha1(), DERIVED_BYTES,
                                     derived.data());
    if (ok != 1) throw OpenSslError("key derivation failed");
    KeyAndInitVector result;
    std::copy(derived.begin(), derived.begin() + result.key.size(), result.key.begin());
    std::copy(derived.begin() + result.key.size(), derived.end(), result.initVector.begin());
    OPENSSL_cleanse(derived.data(), derived.size());
    return result;
}

SaveBytes SaveCipher::Encrypt(std::span<const std::uint8_t> plain) const {
    // 20 bytes give 16 - 4 = 12. 32 bytes give 16 - 0 = 16, a whole extra block, so the last byte
    // is a count even when the data already fills its blocks.
    const std::size_t padCount = BLOCK_BYTES - plain.size() % BLOCK_BYTES;  // 1..16
    SaveBytes padded(plain.begin(), plain.end());
    padded.resize(plain.size() + padCount);
    // Random bytes fill all but the last padding byte; with a count of 1 there are none to fill.
    if (padCount > 1 && RAND_bytes(padded.data() + plain.size(), static_cast<int>(padCount - 1)) != 1) {
        throw OpenSslError("random padding failed");
    }
    padded.back() = static_cast<std::uint8_t>(padCount);
    SaveBytes result = Run(padded, true);
    OPENSSL_cleanse(padded.data(), padded.size());
    return result;
}

SaveBytes SaveCipher::Decrypt(std::span<const std::uint8_t> cipherText) const {
    if (cipherText.empty() || cipherText.size() % BLOCK_BYTES != 0) {
        throw std::runtime_error("length of the data to decrypt is invalid: " + std::to_string(cipherText.size()) +
                                 " bytes is not a whole number of 16-byte blocks");
    }
    SaveBytes plain = Run(cipherText, false);
    // The length check rules out empty input and Run returns as many bytes as it got, so back()
    // has a byte to read.
    const std::size_t padCount = plain.back();
    if (padCount < 1 || padCount > BLOCK_BYTES) {
        throw std::runtime_error("padding is invalid and cannot be removed: last byte is " + std::to_string(padCount));
    }
    plain.resize(plain.size() - padCount);
    return plain;
}

SaveBytes SaveCipher::Run(std::span<const std::uint8_t> input, bool encrypt) const {
    std::unique_ptr<EVP_CIPHER_CTX, CipherContextDeleter> ctx(EVP_CIPHER_CTX_new());
    if (!ctx) throw OpenSslError("cipher context");
    if (EVP_CipherInit_ex(ctx.get(), EVP_aes_128_cbc(), nullptr, material.key.data(), material.initVector.data(),
                          encrypt ? 1 : 0) != 1) {
        throw OpenSslError("cipher init");
    }
    // With OpenSSL's default padding left on, encryption would add a second padding block and
    // decryption would reject the random bytes.
    EVP_CIPHER_CTX_set_padding(ctx.get(), 0);
    SaveBytes output(input.size() + BLOCK_BYTES);
    int written = 0;
    if (EVP_CipherUpdate(ctx.get(), output.data(), &written, input.data(), static_cast<int>(input.size())) != 1) {
        throw OpenSslError("cipher update");
    }
    int tail = 0;
    // With padding off this adds no bytes, but it fails if the input was not whole blocks.
    if (EVP_CipherFinal_ex(ctx.get(), output.data() + written, &tail) != 1) throw OpenSslError("cipher final");
    output.resize(static_cast<std::size_t>(written + tail));
    return output;
}

}  // namespace game::Utils
