#include "game/presentation/WorldSounds.h"

#include "game/presentation/SoundCueLog.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/tween/Tweens.h"
#include "game/flow/ABSettings.h"
#include "game/flow/GameController.h"
#include "game/flow/SaveDataManager.h"
#include "game/presentation/SoundLibrary.h"

namespace game {

namespace {
WorldSounds* LiveWorldSounds() {
    WorldSounds* s = WorldSounds::instance.Get();
    return s && s->isActiveAndEnabled() ? s : nullptr;
}
void On(AudioPlayer& p) { p.gameObject().SetActive(true); }
}  // namespace

// Fills just the slots that are still empty, so a clip assigned beforehand is kept.
void WorldSounds::LoadDefaultClips() {
    if (!idleIncome) idleIncome = SoundLibrary::Clip("idleIncome");
    if (environmentBase.empty()) environmentBase = SoundLibrary::Clips("environmentBase", 3);
    if (!environmentMine) environmentMine = SoundLibrary::Clip("environmentMine");
    if (!enterTeleportToSecret) enterTeleportToSecret = SoundLibrary::Clip("enterTeleportToSecret");
    if (!swimBoard) swimBoard = SoundLibrary::Clip("swimBoard");
    if (!stairEnter) stairEnter = SoundLibrary::Clip("stairEnter");
    if (!liftEnter) liftEnter = SoundLibrary::Clip("liftEnter");
    if (!oilTakeUp) oilTakeUp = SoundLibrary::Clip("oilTakeUp");
}

void WorldSounds::Start() {
    IsListenSound = ABSettings::IsSound();
    // Registered even with sound off, so that OnChangeSoundValue can find the component later and
    // build the loops then.
    instance = engine::Ref<WorldSounds>(this);
    if (IsListenSound) {
        BuildLoops();
        StartAmbienceForCurrentState();
    }
}

void WorldSounds::OnDestroy() {
    // Clears the reference only if it still points here; another WorldSounds may have registered
    // itself before this one is destroyed.
    if (instance.Get() == this) instance.Reset();
}

AudioPlayer& WorldSounds::MakeLoop(const engine::AudioClipPtr& clip, float volume) {
    // A missing clip still gets a player, named "AudioTmp none", so callers receive a valid
    // reference in every case.
    AudioPlayer& player = MakePlayer("AudioTmp " + (clip ? clip->Name() : std::string("none")));
    // The machine loops get no explicit Play call here: On() merely activates the object, and this
    // flag has to do the rest.
    player.playOnEnable = true;
    engine::AudioSource& source = player.Source();
    source.SetClip(clip);
    source.SetLoop(true);
    source.SetVolume(volume);
    // Started and switched off at once, as the loops wait for their first call.
    player.gameObject().SetActive(true);
    player.gameObject().SetActive(false);
    return player;
}

void WorldSounds::BuildLoops() {
    // Reached from Start and again from each StartAmbienceForCurrentState; the flag prevents a
    // second set of players.
    if (loopsBuilt_) return;
    loopsBuilt_ = true;
    engine::AudioClipPtr base;
    if (!environmentBase.empty()) {
        const int index = SaveDataManager::GetSaveGameData().indexLevel;
        const int n = static_cast<int>(environmentBase.size());
        // Wraps the level index into the list, negative values included: with 3 clips, index 4
        // gives 1 and index -1 gives (-1 + 3) % 3 = 2. An empty list leaves base null.
        base = environmentBase[static_cast<size_t>(((index % n) + n) % n)];
    }
    sourceIdleIncome = engine::Ref<AudioPlayer>(MakeLoop(idleIncome, 1.0f));
    sourceBase = engine::Ref<AudioPlayer>(MakeLoop(base, 1.0f));
    sourceMine = engine::Ref<AudioPlayer>(MakeLoop(environmentMine, 1.0f));
    // The machine loops begin silent because their Enter calls fade up from the current volume.
    sourceLift = engine::Ref<AudioPlayer>(MakeLoop(liftEnter, 0.0f));
    sourceStair = engine::Ref<AudioPlayer>(MakeLoop(stairEnter, 0.0f));
    sourceOil = engine::Ref<AudioPlayer>(MakeLoop(oilTakeUp, 0.0f));
    sourceSwim = engine::Ref<AudioPlayer>(MakeLoop(swimBoard, 0.0f));
}

void WorldSounds::StartAmbienceForCurrentState() {
    BuildLoops();
    // The surface wins if either source says so; the mine loop is chosen only when isBaseSound is
    // not 1 and the game type is not Base.
    const bool surface = isBaseSound == 1 || GameController::GetGameType() == GameType::Base;
    if (auto* p = (surface ? sourceBase : sourceMine).Get()) {
        // An interrupted fade may have left the volume anywhere between 0 and 1, so it is put back
        // to full before playing.
        p->Source().SetVolume(1.0f);
        StartAmbience(*p);
    }
}

void WorldSounds::StartAmbience(AudioPlayer& player) {
    On(player);
    StartCoroutine(KeepPlaying(engine::Ref<AudioPlayer>(player)), "KeepPlaying");
}

// Takes the Ref by value so the coroutine owns its copy across frames, and ends by itself if the
// player is destroyed or sound goes off. An inactive player is not asked to play, but the wait
// goes on until it is active.
engine::Routine WorldSounds::KeepPlaying(engine::Ref<AudioPlayer> player) {
    // A clip may still be loading: ask again every frame until it plays.
    while (player && IsListenSound && !player->IsPlaying()) {
        if (player->gameObject().activeSelf()) player->Source().Play();
        if (player->IsPlaying()) break;
        co_await engine::NextFrame{};
    }
}

// The caller must keep the returned tween in the field for that sound, or the next call has
// nothing to kill. Callbacks hold a Ref rather than the player itself, so they do nothing once it
// is destroyed.
engine::Tween WorldSounds::FadeTo(AudioPlayer& player, float to, float duration, bool switchOff) {
    engine::Ref<AudioPlayer> ref(player);
    auto finish = [ref, switchOff] {
        if (switchOff && ref) ref->gameObject().SetActive(false);
    };
    // Callers scale the duration by the distance left, which is zero when the volume is already
    // there. The end state, including the switch-off, is then applied here and an empty tween is
    // returned.
    if (duration <= 0.0f) {
        player.Source().SetVolume(to);
        finish();
        return {};
    }
    engine::Tween t = engine::Tweens::TweenValue(
        &player, [ref] { return ref ? ref->Volume() : 0.0f; },
        [ref](float v) {
            if (ref) ref->Source().SetVolume(v);
        },
        to, duration);
    // Linear, so a duration proportional to the remaining distance gives the same rate of change
    // wherever the fade begins.
    t.SetEase(engine::Ease::Linear);
    t.OnComplete(finish);
    return t;
}

void WorldSounds::StopAllLoops() {
    StopCoroutine(std::string("KeepPlaying"));
    for (engine::Tween* t :
         {&fadeBase, &fadeMine, &liftVolume, &stairVolume, &fadeOil, &fadeSwimBoard, &swimBoardFadeOut})
        t->Kill();
    for (auto* ref : {&sourceIdleIncome, &sourceBase, &sourceMine, &sourceLift, &sourceStair, &sourceOil, &sourceSwim})
        if (auto* p = ref->Get()) p->gameObject().SetActive(false);
}

void WorldSounds::OnPlayerBase() {
    WorldSounds* s = LiveWorldSounds();
    if (!s) {
        isBaseSound = 1;
        return;
    }
    isBaseSound = 1;
    if (!IsListenSound || !s->sourceBase || !s->sourceMine) return;
    On(*s->sourceBase);
    s->fadeBase.Kill();
    s->fadeBase = s->FadeTo(*s->sourceBase, 1.0f, kAmbienceFade, false);
    s->fadeMine.Kill();
    s->fadeMine = s->FadeTo(*s->sourceMine, 0.0f, kAmbienceFade, true);
}

void WorldSounds::OnPlayerMine() {
    WorldSounds* s = LiveWorldSounds();
    if (!s) {
        isBaseSound = 2;
        return;
    }
    isBaseSound = 2;
    if (!IsListenSound || !s->sourceBase || !s->sourceMine) return;
    On(*s->sourceMine);
    s->fadeMine.Kill();
    s->fadeMine = s->FadeTo(*s->sourceMine, 1.0f, kAmbienceFade, false);
    s->fadeBase.Kill();
    s->fadeBase = s->FadeTo(*s->sourceBase, 0.0f, kAmbienceFade, true);
}

void WorldSounds::StairEnter() {
    SoundCueLog::Asked("StairEnter");
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceStair) return;
    s->stairVolume.Kill();
    if (!IsListenSound) return;
    On(*s->sourceStair);
    s->stairVolume = s->FadeTo(*s->sourceStair, 1.0f, (1.0f - s->sourceStair->Volume()) * kMachineFade, false);
}

