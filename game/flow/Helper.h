// Helper: the number texts every amount on screen uses (short form with k/M/B/... suffixes) and the
// minutes-and-seconds form of the booster timers. Stateless; callable from anywhere.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace game {

class Helper {
public:
    struct MoneyFormat {
        int power;
        std::string_view suffix;
    };

    // 48 entries from 10^3 "k" up to 10^144 "RR", smallest power first.
    static const std::vector<MoneyFormat>& moneyFormats();

    // Up to 100000: a whole number. Above: one decimal and the suffix of the largest power of ten
    // strictly below the value ("123.5k", "1000.0k", "1.0M"). Halves round away from zero.
    static std::string ToShortView(double value);
    static std::string ToShortView(float value);

    // "mm:ss" with at least two digits each: 75.9 -> "01:15", 6000 -> "100:00".
    static std::string ToTimeFormat(double seconds);

    // `value` with exactly `decimals` decimals (0..6), rounded half away from zero on the value's
    // 15-significant-digit decimal form, so 100.25 -> "100.3" and 0.15 -> "0.2" (never "-0").
    static std::string FormatFixed(double value, int decimals);
};

}  // namespace game
