// ABVersion: one cohort's variant: the cohort name it serves and its substitutions in order.
// Authored data (content/settings/ab_versions.json), read when a level scene is built.
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/json/Json.h"
#include "game/flow/Substitution.h"

namespace game {

class ABVersion {
public:
    std::string version;
    std::vector<std::unique_ptr<Substitution>> substitutions;

    void ExecuteAll();

    // Every variant of the file; a bad variant or substitution is logged and left out, so a
    // typo never applies half a change.
    static std::vector<ABVersion> LoadAll(const std::filesystem::path& path);
    static std::vector<ABVersion> FromJson(const engine::json::Json& json);
    // content/settings/ab_versions.json under the game's content.
    static std::filesystem::path DefaultPath();
};

}  // namespace game