void WorldSounds::StairExit() {
    SoundCueLog::Asked("StairExit");
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceStair) return;
    s->stairVolume.Kill();
    if (!IsListenSound) return;
    s->stairVolume = s->FadeTo(*s->sourceStair, 0.0f, s->sourceStair->Volume() * kMachineFade, true);
}

void WorldSounds::LiftEnter() {
    SoundCueLog::Asked("LiftEnter");
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceLift) return;
    s->liftVolume.Kill();
    if (!IsListenSound) return;
    On(*s->sourceLift);
    s->liftVolume = s->FadeTo(*s->sourceLift, 1.0f, (1.0f - s->sourceLift->Volume()) * kMachineFade, false);
}

void WorldSounds::LiftExit() {
    SoundCueLog::Asked("LiftExit");
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceLift) return;
    s->liftVolume.Kill();
    if (!IsListenSound) return;
    s->liftVolume = s->FadeTo(*s->sourceLift, 0.0f, s->sourceLift->Volume() * kMachineFade, true);
}

void WorldSounds::OnStartOilTakeUp() {
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceOil) return;
    s->fadeOil.Kill();
    if (!IsListenSound) return;
    On(*s->sourceOil);
    // Over the current volume, so from silence the oil sound is there almost at once.
    s->fadeOil = s->FadeTo(*s->sourceOil, 1.0f, s->sourceOil->Volume() * kMachineFade, false);
}

