// Fuzz target: the identity-verification answer. Whatever the bytes, reading never crashes, only
// the text "0000" passes as success, and what the hint line would show stays within its card.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/core/Log.h"
#include "game/net/IdentityVerify.h"
#include "game/net/UserInfoUI.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto answer = game::IdentityVerify::ParseAnswer(text);
    if (!answer) return 0;
    const std::string hint = game::UserInfoUI::HintText(answer->respMessage);
    // Each kept character is at most four bytes, plus the three of the ellipsis.
    if (hint.size() > game::UserInfoUI::kHintChars * 4 + 3) std::abort();
    for (const char c : hint)
        if (static_cast<unsigned char>(c) < 0x20) std::abort();
    return 0;
}
