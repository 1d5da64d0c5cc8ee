// The save-file cipher: AES-128-CBC with ISO 10126 padding, key and initialisation vector
// taken from one PBKDF2-HMAC-SHA1 derivation of the save password and salt.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace game::Utils {

using SaveBytes = std::vector<std::uint8_t>;

// The password and salt, UTF-8. Never logged or shown.
struct SaveKeySource {
    std::string password;
    std::string salt;
};

class SaveCipher {
public:
    static constexpr int KEY_SIZE_BITS = 128;
    static constexpr int BLOCK_SIZE_BITS = 128;
    static constexpr int ITERATIONS = 1000;
    static constexpr std::size_t BLOCK_BYTES = BLOCK_SIZE_BITS / 8;

    struct KeyAndInitVector {
        std::array<std::uint8_t, KEY_SIZE_BITS / 8> key{};
        std::array<std::uint8_t, BLOCK_SIZE_BITS / 8> initVector{};
    };

    // Derives the key and vector at once; every cipher object derives them again.
    explicit SaveCipher(const SaveKeySource& source);
    ~SaveCipher();
    SaveCipher(const SaveCipher&) = delete;
    SaveCipher& operator=(const SaveCipher&) = delete;

    // One derivation of (key bits + block bits) / 8 bytes: the key is the first part, the
    // vector the next. Two separate derivations would make the vector equal the key.
    static KeyAndInitVector GenerateKeyAndInitVectorFromPassword(const SaveKeySource& source);

    // Appends 1 to 16 padding bytes (random, then the count) and encrypts everything.
    // Throws std::runtime_error when the random source or the cipher fails.
    SaveBytes Encrypt(std::span<const std::uint8_t> plain) const;

    // Decrypts and strips the padding by its last byte alone. Throws std::runtime_error
    // with a description for a length that is not a whole number of blocks or a count
    // outside 1..16.
    SaveBytes Decrypt(std::span<const std::uint8_t> cipherText) const;

private:
    SaveBytes Run(std::span<const std::uint8_t> input, bool encrypt) const;

    KeyAndInitVector material;
};

}  // namespace game::Utils