void WorldSounds::OnExitOilTakeUp() {
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceOil) return;
    s->fadeOil.Kill();
    if (!IsListenSound) return;
    s->fadeOil = s->FadeTo(*s->sourceOil, 0.0f, (1.0f - s->sourceOil->Volume()) * kMachineFade, true);
}

void WorldSounds::OnSwimBoard(float timeToFade) {
    WorldSounds* s = LiveWorldSounds();
    if (!s || !s->sourceSwim) return;
    s->fadeSwimBoard.Kill();
    s->swimBoardFadeOut.Kill();
    if (!IsListenSound) return;
    On(*s->sourceSwim);
    s->fadeSwimBoard = s->FadeTo(*s->sourceSwim, 1.0f, (1.0f - s->sourceSwim->Volume()) * kMachineFade, false);
    engine::Ref<WorldSounds> self(s);
    s->swimBoardFadeOut = engine::Tweens::DelayedCall(
        std::max(0.0f, timeToFade - 0.5f),
        [self] {
            if (!self || !self->sourceSwim) return;
            self->fadeSwimBoard.Kill();
            self->fadeSwimBoard =
                self->FadeTo(*self->sourceSwim, 0.0f, self->sourceSwim->Volume() * kMachineFade, false);
        },
        false, s);
}

void WorldSounds::OnIdleIncomeEnter() {
    WorldSounds* s = LiveWorldSounds();
    if (s && IsListenSound && s->sourceIdleIncome) On(*s->sourceIdleIncome);
}

void WorldSounds::SetVolumeIdleIncome(float value) {
    WorldSounds* s = LiveWorldSounds();
    if (s && IsListenSound && s->sourceIdleIncome) s->sourceIdleIncome->Source().SetVolume(value);
}

void WorldSounds::InIdleIncomeExit() {
    WorldSounds* s = LiveWorldSounds();
    if (s && IsListenSound && s->sourceIdleIncome) s->sourceIdleIncome->gameObject().SetActive(false);
}

void WorldSounds::OnChangeSoundValue(bool value) {
    WorldSounds* s = LiveWorldSounds();
    if (!s) return;
    if (value) s->StartAmbienceForCurrentState();
    else s->StopAllLoops();
}

void WorldSounds::OnEnterTeleport() {
    if (WorldSounds* s = LiveWorldSounds()) s->SetSound(s->enterTeleportToSecret);
}

}  // namespace game
