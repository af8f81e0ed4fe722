#include "game/economy/StagingParts.h"

#if DEEPISLE_DEBUG_TOOLS

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/scene_render/MeshRenderer.h"
#include "game/economy/BalonVisualController.h"
#include "game/economy/CreatievsBalonUpgrader.h"
#include "game/economy/CreatievsPickUpgrader.h"
#include "game/economy/CreatievsToolsSettings.h"
#include "game/mining/PickVisualController.h"

namespace game {

void StagingParts::Build(IslandBuildContext& context, const engine::json::Json&) {
    engine::GameObject& staging = context.levelRoot
                                      ? engine::GameObject::Create("Staging", &context.levelRoot->transform())
                                      : context.scene.CreateObject("Staging");
    // The three tool set-ups a staging scene chooses among; an island plays the default one. (The
    // tool shop's own panel is no set-up: showing it at start would cover the screen.)
    auto& tools = staging.AddComponent<CreatievsToolsSettings>();
    tools.defaultPanel =
        engine::Ref<engine::GameObject>(&engine::GameObject::Create("DefaultSetUp", &staging.transform()));
    tools.hummerPanel =
        engine::Ref<engine::GameObject>(&engine::GameObject::Create("HummerSetUp", &staging.transform()));
    tools.balonPanel = engine::Ref<engine::GameObject>(&engine::GameObject::Create("BalonSetUp", &staging.transform()));

    PickVisualController* picks = engine::Runtime::FindFirst<PickVisualController>(true);
    auto& pick = staging.AddComponent<CreatievsPickUpgrader>();
    if (picks && !picks->picks.empty()) {
        pick.defaultPick = picks->picks.front();
        pick.upgradePick = picks->picks.back();
    }

    auto& balon = staging.AddComponent<CreatievsBalonUpgrader>();
    if (BalonVisualController* tank = engine::Runtime::FindFirst<BalonVisualController>(true)) {
        balon.balonSpine = tank->balon;
        // The pump the miner carries in the staged look: hidden until the button shows it.
        engine::GameObject& pump = engine::GameObject::Create("StagingPump", &tank->gameObject().transform());
        pump.transform().SetLocalPosition({0.0f, 1.1f, -0.35f});
        auto& r = pump.AddComponent<engine::MeshRenderer>();
        r.mesh = engine::Meshes::Cylinder;
        r.material.colour = {0.8f, 0.2f, 0.15f, 1.0f};
        r.localOffset = glm::scale(glm::mat4(1.0f), {0.25f, 0.3f, 0.25f});
        pump.SetActive(false);
        balon.pump = engine::Ref<engine::GameObject>(&pump);
    }
    if (picks && !picks->picks.empty() && picks->picks.front()) {
        engine::Transform* hand = picks->picks.front()->transform().parent();
        if (hand) balon.pick = engine::Ref<engine::GameObject>(&hand->gameObject());
    }
    balon.InitPanel();
}

void StagingParts::UpgradePick() {
    if (CreatievsPickUpgrader* pick = engine::Runtime::FindFirst<CreatievsPickUpgrader>()) pick->OnClick();
}

void StagingParts::ShowBalonLook() {
    if (CreatievsBalonUpgrader* balon = CreatievsBalonUpgrader::Instance()) balon->OnClick();
}

void StagingParts::Register() { IslandParts::Register("staging", 860, &StagingParts::Build, {}, true); }

}  // namespace game

#endif
