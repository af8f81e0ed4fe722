// UmengAndroidLifeCycleCallBack: tells the analytics SDK when the app pauses, resumes and ends
// (a persistent singleton on "DDOL", made with the first level scene). The window build reports
// losing and regaining focus the same way, since a desktop window is never paused.
#pragma once

#include "game/flow/MonoSingleton.h"

namespace game {

class UmengAndroidLifeCycleCallBack : public MonoSingleton<UmengAndroidLifeCycleCallBack> {
public:
    void OnApplicationPause(bool paused) override { Report(paused); }
    void OnApplicationFocus(bool hasFocus) override { Report(!hasFocus); }
    void OnApplicationQuit() override;

private:
    void Report(bool paused);
    bool paused_ = false;
};

}  // namespace game
