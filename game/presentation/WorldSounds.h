// WorldSounds: the looping sounds of the world: the surface and mine ambiences that cross-fade with
// the game type, and the stair, lift, oil, boat and idle-income machine loops that fade in and out.
// One per level scene; its loops are built when the scene starts. Main loop only.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Ref.h"
#include "engine/tween/Tween.h"
#include "game/presentation/SoundManager.h"

namespace game {

class WorldSounds : public SoundManager {
public:
    static inline engine::Ref<WorldSounds> instance;
    // The ambience asked for before the component existed: 0 none, 1 surface, 2 mine.
    static inline int32_t isBaseSound = 0;

    engine::AudioClipPtr idleIncome;
    std::vector<engine::AudioClipPtr> environmentBase;  // one per island theme
    engine::AudioClipPtr environmentMine;
    engine::AudioClipPtr enterTeleportToSecret;
    engine::AudioClipPtr swimBoard;
    engine::AudioClipPtr stairEnter;
    engine::AudioClipPtr liftEnter;
    engine::AudioClipPtr oilTakeUp;

    engine::Ref<AudioPlayer> sourceIdleIncome;
    engine::Ref<AudioPlayer> sourceBase;
    engine::Ref<AudioPlayer> sourceMine;
    engine::Ref<AudioPlayer> sourceLift;
    engine::Ref<AudioPlayer> sourceStair;
    engine::Ref<AudioPlayer> sourceOil;
    engine::Ref<AudioPlayer> sourceSwim;

    engine::Tween fadeBase;
    engine::Tween fadeMine;
    engine::Tween liftVolume;
    engine::Tween stairVolume;
    engine::Tween fadeOil;
    engine::Tween fadeSwimBoard;
    engine::Tween swimBoardFadeOut;

    static constexpr float kAmbienceFade = 0.5f;
    static constexpr float kMachineFade = 0.5f;

    void LoadDefaultClips();

    void Start() override;
    void OnDestroy() override;

    static void OnPlayerBase();
    static void OnPlayerMine();
    static void StairEnter();
    static void StairExit();
    static void LiftEnter();
    static void LiftExit();
    static void OnStartOilTakeUp();
    static void OnExitOilTakeUp();
    static void OnSwimBoard(float timeToFade);
    static void OnIdleIncomeEnter();
    static void SetVolumeIdleIncome(float value);
    static void InIdleIncomeExit();
    static void OnChangeSoundValue(bool value);
    static void OnEnterTeleport();

    bool LoopsBuilt() const { return loopsBuilt_; }

private:
    void BuildLoops();
    AudioPlayer& MakeLoop(const engine::AudioClipPtr& clip, float volume);
    // Switches the ambience player on and keeps asking it to play until it does (or sound goes off).
    void StartAmbience(AudioPlayer& player);
    void StartAmbienceForCurrentState();
    engine::Routine KeepPlaying(engine::Ref<AudioPlayer> player);
    void StopAllLoops();
    // Fades the player's volume; a zero duration lands at once. switchOff deactivates it at the end.
    engine::Tween FadeTo(AudioPlayer& player, float to, float duration, bool switchOff);
    bool loopsBuilt_ = false;
};

}  // namespace game
