// UrlCodec: percent-encoding of query values and of application/x-www-form-urlencoded bodies.
// Stateless; any thread.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

class UrlCodec {
public:
    // Every byte but A-Z a-z 0-9 - . _ ~ becomes %XX (UTF-8 bytes one by one).
    static std::string Escape(std::string_view text);
    // %XX and '+' (a space in forms) back to bytes; a broken escape is kept as written.
    static std::string Unescape(std::string_view text);
    // "k1=v1&k2=v2" with every key and value escaped.
    static std::string EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields);
    static std::vector<std::pair<std::string, std::string>> DecodeForm(std::string_view body);
};

}  // namespace engine
