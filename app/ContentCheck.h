// ContentCheck: the content a run stands on (balance tables, settings files, island recipes), loaded
// and checked before the store is opened, so bad data stops the start and no save is ever written from it.
// Called once by GameApp at start-up.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/Json.h"

namespace deepisle {

// Exit code of a run stopped by its content (1: no store, 2: bad usage, 3: no screenshot).
inline constexpr int kContentErrorExit = 4;

struct ContentError {
    std::string file;                  // the content file at fault
    std::string problem;               // its first problem
    size_t more = 0;                   // how many further problems the file has
    std::vector<std::string> details;  // every problem of the file, for the log of a windowed run

    // "deepisle: content error in FILE: PROBLEM (and N more)", the one stderr line of a stopped run.
    std::string Line() const;
};

// Points the game at `contentDir`, registers the island parts, loads and checks the balance
// tables, every settings file (present, well-formed, each member of its type) and all ten island
// recipes. The first file at fault, or nothing when the content is sound. Quiet: the caller
// decides what reaches the console.
std::optional<ContentError> CheckContent(const std::filesystem::path& contentDir);

// The recipe of island 1..10 as the last sound CheckContent read it; null before one.
const engine::json::Json* CheckedRecipe(int island);
std::filesystem::path IslandRecipePath(const std::filesystem::path& contentDir, int island);

}  // namespace deepisle
