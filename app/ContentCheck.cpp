#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/flow/BalanceLoader.h"
#include "game/flow/GameContent.h"
#include "game/flow/SpineParts.h"
#include "game/economy/IdleIncomeParts.h"
#include "game/flow/VoyageParts.h"
#include "game/level/IslandBuilder.h"
#include "game/mining/MiningParts.h"
#include "game/movement/MovementParts.h"
#include "game/presentation/PresentationParts.h"

namespace deepisle {
namespace {

constexpr int kIslands = 10;

ContentError FirstOf(const std::filesystem::path& file, const std::vector<std::string>& problems) {
    return {file.string(), problems.empty() ? std::string("cannot be used") : problems.front(),
            problems.empty() ? 0 : problems.size() - 1, problems};
}

// The loaders log what they reject; here the caller reports it, once.
class QuietLog {
public:
    QuietLog() : level_(engine::Log::GetLevel()) { engine::Log::SetLevel(engine::LogLevel::Off); }
    ~QuietLog() { engine::Log::SetLevel(level_); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    engine::LogLevel level_;
};

}  // namespace

std::string ContentError::Line() const {
    return fmt::format("deepisle: content error in {}: {}{}", file, problem,
                       more > 0 ? fmt::format(" (and {} more)", more) : "");
}

std::optional<ContentError> CheckContent(const std::filesystem::path& contentDir) {
    const QuietLog quiet;
    game::GameContent::SetDirectory(contentDir);
    // The recipe checkers belong to the parts that build each section.
    game::RegisterSpineParts();
    game::RegisterMiningParts();
    game::RegisterMovementParts();
    game::RegisterPresentationParts();
    game::RegisterVoyageParts();
    game::RegisterIdleIncomeParts();

    // The checkers read the balance through the scene lookups, which need a runtime; before the
    // run's own exists, an empty one stands in (no scene, so they fall back to the tables loaded here).
    std::optional<engine::Runtime> scratch;
    if (!engine::Runtime::HasCurrent()) scratch.emplace();

    std::vector<std::string> problems;
    if (!game::GameContent::LoadBalance(problems))
        return FirstOf(game::BalanceLoader::DefaultPath(contentDir), problems);

    for (int index = 1; index <= kIslands; ++index) {
        const auto file = contentDir / "islands" / fmt::format("island_{:02}.json", index);
        std::error_code ec;
        // Later islands without a recipe of their own play island 1's; island 1 has no stand-in.
        if (index > 1 && !std::filesystem::exists(file, ec)) continue;
        engine::json::Json recipe;
        std::string error;
        if (!game::IslandBuilder::LoadRecipe(file, recipe, &error)) return FirstOf(file, {error});
        problems = game::IslandBuilder::Check(recipe);
        if (!problems.empty()) return FirstOf(file, problems);
    }
    return std::nullopt;
}

}  // namespace deepisle
