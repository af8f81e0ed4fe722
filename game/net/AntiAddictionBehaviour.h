// AntiAddictionBehaviour: the market's anti-addiction check, run once when the game starts: asks
// the publisher's server whether real-name verification is required, shows the form, and limits a
// minor to the permitted holiday hour with a notice that only quits. Persistent; main loop only.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/core/WallClock.h"
#include "engine/json/Json.h"
#include "game/flow/MonoSingleton.h"
#include "game/net/ComplianceScreen.h"

namespace game {

class HttpTaskBask;

class AntiAddictionBehaviour : public MonoSingleton<AntiAddictionBehaviour> {
public:
    engine::DateTime nowTime;
    bool enableDetection = true;

    // The live check, if one was made (never makes one).
    static AntiAddictionBehaviour* Current() { return _instance.Get(); }

    void Awake() override;
    void Start() override;
    // A minor's play span of this run goes to the first-day milestones.
    void OnApplicationQuit() override;
    static std::string PlaySpanText(double seconds);

    // The whole check (Start runs it when detection is on).
    void RunCheck();
    void QuitGame();

    // "app=<manager>_<channel>_<version without dots>", the switch request's query value.
    static std::string SwitchAppValue();
    static std::string SwitchUrl();
    static std::string VacationUrl();
    // The holiday answer's flag, bare ({"vacation":true}) or in its envelope with code 0; nothing for
    // an error envelope ({"code":500,...}) or anything else, which the check treats as a failed request.
    static std::optional<bool> ReadVacation(const engine::json::Json& answer);
    // Seconds from `now` to 21:00:01 of the same day (negative once past).
    static double SecondsUntilLimit(const engine::DateTime& now);

    // What the check reached, for tests and the run report.
    enum class Outcome { None, AskingServer, Form, Adult, Holiday, Limited, Free };
    Outcome outcome() const { return outcome_; }
    static const char* OutcomeName(Outcome o);

    UserInfoUI* userInfo();
    AntiAddictionHint* hint();

private:
    void SendSwitch(std::function<void(bool ok)> after);
    void ShowForm();
    void AgeTest();
    void OnVacation(HttpTaskBask& task);
    void LimitCheck();
    void ShowNotice();
    engine::Routine NoticeLater(double seconds);

    Outcome outcome_ = Outcome::None;
};

}  // namespace game
