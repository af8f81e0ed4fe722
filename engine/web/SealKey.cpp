#include "engine/web/SealKey.h"

#include <fcntl.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "engine/core/Log.h"

namespace engine {
namespace {

std::string g_key;

std::string Hex(const unsigned char* bytes, size_t size) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string out;
    out.reserve(size * 2);
    for (size_t i = 0; i < size; ++i) {
        out.push_back(kHex[bytes[i] >> 4]);
        out.push_back(kHex[bytes[i] & 15]);
    }
    return out;
}

bool IsKeyText(const std::string& text) {
    if (text.size() != SealKey::kKeyBytes * 2) return false;
    for (const char c : text)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) return false;
    return true;
}

// Writes a new key into a file made for it alone: created with 0600, never over a file another
// process put there in between (O_EXCL), flushed to disk before it is used.
bool WriteNewKey(const std::filesystem::path& file, std::string& key, std::string* error) {
    unsigned char bytes[SealKey::kKeyBytes];
    if (RAND_bytes(bytes, sizeof bytes) != 1) {
        if (error) *error = "no random bytes for the key";
        return false;
    }
    key = Hex(bytes, sizeof bytes);
    const int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        if (error) *error = "cannot make '" + file.string() + "': " + std::strerror(errno);
        return false;
    }
    const bool written = ::write(fd, key.data(), key.size()) == static_cast<ssize_t>(key.size()) && ::fsync(fd) == 0;
    const int saved = errno;
    ::close(fd);
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(file, ec);
        if (error) *error = "cannot write '" + file.string() + "': " + std::strerror(saved);
        return false;
    }
    return true;
}

}  // namespace

bool SealKey::Open(const std::filesystem::path& file, std::string* error) {
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string key;
    if (std::filesystem::exists(file, ec)) {
        std::ifstream in(file, std::ios::binary);
        std::string text;
        // Never more than a key's length is read, whatever the file holds.
        text.resize(kKeyBytes * 2 + 1);
        in.read(text.data(), static_cast<std::streamsize>(text.size()));
        text.resize(static_cast<size_t>(in.gcount()));
        if (IsKeyText(text)) {
            key = text;
            // A key others can read is no secret: it is kept, but closed to them from now on.
            struct stat st {};
            if (::stat(file.c_str(), &st) == 0 && (st.st_mode & 077) != 0) {
                Log::Warning("SealKey: '{}' was readable by others; it is now the player's only", file.string());
                ::chmod(file.c_str(), 0600);
            }
        } else {
            Log::Warning("SealKey: '{}' holds no key; a new one is made and stored records are verified again",
                         file.string());
            std::filesystem::remove(file, ec);
        }
    }
    if (key.empty() && !WriteNewKey(file, key, error)) return false;
    g_key = std::move(key);
    return true;
}

void SealKey::Install(std::string key) { g_key = std::move(key); }

void SealKey::Clear() { g_key.clear(); }

bool SealKey::Available() { return !g_key.empty(); }

std::string SealKey::Seal(std::string_view text) {
    if (g_key.empty()) return {};
    unsigned char mac[EVP_MAX_MD_SIZE];
    size_t length = 0;
    if (!EVP_Q_mac(nullptr, "HMAC", nullptr, "SHA256", nullptr, g_key.data(), g_key.size(),
                   reinterpret_cast<const unsigned char*>(text.data()), text.size(), mac, sizeof mac, &length))
        return {};
    return Hex(mac, length);
}

bool SealKey::Holds(std::string_view text, std::string_view seal) {
    const std::string expected = Seal(text);
    // Compared in constant time, so the seal cannot be guessed a byte at a time.
    return !expected.empty() && expected.size() == seal.size() &&
           CRYPTO_memcmp(expected.data(), seal.data(), seal.size()) == 0;
}

}  // namespace engine
