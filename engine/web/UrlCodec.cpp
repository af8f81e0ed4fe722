#include "engine/web/UrlCodec.h"

namespace engine {
namespace {

int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

}  // namespace

std::string UrlCodec::Escape(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size() * 3);
    for (const char ch : text) {
        // Where char is signed, a byte such as 0xC3 would be negative and its shift would index
        // outside kHex.
        const auto c = static_cast<unsigned char>(ch);
        const bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                           c == '.' || c == '_' || c == '~';
        if (plain) {
            out.push_back(ch);
        } else {
            out.push_back('%');
            out.push_back(kHex[c >> 4]);
            out.push_back(kHex[c & 15]);
        }
    }
    return out;
}

std::string UrlCodec::Unescape(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        // A literal plus must arrive as %2B; Escape writes it that way, and writes a space as %20.
        if (c == '+') {
            out.push_back(' ');
        } else if (c == '%' && i + 2 < text.size() && HexValue(text[i + 1]) >= 0 && HexValue(text[i + 2]) >= 0) {
            // Both digits must lie inside the text, so a trailing "%4" is copied as it stands. For
            // "%2F" this gives 2 * 16 + 15 = 47, a slash.
            out.push_back(static_cast<char>(HexValue(text[i + 1]) * 16 + HexValue(text[i + 2])));
            i += 2;
        } else {
            out.push_back(c);
        }
    }
    return out;
}

std::string UrlCodec::EncodeForm(const std::vector<std::pair<std::string, std::string>>& fields) {
    std::string out;
    for (const auto& [key, value] : fields) {
        // Even an empty key and value leave a '=' behind, so the text is empty only before the
        // first field.
        if (!out.empty()) out.push_back('&');
        out += Escape(key);
        out.push_back('=');
        out += Escape(value);
    }
    return out;
}

std::vector<std::pair<std::string, std::string>> UrlCodec::DecodeForm(std::string_view body) {
    std::vector<std::pair<std::string, std::string>> out;
    while (!body.empty()) {
        const size_t amp = body.find('&');
        const std::string_view part = body.substr(0, amp);
        if (!part.empty()) {
            const size_t eq = part.find('=');
            if (eq == std::string_view::npos) out.emplace_back(Unescape(part), std::string());
            else out.emplace_back(Unescape(part.substr(0, eq)), Unescape(part.substr(eq + 1)));
        }
        if (amp == std::string_view::npos) break;
        body.remove_prefix(amp + 1);
    }
    return out;
}

}  // namespace engine
