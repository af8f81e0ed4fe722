#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "game/flow/BalanceLoader.h"
#include "game/flow/GameContent.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"

namespace deepisle {
namespace {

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
    game::RegisterIslandParts();

    // The checkers read the balance through the scene lookups, which need a runtime; before the
    // run's own exists, an empty one stands in (no scene, so they fall back to the tables loaded here).
    std::optional<engine::Runtime> scratch;
    if (!engine::Runtime::HasCurrent()) scratch.emplace();

    std::vector<std::string> problems;
    if (!game::GameContent::LoadBalance(problems))
        return FirstOf(game::BalanceLoader::DefaultPath(contentDir), problems);

    // Island 1 is where every game starts and what any later island without a sound recipe of its
    // own plays (each is checked when it is loaded): it has no stand-in.
    const auto file = contentDir / "islands" / "island_01.json";
    engine::json::Json recipe;
    std::string error;
    if (!game::IslandBuilder::LoadRecipe(file, recipe, &error)) return FirstOf(file, {error});
    problems = game::IslandBuilder::Check(recipe);
    if (!problems.empty()) return FirstOf(file, problems);
    return std::nullopt;
}

}  // namespace deepisle
