#include "game/flow/GameContent.h"

#include "engine/core/FileReader.h"

#include <optional>
#include <system_error>

#include <fmt/format.h>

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

int GameContent::IslandCount() {
    constexpr int kMost = 99;  // two digits in the file name
    // Asked of the platform's reader, never of the disk: a phone's islands sit in its package.
    int count = 0;
    std::string bytes;
    while (count < kMost && engine::FileReader::Current().Read(
                                g_dir / "islands" / fmt::format("island_{:02}.json", count + 1), bytes, nullptr))
        ++count;
    return count;
}

bool GameContent::LoadBalance(std::vector<std::string>& problems) {
    GameSettingsData data;
    std::vector<std::string> errors;
    if (!BalanceLoader::LoadFile(BalanceLoader::DefaultPath(g_dir), data, errors)) {
        problems.insert(problems.end(), errors.begin(), errors.end());
        if (errors.empty()) problems.push_back("the balance tables do not load");
        return false;
    }
    const std::vector<std::string> checked = CheckBalance(data);
    if (!checked.empty()) {
        problems.insert(problems.end(), checked.begin(), checked.end());
        return false;
    }
    g_balance = std::move(data);
    return true;
}

const GameSettingsData& GameContent::Balance() {
    if (!g_balance) {
        // The app checks the content before it starts the game, so only tools and tests get here
        // with bad tables; they see the problems logged and the built-in defaults.
        std::vector<std::string> problems;
        if (!LoadBalance(problems)) {
            for (const auto& p : problems) engine::Log::Error("Balance: {}", p);
            g_balance.emplace();
        }
    }
    return *g_balance;
}

void GameContent::SetBalance(const GameSettingsData& data) { g_balance = data; }

void GameContent::Reset() { g_balance.reset(); }

}  // namespace game
