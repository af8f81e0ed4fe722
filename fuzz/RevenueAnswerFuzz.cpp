// Fuzz target: the reporting API's answer. Whatever the bytes (several megabytes of digits
// included), finding the eCPM never crashes and gives a finite number or none.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "game/analytics/RevenueRequest.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const auto ecpm = game::RevenueRequest::ParseEcpm(std::string_view(reinterpret_cast<const char*>(data), size));
    if (ecpm && !std::isfinite(*ecpm)) std::abort();
    return 0;
}
