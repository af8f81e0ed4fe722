// ParticleValuesSpawner: the "+N" pop-ups of money, gems and oil that rise from the miner on the
// screen (a scene singleton under the game canvas). Pop-ups are pooled per kind; requests closer
// together than `time` show only the first.
#pragma once

#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Color.h"
#include "game/flow/Singleton.h"

namespace engine {
class CameraView;
class GameObject;
class Transform;
}  // namespace engine

namespace game {

class DialogWindow;

class ParticleValuesSpawner : public Singleton<ParticleValuesSpawner> {
public:
    enum class Kind { Money = 0, Gem = 1, Oil = 2 };
    // The sprite of each kind; the stand-in draws a tint.
    struct Particles {
        engine::Color takesMoney{0.45f, 0.85f, 0.35f, 1.0f};
        engine::Color takesGem{0.45f, 0.75f, 1.0f, 1.0f};
        engine::Color takesOil{0.25f, 0.2f, 0.3f, 1.0f};
    };

    // Authored.
    engine::Ref<engine::GameObject> parent;  // UI object holding the pop-ups
    engine::Template popupTemplate;          // a fadeable UI group with an image and a text
    Particles particles;
    float randomDistance = 60.0f;
    float time = 0.1f;
    int sizePool = 4;

    static void SpawnMoneyParticles(double count);
    static void SpawnGemParticles(int count);
    static void SpawnOilParticles(double count);

    void Start() override;
    void Update() override;

    int PopupsShown() const { return shown_; }
    static constexpr float kRise = 300.0f;
    // A pop-up under the open hint window stops this far below its lower edge, so the "+N" is
    // never drawn under it.
    static constexpr float kHintGap = 8.0f;

private:
    void Spawn(Kind kind, double count);
    engine::GameObject& MakePopup(Kind kind);
    glm::vec2 MinerOnCanvas();
    // How far a pop-up of `size` starting at `start` may rise this frame.
    float RiseRoom(const glm::vec2& start, const glm::vec2& size);

    float timer = 0.0f;
    std::vector<glm::vec2> randomDirection;
    int counter = 0;
    std::array<std::vector<engine::Ref<engine::GameObject>>, 3> pools_;
    int shown_ = 0;
    engine::Ref<engine::CameraView> view_;  // found at the first pop-up, not at every one
    engine::Ref<DialogWindow> hint_;
};

}  // namespace game
