#include "app/ContentCheck.h"

#include <fmt/format.h>

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/json/Json.h"
#include "game/ads/PlatformSettings.h"
#include "game/economy/BoosterSettings.h"
#include "game/economy/IdleIncomeParts.h"
#include "game/flow/ABSettings.h"
#include "game/flow/ABVersion.h"
#include "game/flow/BalanceLoader.h"
#include "game/flow/GameContent.h"
#include "game/flow/LevelSpawner.h"
#include "game/flow/VoyageParts.h"
#include "game/level/IslandBuilder.h"
#include "game/level/IslandPartList.h"
#include "game/level/JsonShape.h"
#include "game/mining/FindsTemplates.h"

namespace deepisle {
namespace {

using engine::json::Json;
using Want = game::JsonShape::Want;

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

// One member a settings file must (or may) hold. The path walks objects by name; "[]" steps into
// every element of an array and "*" into every member of an object, so a rule reaches each
// channel's or token's entry without anything recursive running on the file.
struct Rule {
    const char* path;
    Want want;
    bool required;
};

void CheckRules(const Json& root, const std::vector<Rule>& rules, std::vector<std::string>& problems) {
    if (!root.is_object()) {
        problems.push_back("not a JSON object");
        return;
    }
    for (const Rule& rule : rules) {
        // Splits "settings[].advInfo.appKey" into its steps; the last one names the member checked.
        std::vector<std::string> steps;
        std::string step;
        for (const char* c = rule.path;; ++c) {
            if (*c == '.' || *c == '\0') {
                steps.push_back(step);
                step.clear();
                if (*c == '\0') break;
            } else {
                step += *c;
            }
        }
        std::vector<std::pair<const Json*, std::string>> at = {{&root, std::string()}};
        for (size_t s = 0; s + 1 < steps.size() && !at.empty(); ++s) {
            std::vector<std::pair<const Json*, std::string>> next;
            const bool each = steps[s].size() > 2 && steps[s].ends_with("[]");
            const std::string name = each ? steps[s].substr(0, steps[s].size() - 2) : steps[s];
            for (const auto& [node, where] : at) {
                if (!node->is_object() || !node->contains(name)) continue;
                const Json& member = (*node)[name];
                const std::string here = where.empty() ? name : where + "." + name;
                if (!each) {
                    next.emplace_back(&member, here);
                } else if (member.is_array()) {
                    for (size_t i = 0; i < member.size(); ++i)
                        next.emplace_back(&member[i], fmt::format("{}[{}]", here, i));
                }
            }
            at = std::move(next);
        }
        const std::string& key = steps.back();
        for (const auto& [node, where] : at) {
            const std::string& within = where;
            if (!node->is_object()) {
                problems.push_back(where + ": expected an object");
                continue;
            }
            if (key == "*") {
                for (auto it = node->begin(); it != node->end(); ++it)
                    if (!it.key().starts_with("_") && !game::JsonShape::Fits(it.value(), rule.want))
                        problems.push_back(game::JsonShape::Mismatch(within, it.key(), rule.want, it.value()));
                continue;
            }
            const auto it = node->find(key);
            if (it == node->end()) {
                if (rule.required) problems.push_back((where.empty() ? key : where + "." + key) + ": missing");
            } else if (!game::JsonShape::Fits(*it, rule.want)) {
                problems.push_back(game::JsonShape::Mismatch(within, key, rule.want, *it));
            }
        }
    }
}

// What a loader logs as rejected while it reads a file is that file's problem list.
std::vector<std::string> Complaints(const std::function<void()>& load) {
    engine::LogCapture capture;
    load();
    std::vector<std::string> out;
    for (const engine::LogLine& line : capture.Lines())
        if (line.level != engine::LogLevel::Log) out.push_back(line.text);
    return out;
}

struct SettingsFile {
    const char* name;
    std::vector<Rule> rules;
    std::function<void(const Json&, std::vector<std::string>&)> loader;  // the game's own reader, when it judges
};

const std::vector<SettingsFile>& SettingsFiles() {
    static const std::vector<SettingsFile> files = {
        {"boosters.json",
         {},
         [](const Json& json, std::vector<std::string>& problems) {
             for (const std::string& p : game::BoosterSettings::Check(json)) problems.push_back(p);
         }},
        {"ab_settings.json",
         {{"*", Want::Flag, false}},
         [](const Json&, std::vector<std::string>& problems) {
             for (const std::string& p : Complaints([] { game::ABSettings().ApplyAuthored(); })) problems.push_back(p);
         }},
        {"ab_versions.json",
         {{"versions", Want::Array, true},
          {"versions[].version", Want::Text, true},
          {"versions[].substitutions", Want::Array, true}},
         [](const Json& json, std::vector<std::string>& problems) {
             for (const std::string& p : Complaints([&] { game::ABVersion::FromJson(json); })) problems.push_back(p);
         }},
        {"platform_settings.json",
         {{"nowPlatform", Want::Text, true},
          {"settings", Want::Array, true},
          {"settings[]._name", Want::Text, false},
          {"settings[].productName", Want::Text, false},
          {"settings[].managerName", Want::Text, false},
          {"settings[].ditchName", Want::Text, true},
          {"settings[].umenKey", Want::Text, false},
          {"settings[].packageName", Want::Text, false},
          {"settings[].adjustAppToken", Want::Text, false},
          {"settings[].privacyPolicy", Want::Integer, false},
          {"settings[].advInfo", Want::Object, false},
          {"settings[].advInfo.*", Want::Text, false},
          {"host", Want::Object, false},
          {"host.*", Want::Object, false}},
         [](const Json& json, std::vector<std::string>& problems) {
             for (const std::string& p : Complaints([&] { game::PlatformSettings::FromJson(json); }))
                 problems.push_back(p);
         }},
        {"services.json",
         {{"antiAddictionHost", Want::Text, true},
          {"identityHost", Want::Text, true},
          {"reportHost", Want::Text, true},
          {"privacyPolicyHost", Want::Text, true},
          {"appCode", Want::Text, true},
          {"publisherKey", Want::Text, true},
          {"enableDetection", Want::Flag, true},
          {"privacyHoldSeconds", Want::Number, false},
          {"local", Want::Object, false},
          {"local.appCode", Want::Text, false},
          {"local.publisherKey", Want::Text, false}},
         {}},
        {"analytics_settings.json", {{"eventTokens", Want::Object, true}, {"eventTokens.*", Want::Text, false}}, {}},
    };
    return files;
}

std::optional<ContentError> CheckSettingsFile(const std::filesystem::path& dir, const SettingsFile& file) {
    const auto path = dir / file.name;
    Json json;
    std::string error;
    if (!engine::json::ReadFile(path, json, &error)) return FirstOf(path, {error});
    std::vector<std::string> problems;
    CheckRules(json, file.rules, problems);
    if (problems.empty() && file.loader) file.loader(json, problems);
    if (!problems.empty()) return FirstOf(path, problems);
    return std::nullopt;
}

// The recipes found sound by the last check, by island; the scenes build these and no other.
std::map<int, std::shared_ptr<const Json>>& Checked() {
    static std::map<int, std::shared_ptr<const Json>> recipes;
    return recipes;
}

}  // namespace

std::string ContentError::Line() const {
    return fmt::format("deepisle: content error in {}: {}{}", file, problem,
                       more > 0 ? fmt::format(" (and {} more)", more) : "");
}

const Json* CheckedRecipe(int island) {
    const auto it = Checked().find(island);
    return it == Checked().end() ? nullptr : it->second.get();
}

std::filesystem::path IslandRecipePath(const std::filesystem::path& contentDir, int island) {
    return contentDir / "islands" / fmt::format("island_{:02}.json", island);
}

std::optional<ContentError> CheckContent(const std::filesystem::path& contentDir) {
    const QuietLog quiet;
    Checked().clear();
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
    // The finds and secret floors the balance names are ones the game can build.
    problems = game::FindsTemplates::CheckBalance(game::GameContent::Balance());
    if (!problems.empty()) return FirstOf(game::BalanceLoader::DefaultPath(contentDir), problems);
    for (const SettingsFile& file : SettingsFiles())
        if (auto problem = CheckSettingsFile(contentDir / "settings", file)) return problem;

    // Every island of the chain has its own recipe: one that is missing or unsound stops the start,
    // so no island is ever built from another island's layout (its saved state would match the
    // wrong objects).
    // The chain is as long as the run of island_NN.json files from island_01 (never shorter than
    // the islands that are not replayed); a recipe past a gap in the numbers is a mistake, not an
    // island of its own.
    const int found = game::GameContent::IslandCount();
    std::string bytes;
    for (int later = found + 2; later <= 99; ++later) {
        if (const auto stray = IslandRecipePath(contentDir, later);
            engine::FileReader::Current().Read(stray, bytes, nullptr))
            return FirstOf(IslandRecipePath(contentDir, found + 1),
                           {fmt::format("cannot open: missing, though {} follows it", stray.filename().string())});
    }
    const int islands = game::LevelSpawner::CountLevels();
    std::map<int, std::shared_ptr<const Json>> sound;
    for (int island = 1; island <= islands; ++island) {
        const auto file = IslandRecipePath(contentDir, island);
        auto recipe = std::make_shared<Json>();
        std::string error;
        if (!game::IslandBuilder::LoadRecipe(file, *recipe, &error)) return FirstOf(file, {error});
        problems = game::IslandBuilder::Check(*recipe);
        if (!problems.empty()) return FirstOf(file, problems);
        sound[island] = std::move(recipe);
    }
    Checked() = std::move(sound);
    return std::nullopt;
}

}  // namespace deepisle
