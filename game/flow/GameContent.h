// GameContent: where the game's data lives (islands, balance, texts) and the balance tables
// loaded once per run. Set by the app at start-up; tests point it at the source tree.
#pragma once

#include <filesystem>
#include <memory>

#include "game/flow/GameSettingsData.h"

namespace game {

class GameContent {
public:
    static void SetDirectory(const std::filesystem::path& dir);
    static const std::filesystem::path& Directory();
    // The balance tables of content/settings/balance.json, loaded and checked on first use.
    // Bad data is logged and the built-in defaults are used instead.
    static const GameSettingsData& Balance();
    // Tests may install their own tables.
    static void SetBalance(const GameSettingsData& data);
    static void Reset();
};

}  // namespace game
