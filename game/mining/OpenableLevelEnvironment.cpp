/*
 * Opens a mine object once and releases its reward. A trigger from a GroundDetector leads to
 * OpenChestAnimation, which marks the object as opened and then goes through SpawnItem to
 * InstantiateItem, where the item is created and set moving. The isUsedChest flag guards both
 * entry points. These steps are virtual, so a derived kind that replaces OpenChestAnimation has to
 * call MarkOpened itself.
 */
#include "game/mining/OpenableLevelEnvironment.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider.h"
#include "game/flow/GameSettings.h"
#include "game/flow/InventoryController.h"
#include "game/mining/ChestItem.h"
#include "game/mining/FindsTally.h"
#include "game/mining/FindsTemplates.h"
#include "game/mining/GroundDetector.h"

namespace game {

void OpenableLevelEnvironment::OpenChestAnimation() {
    // A bare openable (no kind of its own) only records that it was opened.
    if (isUsedChest) return;
    // Marking comes before spawning, so the flag is set and the colliders are off by the time the
    // item appears at the same spot.
    MarkOpened();
    SpawnItem();
}

void OpenableLevelEnvironment::SpawnItem() { InstantiateItem(); }

ChestItem* OpenableLevelEnvironment::InstantiateItem() {
    const bool hasStone = InventoryController::TeleportStone.Value();
    engine::Template tmpl = hasStone ? itemTemplate : FindsTemplates::Get(GameSettings::Data().Teleport());
    if (!tmpl) {
        engine::Log::Warning("{}: no item to release (template {} missing)", gameObject().name(),
                             hasStone ? "of the chest" : GameSettings::Data().Teleport());
        return nullptr;
    }
    engine::GameObject& go = engine::Instantiate(tmpl, transform().position() + itemOffset, glm::quat(1, 0, 0, 0));
    ChestItem* released = go.GetComponent<ChestItem>();
    if (!released) {
        engine::Log::Warning("{}: its item template has no ChestItem", gameObject().name());
        return nullptr;
    }
    engine::Log::Info("Finds: {} releases {}", gameObject().name(), go.name());
    released->StartMoveObject(false);
    return released;
}

void OpenableLevelEnvironment::OnTriggerEnter(engine::Collider& other) {
    if (isUsedChest || !other.gameObject().GetComponent<GroundDetector>()) return;
    OpenChestAnimation();
}

void OpenableLevelEnvironment::MarkOpened() {
    // The flag goes up first because both OnTriggerEnter and OpenChestAnimation test it; without
    // it a second contact would count and release again.
    isUsedChest = true;
    ++FindsTally::chestsOpened;
    engine::Log::Info("Finds: {} opened at ({:.1f}, {:.1f})", gameObject().name(), transform().position().x,
                      transform().position().y);
    gameObject().SetLayer(OpenedLayer);
    for (engine::Collider* c : gameObject().GetComponentsInChildren<engine::Collider>(true)) {
        c->gameObject().SetLayer(OpenedLayer);
        c->SetEnabled(false);
    }
}

}  // namespace game
