#include "game/flow/Helper.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <limits>

namespace game {
namespace {

constexpr double kShortViewThreshold = 100000.0;

std::vector<Helper::MoneyFormat> BuildMoneyFormats() {
    static const char* const kLower[] = {"aa", "bb", "cc", "dd", "ee", "ff", "gg", "hh", "ii", "jj", "kk", "ll", "mm",
                                         "nn", "oo", "pp", "qq", "rr", "ss", "tt", "uu", "vv", "ww", "xx", "yy", "zz"};
    static const char* const kUpper[] = {"AA", "BB", "CC", "DD", "EE", "FF", "GG", "HH", "II",
                                         "JJ", "KK", "LL", "MM", "NN", "OO", "PP", "QQ", "RR"};
    std::vector<Helper::MoneyFormat> formats = {{3, "k"}, {6, "M"}, {9, "B"}, {12, "T"}};
    int power = 15;
    for (const char* suffix : kLower) formats.push_back({(power += 3) - 3, suffix});
    for (const char* suffix : kUpper) formats.push_back({(power += 3) - 3, suffix});
    return formats;
}

const std::vector<double>& PowersOfTen() {
    static const std::vector<double> powers = [] {
        std::vector<double> result;
        for (const auto& format : Helper::moneyFormats()) result.push_back(std::pow(10.0, format.power));
        return result;
    }();
    return powers;
}

std::string NonFinite(double value) {
    if (std::isnan(value)) return "NaN";
    return value > 0 ? "Infinity" : "-Infinity";
}

// Adds one unit at the last digit of a digit string; returns false when the carry ran out the top.
bool IncrementDigits(std::string& digits) {
    // The index is tested before it is decremented, so the unsigned loop still visits digit 0. 199
    // becomes 200, while 99 becomes 00 and returns false, leaving the caller to put the 1 in
    // front.
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != '9') {
            ++digits[i];
            return true;
        }
        digits[i] = '0';
    }
    return false;
}

}  // namespace

const std::vector<Helper::MoneyFormat>& Helper::moneyFormats() {
    static const std::vector<MoneyFormat> formats = BuildMoneyFormats();
    return formats;
}

std::string Helper::FormatFixed(double value, int decimals) {
    if (!std::isfinite(value)) return NonFinite(value);
    if (decimals < 0) decimals = 0;
    if (decimals > 6) decimals = 6;
    const bool negative = value < 0;
    const double magnitude = std::fabs(value);

    // Rounding the binary value would turn 1.15 (stored as 1.1499999...) into 1.1; the digits a
    // player would read come from the 15-significant-digit decimal form, so round that instead.
    std::string units;  // the result times 10^decimals, as decimal digits
    if (magnitude == 0) {
        units = "0";
    } else {
        const std::string sci = fmt::format("{:.14e}", magnitude);  // d.dddddddddddddde+XX
        const size_t ePos = sci.find('e');
        std::string digits = sci.substr(0, 1) + sci.substr(2, ePos - 2);
        // Parsing starts just after the e, so the exponent keeps its sign.
        const int exponent = std::atoi(sci.c_str() + ePos + 1);
        // Digit i has place value 10^(exponent - i); keep those down to 10^-decimals.
        const int keep = exponent + decimals + 1;
        // Places beyond the 15 known digits are filled with zeros: 1e20 with 0 decimals needs 21
        // places, so 6 zeros are added.
        if (keep >= static_cast<int>(digits.size())) {
            units = digits + std::string(static_cast<size_t>(keep) - digits.size(), '0');
        } else if (keep < 0) {
            // The value is under a tenth of the last shown place, too small to round up: 0.05 with
            // 0 decimals gives keep = -1.
            units = "0";
        } else {
            // The first dropped digit decides the rounding. For 1.15 with 1 decimal, keep is 2 and
            // the 5 lifts 11 to 12, shown as 1.2. For 9.96 the 99 carries out to 100, shown as
            // 10.0.
            const bool roundUp = digits[static_cast<size_t>(keep)] >= '5';
            units = digits.substr(0, static_cast<size_t>(keep));
            // With keep = 0 no digit is kept, yet the value may still round up: 0.5 with 0
            // decimals starts from 0 here and becomes 1.
            if (units.empty()) units = "0";
            if (roundUp && !IncrementDigits(units)) units.insert(units.begin(), '1');
        }
    }
    // Guarantees at least one whole digit before the split: 0.05 with 2 decimals has units 5,
    // padded to 005 and shown as 0.05.
    if (units.size() < static_cast<size_t>(decimals) + 1) {
        units.insert(0, static_cast<size_t>(decimals) + 1 - units.size(), '0');
    }
    const size_t firstNonZero = units.find_first_not_of('0');
    const bool isZero = firstNonZero == std::string::npos;
    // Strip leading zeros of the whole part, keeping one.
    const size_t wholeLength = units.size() - static_cast<size_t>(decimals);
    size_t strip = 0;
    while (strip + 1 < wholeLength && units[strip] == '0') ++strip;
    std::string text = units.substr(strip, wholeLength - strip);
    if (decimals > 0) text += "." + units.substr(wholeLength);
    // The sign is decided after rounding, so -0.04 with 1 decimal prints as 0.0.
    return (negative && !isZero) ? "-" + text : text;
}

std::string Helper::ToShortView(double value) {
    if (std::isnan(value)) return NonFinite(value);
    // Negative amounts take this branch whatever their size, so -250000 is printed in full without
    // a suffix.
    if (!(value > kShortViewThreshold)) return FormatFixed(value, 0);
    const auto& formats = moneyFormats();
    const auto& powers = PowersOfTen();
    for (size_t i = formats.size(); i-- > 0;) {
        if (powers[i] < value) {
            // Rounding happens after the suffix is chosen, so 999960 stays in the k range and
            // shows as 1000.0k.
            return FormatFixed(value / powers[i], 1) + std::string(formats[i].suffix);
        }
    }
    return FormatFixed(value, 0);  // unreachable: 10^3 < value always holds here
}

std::string Helper::ToShortView(float value) {
    if (std::isnan(value)) return NonFinite(value);
    if (!(value > 100000.0f)) return FormatFixed(static_cast<double>(value), 0);
    return ToShortView(static_cast<double>(value));
}

std::string Helper::ToTimeFormat(double seconds) {
    if (std::isnan(seconds)) seconds = 0;
    // Truncation toward zero, clamped so absurd timers cannot overflow the conversion.
    constexpr double kLimit = 9.0e15;
    const auto whole = static_cast<int64_t>(std::fmax(-kLimit, std::fmin(kLimit, std::trunc(seconds))));
    // Minutes do not roll over into hours: 3725 seconds gives 62:05.
    const int64_t minutes = whole / 60;
    const int64_t rest = whole % 60;
    auto twoDigits = [](int64_t v) { return v < 0 ? fmt::format("-{:02}", -v) : fmt::format("{:02}", v); };
    return twoDigits(minutes) + ":" + twoDigits(rest);
}

}  // namespace game
