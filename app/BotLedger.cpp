#include "app/BotLedger.h"

#include <cmath>

namespace deepisle {

void BotLedger::Watch(double money) {
    if (!std::isfinite(money)) return;
    if (seen_) {
        const double change = money - last_;
        if (change > 0.0) open_.earned += change;
        else open_.spent -= change;
    }
    last_ = money;
    seen_ = true;
}

BotLedger::Island BotLedger::Close() {
    const Island closed = open_;
    open_ = Island{};
    return closed;
}

}  // namespace deepisle
