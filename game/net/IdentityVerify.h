// IdentityVerify: the national ID number's format check, the full-age test and the web
// verification of a name and number pair. Stateless; main loop only. The number and the name are
// personal data: they leave only in the verification request and are never logged or stored.
#pragma once

#include <functional>
#include <optional>
#include <string>

namespace game {

class IdentityVerify {
public:
    // The identity API's answer.
    struct VerifyInfoData {
        std::string name, idNo, respMessage, respCode;
    };

    static bool CheckChinaIDCardNumberFormat(const std::string& idCardNumber);
    // Whether the holder is 18 or older today (the wall clock's date). Takes an 18- or 15-character
    // number or the stored birth date "yyyyMMdd"; anything else reads as a minor.
    static bool IsUserAdult(const std::string& num);
    // The birth date "yyyyMMdd" of a number that passed the format check.
    static std::optional<std::string> BirthDate(const std::string& num);
    // The number as it may appear in a log line: the first three and last two characters.
    static std::string Masked(const std::string& num);

    // The web verification; calls back on the main loop, never blocks it.
    static void Idenauthen(const std::string& id, const std::string& name, std::function<void()> onFinish,
                           std::function<void(const std::string&)> onDefeated);
    // Reads the API's answer; nothing when it is no such record.
    static std::optional<VerifyInfoData> ParseAnswer(const std::string& text);
};

}  // namespace game
