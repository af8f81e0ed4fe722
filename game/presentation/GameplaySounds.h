// GameplaySounds: the one-shot sounds of play, called by name from every game area as statics. Some
// cues are throttled (a repeat within the cue's delay is dropped) and three pick one of several takes
// with a random pitch and volume. One per level scene; main loop only.
#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "game/presentation/SoundManager.h"

namespace game {

class GameplaySounds : public SoundManager {
public:
    static inline engine::Ref<GameplaySounds> instance;

    std::vector<engine::AudioClipPtr> stickmanStep;
    ClipSettings volumeStickmanStep{{0.35f, 0.55f}, {0.9f, 1.15f}};
    float delayStickmanStep = 0.2f;
    bool isStickmanStep = false;

    std::vector<engine::AudioClipPtr> hittingGround;
    ClipSettings volumeHitGround{{0.7f, 1.0f}, {0.9f, 1.1f}};

    std::vector<engine::AudioClipPtr> fallingGround;
    ClipSettings volumeFallingGround{{0.5f, 0.8f}, {0.85f, 1.15f}};
    float delayFallingGround = 0.15f;
    bool isFallingGround = false;

    engine::AudioClipPtr hittingChest;
    engine::AudioClipPtr hittingBox;
    engine::AudioClipPtr gettingNewWeapon;
    engine::AudioClipPtr idleIncomeOpen;
    engine::AudioClipPtr idleIncomeTakeOil;
    float delayIdleTakeOil = 0.15f;
    bool isIdleTakeOil = false;
    engine::AudioClipPtr gettingGems;
    float delayGetGem = 0.08f;
    bool isGetGem = false;
    engine::AudioClipPtr installationPump;
    engine::AudioClipPtr oilPoolEmpty;
    engine::AudioClipPtr chestItemFalling;
    engine::AudioClipPtr chestItemTakeUp;
    engine::AudioClipPtr moneyFalling;
    float delayMoneyFalling = 0.1f;
    bool isMoneyFalling = false;
    engine::AudioClipPtr moneyTakeUp;
    float delayGetMoney = 0.08f;
    bool isGetMoney = false;
    engine::AudioClipPtr gemSelling;
    float delaySellGem = 0.12f;
    bool isSellGem = false;
    engine::AudioClipPtr oilSelling;
    float delaySellOil = 0.12f;
    bool isSellOil = false;

    // Fills every empty clip field from the sound library.
    void LoadDefaultClips();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    static void StickmanStep();
    static void OnHittingGround(const glm::vec3& position);
    static void OnFallingGround(const glm::vec3& position);
    static void OnHittingChest();
    static void OnHittingBox();
    static void OnGettingNewWeapon();
    static void OnOpenIdleIncome();
    static void OnIdleTakeOil();
    static void OnGettingGems();
    static void OnInstallationPump();
    static void OnOilPoolEmpty();
    static void OnChestItemFalling();
    static void OnChestItemTakeUp();
    static void OnMoneyFalling();
    static void OnMoneyTakeUp();
    static void OnGemSelling();
    static void OnOilSelling();

private:
    // False when the cue is busy; otherwise marks it busy until its delay has passed.
    bool Throttle(bool& busy, float delay);
    void PlayRandom(const std::vector<engine::AudioClipPtr>& clips, const glm::vec3& position,
                    const ClipSettings& settings);
    engine::Routine ClearAfter(bool* busy, float delay);
};

}  // namespace game
