// AdsParts: the adverts' and cohorts' share of every level scene — the cohort flags, the ad
// facade, the cohort start-up and the analytics counters — registered with the island builder.
#pragma once

namespace game {

void RegisterAdsParts();

}  // namespace game
