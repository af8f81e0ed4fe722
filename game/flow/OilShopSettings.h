// OilShopSettings: the oil shop: unit price and look of every oil kind (index = oil kind).
#pragma once

#include "game/flow/CostValues.h"
#include "game/flow/SettingsMaterial.h"
#include "game/flow/ShopSettings.h"

#include <vector>

namespace game {

struct OilShopSettings : ShopSettings {
    CostValues CostOneUnit;
    std::vector<SettingsMaterial> material;
};

}  // namespace game
