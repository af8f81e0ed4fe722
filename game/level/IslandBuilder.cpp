#include "game/level/IslandBuilder.h"

#include "engine/core/Log.h"
#include "game/level/RecipePlaceholder.h"
#include "game/level/RecipeValues.h"

#include <exception>
#include <set>

namespace game {

using engine::json::Json;

namespace {

// Members of the recipe that are values, not sections built into objects.
bool IsSection(const std::string& key, const Json& value) {
    if (key.empty() || key[0] == '_') return false;
    return value.is_object() || value.is_array();
}

void CheckCore(const Json& recipe, std::vector<std::string>& problems) {
    if (!recipe.is_object()) {
        problems.push_back("recipe: not a JSON object");
        return;
    }
    if (!RecipeValues::IsInt(recipe, "layoutVersion") || recipe["layoutVersion"].get<int>() < 1)
        problems.push_back("recipe: layoutVersion missing or not a positive integer (saves match objects by order)");
    const Json& floors = RecipeValues::Array(recipe, "floors");
    if (floors.empty()) problems.push_back("recipe: no floors");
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
}

}  // namespace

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
    CheckCore(recipe, problems);
    if (!recipe.is_object()) return problems;
    static const Json null;
    for (const auto& part : IslandParts::Ordered()) {
        if (!part.check) continue;
        const bool present = recipe.contains(part.section);
        if (!present && !part.alwaysRun) continue;
        try {
            part.check(recipe, present ? recipe[part.section] : null, problems);
        } catch (const std::exception& e) {
            problems.push_back(part.section + ": checker failed: " + e.what());
        }
    }
    return problems;
}

void IslandBuilder::Build(engine::Scene& scene, const Json& recipe) {
    static const Json null;
    const Json& root = recipe.is_object() ? recipe : null;
    IslandBuildContext context{scene, root, nullptr, {}};
    const auto parts = IslandParts::Ordered();
    std::set<std::string> built;
    for (const auto& p : parts) built.insert(p.section);

    bool placeholdersMade = false;
    auto makePlaceholders = [&] {
        placeholdersMade = true;
        if (!root.is_object()) return;
        for (auto it = root.begin(); it != root.end(); ++it) {
            if (!IsSection(it.key(), it.value()) || built.count(it.key())) continue;
            engine::Transform* parent = context.levelRoot ? &context.levelRoot->transform() : nullptr;
            engine::GameObject& go =
                parent ? engine::GameObject::Create(it.key(), parent) : scene.CreateObject(it.key());
            auto& holder = go.AddComponent<RecipePlaceholder>();
            holder.section = it.key();
            holder.data = it.value();
            context.anchors[it.key()] = &go;
        }
    };

    for (const auto& part : parts) {
        // The layout pass and anything after it see every object, placeholders included.
        if (part.order >= 1000 && !placeholdersMade) makePlaceholders();
        const bool present = root.is_object() && root.contains(part.section);
        if (!present && !part.alwaysRun) continue;
        if (!part.build) continue;
        try {
            part.build(context, present ? root[part.section] : null);
        } catch (const std::exception& e) {
            engine::Log::Error("IslandBuilder: part \"{}\" failed: {}", part.section, e.what());
        }
    }
    if (!placeholdersMade) makePlaceholders();
}

}  // namespace game
