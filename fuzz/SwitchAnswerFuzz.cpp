// Fuzz target: the anti-addiction server's switch answer as the task layer receives it. Whatever the
// bytes, reading never crashes, never recurses without bound, and a record that reads writes out as
// a record that reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/net/HttpTaskBask.h"
#include "game/net/UAServerData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    engine::json::Json answer;
    if (!game::HttpTaskBask::ParseAnswer(std::string_view(reinterpret_cast<const char*>(data), size), answer)) return 0;
    const auto record = game::UAServerData::FromAnswer(answer);
    if (!record) return 0;
    const auto again = game::UAServerData::FromAnswer(record->ToJson());
    if (!again || again->ToJson() != record->ToJson()) std::abort();
    return 0;
}
