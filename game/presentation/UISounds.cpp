#include "game/presentation/UISounds.h"

#include "game/presentation/SoundCueLog.h"

#include "game/flow/ABSettings.h"
#include "game/presentation/SoundLibrary.h"

namespace game {

namespace {
UISounds* LiveUISounds() {
    UISounds* s = UISounds::instance.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}
void Fill(engine::AudioClipPtr& clip, const char* cue) {
    if (!clip) clip = SoundLibrary::Clip(cue);
}
}  // namespace

void UISounds::LoadDefaultClips() {
    Fill(clickDefaultBuyButton, "clickDefaultBuyButton");
    Fill(clickDisableBuyButton, "clickDisableBuyButton");
    Fill(clickOkaySettingsButton, "clickOkaySettingsButton");
    Fill(clickClosePanel, "clickClosePanel");
    Fill(clickUseTeleport, "clickUseTeleport");
    Fill(clickBustersButton, "clickBustersButton");
    Fill(clickDisableTeleportOrBusters, "clickDisableTeleportOrBusters");
    Fill(levelComplete, "levelComplete");
    Fill(clickStartSwim, "clickStartSwim");
}

void UISounds::Awake() {
    // IsListenSound is one flag for all sound managers, so this sets the switch for the others
    // too.
    IsListenSound = ABSettings::IsSound();
    instance = engine::Ref<UISounds>(this);
}

void UISounds::Start() {
    // With sound off no players are made in advance; if it is switched on later, SetSound makes
    // them as needed.
    if (IsListenSound) MakePool();
}

void UISounds::OnDestroy() {
    if (instance.Get() == this) instance.Reset();
}

#define DEEPISLE_UI_CUE(Name, clip)                         \
    void UISounds::Name() {                                 \
        SoundCueLog::Asked(#Name);                          \
        if (auto* s = LiveUISounds()) s->SetSound(s->clip); \
    }

DEEPISLE_UI_CUE(OnClickDefaultButton, clickDefaultBuyButton)
DEEPISLE_UI_CUE(OnClickDisableButton, clickDisableBuyButton)
DEEPISLE_UI_CUE(OnClickOkaySettingsButton, clickOkaySettingsButton)
DEEPISLE_UI_CUE(OnClickClosePanel, clickClosePanel)
DEEPISLE_UI_CUE(OnClickUseTeleport, clickUseTeleport)
DEEPISLE_UI_CUE(OnClickBustersButton, clickBustersButton)
DEEPISLE_UI_CUE(OnClickDisableTeleportOrBusters, clickDisableTeleportOrBusters)
DEEPISLE_UI_CUE(OnLevelComplete, levelComplete)
DEEPISLE_UI_CUE(OnStartSwimToNewLevel, clickStartSwim)

#undef DEEPISLE_UI_CUE

}  // namespace game
