#include "game/flow/GameContent.h"

#include <optional>

#include "engine/core/Log.h"
#include "game/flow/BalanceCheck.h"
#include "game/flow/BalanceLoader.h"

namespace game {
namespace {

std::filesystem::path g_dir = DEEPISLE_CONTENT_FALLBACK;
std::optional<GameSettingsData> g_balance;

}  // namespace

void GameContent::SetDirectory(const std::filesystem::path& dir) {
    g_dir = dir;
    g_balance.reset();
}

const std::filesystem::path& GameContent::Directory() { return g_dir; }

const GameSettingsData& GameContent::Balance() {
    if (!g_balance) {
        GameSettingsData data;
        std::vector<std::string> errors;
        if (!BalanceLoader::LoadFile(BalanceLoader::DefaultPath(g_dir), data, errors)) {
            for (const auto& e : errors) engine::Log::Error("Balance: {}", e);
        }
        for (const auto& p : CheckBalance(data)) engine::Log::Error("Balance check: {}", p);
        g_balance = std::move(data);
    }
    return *g_balance;
}

void GameContent::SetBalance(const GameSettingsData& data) { g_balance = data; }

void GameContent::Reset() { g_balance.reset(); }

}  // namespace game
