#include "game/ads/CrossPromoManager.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/flow/SaveDataManager.h"
#include "game/movement/PlayerController.h"

namespace game {
namespace {

bool OnFirstIsland() { return SaveDataManager::GetSaveGameData().indexLevel == 0; }

void ScaleOut(engine::GameObject* object) {
    if (!object) return;
    // The callback runs half a second later, when the object may already be destroyed, so it holds
    // a Ref and tests it instead of keeping the raw pointer.
    engine::Ref<engine::GameObject> ref(object);
    engine::Tweens::Scale(object->transform(), 0.0f, CrossPromoManager::kAnimationSeconds)
        .SetUpdate(true)
        .OnComplete([ref] {
            if (ref) ref->SetActive(false);
        });
}

}  // namespace

void CrossPromoManager::Start() {
    if (OnFirstIsland()) {
        if (engine::Transform* parent = transform().parent()) engine::Runtime::Destroy(parent->gameObject());
        else engine::Runtime::Destroy(gameObject());
        return;
    }
    if (auto* v = video.Get()) v->transform().SetLocalScale(glm::vec3(0.0f));
    transform().SetLocalScale(glm::vec3(0.0f));
    instance = engine::Ref<CrossPromoManager>(this);
    engine::Tweens::DelayedCall(
        kFirstCheckSeconds, [] { Initialize(); }, true, this);
}

void CrossPromoManager::Initialize() {
    if (isShowCrossPromo || OnFirstIsland()) return;
    // The loader can call this when no card is registered, so a null instance simply ends the
    // check.
    CrossPromoManager* panel = Instance();
    if (!panel) return;
    engine::Tweens::DelayedCall(
        kShowDelaySeconds, [panel] { panel->ShowCrossPromo(); }, true, panel);
}

void CrossPromoManager::Hide() {
    ScaleOut(video.Get());
    ScaleOut(&gameObject());
}

engine::Routine CrossPromoManager::Timer() {
    isShowCrossPromo = true;
    // The video Ref may be empty, which puts a null in the list for the loop to skip; the card
    // itself is always animated.
    for (engine::Transform* t : {video ? &video->transform() : nullptr, &transform()}) {
        if (!t) continue;
        t->SetLocalScale(glm::vec3(0.0f));
        engine::Tweens::Scale(*t, 1.0f, kAnimationSeconds).SetEase(engine::Ease::OutBounce).SetUpdate(true);
    }
    co_await engine::WaitSeconds{2.0f};
    // The position is sampled after the first two seconds. The routine then ends as soon as the
    // player moves at all, or once three more seconds of frame time have added up, so it lasts
    // about five seconds at most for a player standing still.
    const glm::vec3 stand = PlayerController::Position();
    float waited = 0.0f;
    while (waited < 3.0f && PlayerController::Position() == stand) {
        co_await engine::NextFrame{};
        waited += engine::Time::deltaTime();
    }
}

CrossPromoManager& CrossPromoManager::Build(engine::GameObject& parent) {
    using engine::GameObject;
    GameObject& panel = GameObject::Create("CrossPromo", &parent.transform());
    auto& rect = panel.AddComponent<engine::RectTransform>();
    // Anchors and pivot all sit at the top right, so the offset places the card's own top right
    // corner 24 units left of and 200 below the parent's.
    rect.SetAnchors({1.0f, 1.0f}, {1.0f, 1.0f});
    rect.pivot = {1.0f, 1.0f};
    rect.anchoredPosition = {-24.0f, -200.0f};
    rect.sizeDelta = {320.0f, 420.0f};
    CrossPromoManager& manager = panel.AddComponent<CrossPromoManager>();

    GameObject& content = GameObject::Create("Content", &panel.transform());
    content.AddComponent<engine::RectTransform>().Stretch();
    content.AddComponent<engine::Image>().color = engine::Color::Rgba8(250, 246, 232);
    GameObject& video = GameObject::Create("Video", &content.transform());
    auto& videoRect = video.AddComponent<engine::RectTransform>();
    videoRect.Stretch(16, 150, 16, 16);
    video.AddComponent<engine::Image>().color = engine::Color::Rgba8(10, 12, 16);
    GameObject& name = GameObject::Create("GameName", &content.transform());
    name.AddComponent<engine::RectTransform>().Stretch(16, 80, 16, 280);
    auto& nameText = name.AddComponent<engine::Text>();
    nameText.fontSize = 36;
    nameText.color = engine::Color::Rgba8(40, 40, 48);
    GameObject& play = GameObject::Create("Button", &content.transform());
    play.AddComponent<engine::RectTransform>().Stretch(40, 16, 40, 350);
    play.AddComponent<engine::Image>().color = engine::Color::Rgba8(60, 170, 90);
    auto& playButton = play.AddComponent<engine::Button>();

    manager.content = engine::Ref<GameObject>(content);
    manager.video = engine::Ref<GameObject>(video);
    manager.gameNameText = engine::Ref<engine::Text>(nameText);
    manager.button = engine::Ref<engine::Button>(playButton);
    return manager;
}

}  // namespace game
