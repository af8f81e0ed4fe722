// GameContent: where the game's data lives (islands, balance, texts) and the balance tables
// loaded once per run. Set by the app at start-up; tests point it at the source tree.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "game/flow/GameSettingsData.h"

namespace game {

class GameContent {
public:
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& Directory();
    // How many islands the content has: islands/island_01.json, island_02.json... up to the first
    // number missing (at most 99).
    static int IslandCount();
    // Loads and checks content/settings/balance.json; on success the tables are the ones Balance()
    // serves. False with one line per problem when the file does not load or fails its check.
    static bool LoadBalance(std::vector<std::string>& problems);
    // The balance tables, loaded and checked on first use. Bad data is logged and the built-in
    // defaults are used (the app never starts a game on them: it stops at the content check).
    static const GameSettingsData& Balance();
    // Tests may install their own tables.
    static void SetBalance(const GameSettingsData& data);
    static void Reset();
};

}  // namespace game
