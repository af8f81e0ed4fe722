// UISounds: the one-shot sounds of buttons and screens, called by name as statics (never throttled).
// One per level scene; main loop only.
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/presentation/SoundManager.h"

namespace game {

class UISounds : public SoundManager {
public:
    static inline engine::Ref<UISounds> instance;

    engine::AudioClipPtr clickDefaultBuyButton;
    engine::AudioClipPtr clickDisableBuyButton;
    engine::AudioClipPtr clickOkaySettingsButton;
    engine::AudioClipPtr clickClosePanel;
    engine::AudioClipPtr clickUseTeleport;
    engine::AudioClipPtr clickBustersButton;
    engine::AudioClipPtr clickDisableTeleportOrBusters;
    engine::AudioClipPtr levelComplete;
    engine::AudioClipPtr clickStartSwim;

    void LoadDefaultClips();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void OnClickDefaultButton();
    static void OnClickDisableButton();
    static void OnClickOkaySettingsButton();
    static void OnClickClosePanel();
    static void OnClickUseTeleport();
    static void OnClickBustersButton();
    static void OnClickDisableTeleportOrBusters();
    static void OnLevelComplete();
    static void OnStartSwimToNewLevel();
};

}  // namespace game
