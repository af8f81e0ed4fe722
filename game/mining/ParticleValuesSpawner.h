// ParticleValuesSpawner: the "+N" pop-ups on the screen near the miner for money, gems and oil he
// receives, at most one per `time` seconds. Scene singleton under the game screen; keeps a pool of
// pop-ups per kind and reuses them.
#pragma once

#include <string>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Color.h"
#include "game/flow/Singleton.h"

namespace game {

class ParticleValuesSpawner : public Singleton<ParticleValuesSpawner> {
public:
    // The icon colour of each kind of pop-up.
    struct Particles {
        engine::Color takesMoney{1.0f, 0.82f, 0.2f, 1.0f};
        engine::Color takesGem{0.35f, 0.8f, 1.0f, 1.0f};
        engine::Color takesOil{0.2f, 0.2f, 0.25f, 1.0f};
    };
    enum class Kind { Money, Gem, Oil };

    engine::Ref<engine::GameObject> parent;  // UI object holding the pop-ups (stretched on the screen)
    Particles particles;
    float randomDistance = 60.0f;  // scatter radius in reference pixels
    float time = 0.1f;             // minimum seconds between two pop-ups
    float timer = 0.0f;
    std::vector<glm::vec2> randomDirection;
    int counter = 0;
    int sizePool = 4;
    std::vector<engine::Ref<engine::GameObject>> listMoney, listGem, listOil;

    static void SpawnMoneyParticles(double count);
    static void SpawnGemParticles(int count);
    static void SpawnOilParticles(double count);

    void Awake() override;
    void Update() override;

    // The text of the last pop-up shown, and how many were shown (for the screen and tests).
    const std::string& LastText() const { return lastText_; }
    int Shown() const { return shown_; }

private:
    void Spawn(Kind kind, const std::string& amount);
    engine::GameObject& MakePopup(Kind kind);
    std::vector<engine::Ref<engine::GameObject>>& PoolOf(Kind kind);
    glm::vec2 MinerOnScreen() const;
    std::string lastText_;
    int shown_ = 0;
};

}  // namespace game
