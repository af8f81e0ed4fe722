// Digest: message digests for request signatures (OpenSSL EVP). Stateless; any thread.
#pragma once

#include <string>
#include <string_view>

namespace engine {

class Digest {
public:
    // MD5 of the bytes as upper-case hexadecimal, two digits per byte (32 characters).
    static std::string Md5UpperHex(std::string_view bytes);
};

}  // namespace engine
