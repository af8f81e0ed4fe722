#include "game/economy/OilShopTrigger.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/physics/Collider.h"
#include "engine/scene_render/ColouredPiece.h"
#include "engine/scene_render/MeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/MoneySpawner.h"
#include "game/presentation/GameplaySounds.h"
#include "game/presentation/Vibration.h"

namespace game {

namespace {
constexpr glm::vec3 kUp{0.0f, 1.0f, 0.0f};
constexpr float kFlightSeconds = 0.5f;

engine::GameObject& MakeFlyingPiece(engine::Transform& shop, const char* name, engine::MeshId mesh,
                                    const glm::vec4& colour, float size) {
    engine::GameObject& go =
        engine::ColouredPiece::Add(shop.gameObject(), name, mesh, glm::vec3(0.0f), glm::vec3(1.0f), colour)
            .gameObject();
    go.transform().SetLocalScale(glm::vec3(size));
    return go;
}
}  // namespace

void OilShopTrigger::Awake() {
    randomDirection.clear();
    for (int i = 0; i < 20; ++i) {
        const float a = engine::Random::Range(0.0f, 6.2831853f);
        // The square root spreads the offsets evenly over a disc of radius 0.15; a plain random
        // radius would crowd them at the centre. A draw of 0.25 gives 0.5 * 0.15 = 0.075, the
        // circle that holds a quarter of the area.
        const float r = std::sqrt(engine::Random::Range(0.0f, 1.0f)) * 0.15f;
        randomDirection.emplace_back(std::cos(a) * r, std::sin(a) * r, 0.0f);
    }
}

void OilShopTrigger::OnTriggerEnter(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    player = engine::Ref<engine::GameObject>(other.gameObject());
    if (animOpen.IsActive()) animOpen.Kill();
    isOpenCap = true;
    if (engine::GameObject* cap = tankCap.Get())
        animOpen = engine::Tweens::LocalRotate(cap->transform(), glm::vec3(-120.0f, 0.0f, 0.0f), 0.5f)
                       .SetEase(engine::Ease::OutBounce);
}

void OilShopTrigger::OnTriggerExit(engine::Collider& other) {
    if (!other.CompareTag("Player")) return;
    player = engine::Ref<engine::GameObject>();
    if (!isOpenCap) return;
    if (lastOilMove.IsActive()) return;  // the cap closes when the last blob lands
    isOpenCap = false;
    CloseCap(true);
}

// With keep, the closing turn is stored in animOpen, where the next entry can kill it before
// opening the cap again.
void OilShopTrigger::CloseCap(bool keep) {
    if (animOpen.IsActive()) animOpen.Kill();
    engine::GameObject* cap = tankCap.Get();
    if (!cap) return;
    engine::Tween close = engine::Tweens::Turn(cap->transform(), glm::vec3(1.0f, 0.0f, 0.0f), 120.0f, 0.5f);
    if (keep) animOpen = close;
}

std::vector<glm::vec3> OilShopTrigger::OilPath(const glm::vec3& s, const glm::vec3& e) {
    const glm::vec3 b(s.x, e.y, s.z);
    const glm::vec3 d = e - b;
    const float len = glm::length(d);
    const glm::vec3 n = len > 1e-5f ? d / len : glm::vec3(0.0f);
    const float h = len * 0.5f;
    glm::vec3 r(0.0f);
    if (!randomDirection.empty()) {
        counter = (counter + 1) % static_cast<int>(randomDirection.size());
        r = randomDirection[static_cast<size_t>(counter)];
    }
    const glm::vec3 m = r + b + n * h + kUp * h;
    return {s + 0.5f * kUp, s, s - 0.5f * kUp, b + 0.5f * kUp, b, b - 0.5f * kUp,
            m + 0.5f * n,   m, m - 0.5f * n,   e - 0.5f * kUp, e, e + 0.5f * kUp};
}

void OilShopTrigger::Update() {
    if (engine::GameObject* miner = player.Get()) {
        timer -= engine::Time::deltaTime();
        const double total = InventoryController::GetOilValue();
        if (total > 0.0 && timer < 0.0f) {
            (void)miner;
            SellPortion();
        }
    }
    // A handle that is set but no longer active means the newest flight has ended. Clearing it
    // makes this run once, and dropping isOpenCap keeps a later exit from turning the cap a second
    // time.
    if (!lastOilMove.IsEmpty() && !lastOilMove.IsActive()) {
        lastOilMove = engine::Tween();
        isOpenCap = false;
        CloseCap(false);
    }
}

void OilShopTrigger::SellPortion() {
    const GameSettingsData& settings = GameSettings::Data();
    const float speed = settings.OilShop().Speed;
    timer = 0.05f / (speed > 0.0f ? speed : 1.0f);
    const double total = InventoryController::GetOilValue();
    double value = 0.0;
    const int kind = InventoryController::GetIndexOil(value, maxTakeTime, settings);
    if (kind < 0 || !(value > 0.0)) return;
    const auto& prices = settings.OilShop().CostOneUnit.OilPumpCosts;
    const double unit = kind < static_cast<int>(prices.size()) ? prices[static_cast<size_t>(kind)] : 0.0;
    const double payment = value * unit;
    ++portions_;
    oilSold_ += value;
    totalOilSold_ += value;
    GameplaySounds::OnOilSelling();

    // The oil has left the tank, so the money is the player's at once: the blob is only its picture.
    const glm::vec3 head = stickmanHead ? stickmanHead->transform().position() : transform().position();
    MoneySpawner::Pay(head, payment, total - value);

    engine::GameObject* miner = player.Get();
    const glm::vec3 start = miner ? miner->transform().position() - 0.4f * miner->transform().forward() + kUp
                                  : transform().position() + kUp;
    const auto& looks = settings.OilShop().material;
    const glm::vec4 colour = kind < static_cast<int>(looks.size()) ? looks[static_cast<size_t>(kind)].color
                                                                   : glm::vec4(0.1f, 0.1f, 0.1f, 1.0f);
    engine::GameObject& blob = MakeFlyingPiece(transform(), "OilBlob", engine::Meshes::Sphere, colour, 0.3f);
    blob.transform().SetPosition(start);
    const glm::vec3 end = exitPoint ? exitPoint->transform().position() : transform().position();
    engine::PathOptions options;
    options.kind = engine::PathKind::CubicBezier;
    options.resolution = 10;
    engine::Ref<engine::GameObject> ref(blob);
    lastOilMove =
        engine::Tweens::Path(blob.transform(), OilPath(start, end), kFlightSeconds, options).OnComplete([ref] {
            if (ref) engine::Runtime::Destroy(*ref);
            Vibration::VibrateHaptic();
        });
}

}  // namespace game
