#include "game/level/IslandBuilder.h"

#include "engine/core/Log.h"
#include "game/level/IslandSafetyNet.h"
#include "game/level/JsonShape.h"
#include "game/level/RecipePlaceholder.h"
#include "game/level/RecipeValues.h"

#include <cmath>
#include <cstdint>
#include <exception>
#include <initializer_list>
#include <optional>
#include <set>

namespace game {

using engine::json::Json;

namespace {

// Members of the recipe that are values, not sections built into objects.
bool IsSection(const std::string& key, const Json& value) {
    // Keys starting with an underscore never get a placeholder, even when they hold an object or
    // array.
    if (key.empty() || key[0] == '_') return false;
    return value.is_object() || value.is_array();
}

// A block past these would stall the start or exhaust memory; island 1's blocks hold 200 shards.
constexpr double kMaxShardsPerBlock = 5000;
// Twenty blocks at the full 5000 reach this total exactly, and the check still accepts that.
constexpr double kMaxShardsPerIsland = 100000;
constexpr double kMaxBlockSide = 200;  // world units
// Also keeps zero and negative shards out of the divisions that count the grid.
constexpr double kMinShardSize = 0.05;

using Want = JsonShape::Want;

bool Typed(const Json& obj, const std::string& where, std::initializer_list<std::pair<const char*, Want>> members,
           std::vector<std::string>& problems) {
    return JsonShape::Typed(obj, where, members, problems);
}

// Bounds a block's shard grid before anything is allocated; counts in double so that no size or
// shard can overflow the check itself. Returns the block's shard count (a grid of none is the
// floors checker's to report), or nothing when the grid is refused (with its problem).
std::optional<double> CheckBlockShape(const Json& block, const std::string& where, std::vector<std::string>& problems) {
    const bool typed = Typed(block, where,
                             {{"name", Want::Text},
                              {"x", Want::Number},
                              {"z", Want::Number},
                              {"size", Want::Vec3},
                              {"shard", Want::Number},
                              {"gems", Want::Array},
                              {"material", Want::Integer}},
                             problems);
    if (!typed) return std::nullopt;
    const glm::dvec3 size =
        block.contains("size")
            ? glm::dvec3(block["size"][0].get<double>(), block["size"][1].get<double>(), block["size"][2].get<double>())
            : glm::dvec3(10.0, 2.5, 1.0);
    const double shard = block.contains("shard") ? block["shard"].get<double>() : 0.5;
    for (int i = 0; i < 3; ++i) {
        if (!(size[i] > 0.0 && size[i] <= kMaxBlockSide)) {
            problems.push_back(where + ".size: each side must be above 0 and at most " +
                               std::to_string(int(kMaxBlockSide)));
            return std::nullopt;
        }
    }
    if (!(shard >= kMinShardSize)) {
        problems.push_back(where + ".shard: " + block.value("shard", Json(shard)).dump() +
                           " is below the smallest shard (" + Json(kMinShardSize).dump() + ")");
        return std::nullopt;
    }
    const double count = std::round(size.x / shard) * std::round(size.y / shard) * std::round(size.z / shard);
    if (count > kMaxShardsPerBlock) {
        problems.push_back(where + ": size and shard give " + Json(count).dump() + " shards, more than " +
                           std::to_string(int(kMaxShardsPerBlock)) + " a block");
        return std::nullopt;
    }
    for (size_t g = 0; g < RecipeValues::Array(block, "gems").size(); ++g)
        Typed(block["gems"][g], where + ".gems[" + std::to_string(g) + "]",
              {{"Index", Want::Integer}, {"Procent", Want::Number}}, problems);
    return count;
}

// Member types of the floors, and the shard budget of every block and of the whole island. False
// when some block's grid was refused: nothing may size those blocks, the parts' checkers included.
bool CheckFloorShapes(const Json& floors, std::vector<std::string>& problems) {
    bool sound = true;
    double islandShards = 0;
    for (size_t i = 0; i < floors.size(); ++i) {
        const std::string where = "floors[" + std::to_string(i) + "]";
        const Json& f = floors[i];
        if (!Typed(f, where,
                   {{"y", Want::Number}, {"tunnel", Want::Object}, {"blocks", Want::Array}, {"pumps", Want::Array}},
                   problems))
            continue;
        if (f.contains("tunnel"))
            Typed(f["tunnel"], where + ".tunnel",
                  {{"xMin", Want::Number},
                   {"xMax", Want::Number},
                   {"zMin", Want::Number},
                   {"zMax", Want::Number},
                   {"height", Want::Number},
                   {"thickness", Want::Number},
                   {"holes", Want::Array}},
                  problems);
        const Json& blocks = RecipeValues::Array(f, "blocks");
        for (size_t b = 0; b < blocks.size(); ++b) {
            const auto shards = CheckBlockShape(blocks[b], where + ".blocks[" + std::to_string(b) + "]", problems);
            sound = sound && shards.has_value();
            islandShards += shards.value_or(0.0);
        }
        const Json& pumps = RecipeValues::Array(f, "pumps");
        for (size_t p = 0; p < pumps.size(); ++p)
            Typed(pumps[p], where + ".pumps[" + std::to_string(p) + "]",
                  {{"name", Want::Text},
                   {"x", Want::Number},
                   {"z", Want::Number},
                   {"hole", Want::Integer},
                   {"oil", Want::Integer}},
                  problems);
    }
    if (islandShards > kMaxShardsPerIsland)
        problems.push_back("floors: the island's blocks hold " + Json(islandShards).dump() + " shards, more than " +
                           std::to_string(int(kMaxShardsPerIsland)));
    return sound;
}

// False when the recipe's blocks cannot safely be sized (see CheckFloorShapes).
bool CheckCore(const Json& recipe, std::vector<std::string>& problems) {
    if (!recipe.is_object()) {
        problems.push_back("recipe: not a JSON object");
        return false;
    }
    if (!RecipeValues::IsInt(recipe, "layoutVersion") || recipe["layoutVersion"].get<int>() < 1)
        problems.push_back("recipe: layoutVersion missing or not a positive integer (saves match objects by order)");
    if (recipe.contains("floors") && !recipe["floors"].is_array()) problems.push_back("floors: not an array");
    if (recipe.contains("level"))
        Typed(recipe["level"], "level",
              {{"name", Want::Text},
               {"textOnPlate", Want::Text},
               {"mineZ", Want::Number},
               {"plate", Want::Object},
               {"surface", Want::Object}},
              problems);
    const Json& floors = RecipeValues::Array(recipe, "floors");
    if (floors.empty()) problems.push_back("recipe: no floors");
    const bool sound = CheckFloorShapes(floors, problems);
    for (size_t i = 0; i < floors.size(); ++i) {
        const Json& f = floors[i];
        if (!f.is_object()) {
            problems.push_back("floors[" + std::to_string(i) + "]: not an object");
            continue;
        }
        if (!RecipeValues::IsInt(f, "floor")) {
            problems.push_back("floors[" + std::to_string(i) + "]: missing integer \"floor\"");
        } else if (f["floor"].get<int>() != static_cast<int>(i)) {
            problems.push_back("floors[" + std::to_string(i) + "]: floor " + std::to_string(f["floor"].get<int>()) +
                               " out of sequence; floors are numbered 0, 1, 2... without gaps");
        }
    }
    return sound;
}

}  // namespace

// Every failure is logged here and also copied to error, which may be null. The file is parsed
// into a local value, so out keeps its old content unless the whole read succeeds.
bool IslandBuilder::LoadRecipe(const std::filesystem::path& file, Json& out, std::string* error) {
    std::string why;
    Json parsed;
    if (!engine::json::ReadFile(file, parsed, &why)) {
        engine::Log::Error("IslandBuilder: cannot read recipe {}: {}", file.string(), why);
        if (error) *error = why;
        return false;
    }
    if (!parsed.is_object()) {
        why = "recipe is not a JSON object";
        engine::Log::Error("IslandBuilder: {}: {}", file.string(), why);
        if (error) *error = why;
        return false;
    }
    out = std::move(parsed);
    return true;
}

std::vector<std::string> IslandBuilder::Check(const Json& recipe) {
    std::vector<std::string> problems;
    // The parts' checkers size the blocks the core check vouches for; blocks it refused are reported
    // as they stand and never sized by anyone.
    if (!CheckCore(recipe, problems)) return problems;
    // Passed as the section to parts marked alwaysRun when the recipe lacks theirs, so such a
    // checker must accept a null value. Being static, it outlives every reference handed out.
    static const Json null;
    for (const auto& part : IslandParts::Ordered()) {
        if (!part.check) continue;
        const bool present = recipe.contains(part.section);
        if (!present && !part.alwaysRun) continue;
        // A throwing checker becomes one more problem in the list, and those after it still get
        // their turn.
        try {
            part.check(recipe, present ? recipe[part.section] : null, problems);
        } catch (const std::exception& e) {
            problems.push_back(part.section + ": checker failed: " + e.what());
        }
    }
    return problems;
}

// A recipe that is not an object skips the core check and is built as null: only alwaysRun parts
// run, and no placeholders are made. An object whose block grid is refused builds nothing at all,
// so the scene is left untouched.
void IslandBuilder::Build(engine::Scene& scene, const Json& recipe) {
    std::vector<std::string> problems;
    if (recipe.is_object() && !CheckCore(recipe, problems)) {
        engine::Log::Error("IslandBuilder: the recipe is not built: {}",
                           problems.empty() ? std::string("its blocks cannot be sized") : problems.front());
        return;
    }
    static const Json null;
    const Json& root = recipe.is_object() ? recipe : null;
    // The level root starts out null and the anchors empty; parts receive the context by reference
    // and can fill them in for those that follow.
    IslandBuildContext context{scene, root, nullptr, {}};
    const auto parts = IslandParts::Ordered();
    std::set<std::string> built;
    // Counts every registered section, including one with only a checker, so such a section gets
    // neither a build nor a placeholder.
    for (const auto& p : parts) built.insert(p.section);

    // Placeholders are made at one of two points below, and this flag keeps the second from
    // repeating the first.
    bool placeholdersMade = false;
    auto makePlaceholders = [&] {
        placeholdersMade = true;
        if (!root.is_object()) return;
        for (auto it = root.begin(); it != root.end(); ++it) {
            // Plain values such as layoutVersion are passed over, as are sections that a part has
            // claimed.
            if (!IsSection(it.key(), it.value()) || built.count(it.key())) continue;
            // Hangs the placeholder under the level root if a part has set one by now, otherwise
            // directly in the scene.
            engine::Transform* parent = context.levelRoot ? &context.levelRoot->transform() : nullptr;
            engine::GameObject& go =
                parent ? engine::GameObject::Create(it.key(), parent) : scene.CreateObject(it.key());
            auto& holder = go.AddComponent<RecipePlaceholder>();
            holder.section = it.key();
            holder.data = it.value();
            // Later parts can find the placeholder by its section name; an anchor already stored
            // under that name is replaced.
            context.anchors[it.key()] = &go;
        }
    };

    // Parts arrive in ascending order, so the first with order 1000 or more triggers the
    // placeholders, even if that part is itself skipped for want of its section. At order 999 they
    // do not exist yet.
    for (const auto& part : parts) {
        // The layout pass and anything after it see every object, placeholders included.
        if (part.order >= 1000 && !placeholdersMade) makePlaceholders();
        const bool present = root.is_object() && root.contains(part.section);
        if (!present && !part.alwaysRun) continue;
        if (!part.build) continue;
        // A failure is logged and the loop goes on; objects the part made before throwing are not
        // removed here.
        try {
            part.build(context, present ? root[part.section] : null);
        } catch (const std::exception& e) {
            engine::Log::Error("IslandBuilder: part \"{}\" failed: {}", part.section, e.what());
        }
    }
    // Covers the case where no registered part has an order of 1000 or more.
    if (!placeholdersMade) makePlaceholders();
    // Runs after all parts so that the net can hang from the level root whichever part set it.
    IslandSafetyNet::Build(context);
}

}  // namespace game
