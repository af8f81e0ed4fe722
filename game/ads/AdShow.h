// AdShow: what the ad facade waits to show next.
#pragma once

namespace game {

enum class AdShow { Premium = 0, Interstitial = 1, RateApp = 2 };

}  // namespace game
