#include "game/presentation/GameplaySounds.h"

#include "game/presentation/SoundCueLog.h"

#include "engine/core/WallClock.h"
#include "game/flow/ABSettings.h"
#include "game/movement/PlayerController.h"
#include "game/presentation/SoundLibrary.h"

namespace game {

namespace {
GameplaySounds* LiveGameplaySounds() {
    GameplaySounds* s = GameplaySounds::instance.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}
void Fill(engine::AudioClipPtr& clip, const char* cue) {
    if (!clip) clip = SoundLibrary::Clip(cue);
}
void Fill(std::vector<engine::AudioClipPtr>& clips, const char* cue, int takes) {
    if (clips.empty()) clips = SoundLibrary::Clips(cue, takes);
}
}  // namespace

void GameplaySounds::LoadDefaultClips() {
    Fill(stickmanStep, "stickmanStep", 4);
    Fill(hittingGround, "hittingGround", 3);
    Fill(fallingGround, "fallingGround", 3);
    Fill(hittingChest, "hittingChest");
    Fill(hittingBox, "hittingBox");
    Fill(gettingNewWeapon, "gettingNewWeapon");
    Fill(idleIncomeOpen, "idleIncomeOpen");
    Fill(idleIncomeTakeOil, "idleIncomeTakeOil");
    Fill(gettingGems, "gettingGems");
    Fill(installationPump, "installationPump");
    Fill(oilPoolEmpty, "oilPoolEmpty");
    Fill(chestItemFalling, "chestItemFalling");
    Fill(chestItemTakeUp, "chestItemTakeUp");
    Fill(moneyFalling, "moneyFalling");
    Fill(moneyTakeUp, "moneyTakeUp");
    Fill(gemSelling, "gemSelling");
    Fill(oilSelling, "oilSelling");
}

void GameplaySounds::Awake() {
    IsListenSound = ABSettings::IsSound();
    instance = engine::Ref<GameplaySounds>(this);
}

void GameplaySounds::Start() {
    if (IsListenSound) MakePool();
}

void GameplaySounds::OnDestroy() {
    // If another component has registered since, its reference is kept.
    if (instance.Get() == this) instance.Reset();
}

bool GameplaySounds::Throttle(bool& busy, float delay) {
    if (busy) return false;
    busy = true;
    StartCoroutine(ClearAfter(&busy, delay));
    return true;
}

engine::Routine GameplaySounds::ClearAfter(bool* busy, float delay) {
    // The flag is a member of this component, and the routine dies with it.
    co_await engine::WaitSeconds{delay};
    *busy = false;
}

void GameplaySounds::PlayRandom(const std::vector<engine::AudioClipPtr>& clips, const glm::vec3& position,
                                const ClipSettings& settings) {
    // An empty list would make the modulo below divide by zero.
    if (clips.empty()) return;
    // The clock's millisecond serves as the random number: at 457 with four takes, 457 % 4 = 1
    // picks the second. Requests within one millisecond pick the same take.
    const int m = engine::WallClock::LocalNow().millisecond;
    SetSound(clips[static_cast<size_t>(m) % clips.size()], position, settings);
}

void GameplaySounds::StickmanStep() {
    SoundCueLog::Asked("StickmanStep");
    if (auto* s = LiveGameplaySounds())
        if (s->Throttle(s->isStickmanStep, s->delayStickmanStep))
            s->PlayRandom(s->stickmanStep, PlayerController::Position(), s->volumeStickmanStep);
}

void GameplaySounds::OnHittingGround(const glm::vec3& position) {
    SoundCueLog::Asked("OnHittingGround");
    if (auto* s = LiveGameplaySounds()) s->PlayRandom(s->hittingGround, position, s->volumeHitGround);
}

void GameplaySounds::OnFallingGround(const glm::vec3& position) {
    SoundCueLog::Asked("OnFallingGround");
    if (auto* s = LiveGameplaySounds())
        if (s->Throttle(s->isFallingGround, s->delayFallingGround))
            s->PlayRandom(s->fallingGround, position, s->volumeFallingGround);
}

#define DEEPISLE_PLAIN_CUE(Name, clip)                            \
    void GameplaySounds::Name() {                                 \
        SoundCueLog::Asked(#Name);                                \
        if (auto* s = LiveGameplaySounds()) s->SetSound(s->clip); \
    }
#define DEEPISLE_THROTTLED_CUE(Name, clip, flag, delay)               \
    void GameplaySounds::Name() {                                     \
        SoundCueLog::Asked(#Name);                                    \
        if (auto* s = LiveGameplaySounds())                           \
            if (s->Throttle(s->flag, s->delay)) s->SetSound(s->clip); \
    }

// A new cue needs its static declaration and clip field in the class, flag and delay members if it
// is throttled, and a Fill call for its default clip.
DEEPISLE_PLAIN_CUE(OnHittingChest, hittingChest)
DEEPISLE_PLAIN_CUE(OnHittingBox, hittingBox)
DEEPISLE_PLAIN_CUE(OnGettingNewWeapon, gettingNewWeapon)
DEEPISLE_PLAIN_CUE(OnOpenIdleIncome, idleIncomeOpen)
DEEPISLE_THROTTLED_CUE(OnIdleTakeOil, idleIncomeTakeOil, isIdleTakeOil, delayIdleTakeOil)
DEEPISLE_THROTTLED_CUE(OnGettingGems, gettingGems, isGetGem, delayGetGem)
DEEPISLE_PLAIN_CUE(OnInstallationPump, installationPump)
DEEPISLE_PLAIN_CUE(OnOilPoolEmpty, oilPoolEmpty)
DEEPISLE_PLAIN_CUE(OnChestItemFalling, chestItemFalling)
DEEPISLE_PLAIN_CUE(OnChestItemTakeUp, chestItemTakeUp)
DEEPISLE_THROTTLED_CUE(OnMoneyFalling, moneyFalling, isMoneyFalling, delayMoneyFalling)
DEEPISLE_THROTTLED_CUE(OnMoneyTakeUp, moneyTakeUp, isGetMoney, delayGetMoney)
DEEPISLE_THROTTLED_CUE(OnGemSelling, gemSelling, isSellGem, delaySellGem)
DEEPISLE_THROTTLED_CUE(OnOilSelling, oilSelling, isSellOil, delaySellOil)

#undef DEEPISLE_PLAIN_CUE
#undef DEEPISLE_THROTTLED_CUE

}  // namespace game
