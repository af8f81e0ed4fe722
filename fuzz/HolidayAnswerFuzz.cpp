// Fuzz target: the holiday answer. Whatever the bytes, reading never crashes, and only a record
// that plainly says so (a true flag, bare or in an envelope with code 0) is a holiday.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/core/Log.h"
#include "game/net/AntiAddictionBehaviour.h"
#include "game/net/HttpTaskBask.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool quiet = (engine::Log::SetLevel(engine::LogLevel::Off), true);
    (void)quiet;
    engine::json::Json answer;
    if (!game::HttpTaskBask::ParseAnswer(std::string_view(reinterpret_cast<const char*>(data), size), answer)) return 0;
    const auto holiday = game::AntiAddictionBehaviour::ReadVacation(answer);
    if (holiday && *holiday) {
        const auto code = answer.find("code");
        if (code != answer.end() && !(code->is_number_integer() && code->get<long long>() == 0)) std::abort();
    }
    return 0;
}
