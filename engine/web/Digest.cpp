/*
 * Hashes bytes in one OpenSSL call and spells the digest in hexadecimal, high half of each byte
 * first; a failed digest gives an empty string.
 */
#include "engine/web/Digest.h"

#include <openssl/evp.h>

namespace engine {

std::string Digest::Md5UpperHex(std::string_view bytes) {
    unsigned char md[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(bytes.data(), bytes.size(), md, &length, EVP_md5(), nullptr) != 1) return {};
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // A byte of 0x3F becomes '3' and then 'F'.
        out.push_back(kHex[md[i] >> 4]);
        out.push_back(kHex[md[i] & 15]);
    }
    return out;
}

}  // namespace engine
