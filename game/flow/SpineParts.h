// SpineParts: the game spine's share of every level scene — the balance settings, the inventory,
// the level spawner and the game controller — registered with the island builder.
#pragma once

namespace game {

void RegisterSpineParts();

}  // namespace game
