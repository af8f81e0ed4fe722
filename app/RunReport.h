// RunReport: the game's side of the --report line — where the miner is and what he owns and
// has done — read from the live scene just before the quit path tears it down.
#pragma once

#include <nlohmann/json.hpp>

namespace deepisle {

nlohmann::ordered_json GameStateReport();
// Gems the miner took from the ground in this run (held or sold), finds' gems left out.
double GemsDug();

}  // namespace deepisle
