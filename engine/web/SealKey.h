// SealKey: the device's own secret for sealing records the player could edit in the store, and the
// seals it makes (HMAC-SHA256 over OpenSSL EVP). On desktop the key is 32 random bytes in a file
// only the player can read (0600) in the config folder, made on first use; a phone keeps it in the
// system keystore instead. Process-wide; set up once at start, then read from the main loop.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class SealKey {
public:
    // Reads the key file, or makes it when there is none. A file that holds no key is replaced
    // (every seal made with the old key then fails). False and `error` when no key can be had.
    static bool Open(const std::filesystem::path& file, std::string* error = nullptr);
    // A key given directly (tests).
    static void Install(std::string key);
    static void Clear();
    static bool Available();

    // The seal of `text` as lower-case hexadecimal; empty without a key.
    static std::string Seal(std::string_view text);
    // Whether `seal` is the seal of `text` under this device's key; false without a key.
    static bool Holds(std::string_view text, std::string_view seal);

    static constexpr size_t kKeyBytes = 32;
};

}  // namespace engine
