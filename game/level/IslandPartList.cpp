#include "game/level/IslandPartList.h"

#include "game/ads/AdsParts.h"
#if DEEPISLE_DEBUG_TOOLS
#include "game/debug/DebugParts.h"
#endif
#include "game/economy/EconomyParts.h"
#include "game/economy/IdleIncomeParts.h"
#include "game/flow/SpineParts.h"
#include "game/flow/VoyageParts.h"
#include "game/mining/MiningParts.h"
#include "game/movement/MovementParts.h"
#include "game/presentation/PresentationParts.h"

namespace game {

void RegisterIslandParts() {
    RegisterSpineParts();
    RegisterMiningParts();  // with the finds
    RegisterMovementParts();
    RegisterPresentationParts();
#if DEEPISLE_DEBUG_TOOLS
    RegisterDebugParts();
#endif
    RegisterAdsParts();
    RegisterVoyageParts();
    RegisterIdleIncomeParts();
    RegisterEconomyParts();
}

}  // namespace game
