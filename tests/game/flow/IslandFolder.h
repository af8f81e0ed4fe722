// IslandFolder: a content folder of islands 1 to N (empty recipes), which the game counts its
// islands in while the object lives: the level sequence is tested on a content of a known number
// of islands, whatever the game's own content holds.
#pragma once

#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "game/flow/GameContent.h"

class IslandFolder {
public:
    explicit IslandFolder(int count)
        : dir_(std::filesystem::temp_directory_path() /
               fmt::format("deepisle-islands-{}-{}", ::getpid(), reinterpret_cast<std::uintptr_t>(this))),
          before_(game::GameContent::Directory()) {
        std::filesystem::create_directories(dir_ / "islands");
        for (int n = 1; n <= count; ++n) Add(n);
        game::GameContent::SetDirectory(dir_);
    }
    ~IslandFolder() {
        game::GameContent::SetDirectory(before_);
        std::error_code error;
        std::filesystem::remove_all(dir_, error);
    }
    IslandFolder(const IslandFolder&) = delete;
    IslandFolder& operator=(const IslandFolder&) = delete;

    void Add(int island) { std::ofstream(dir_ / "islands" / fmt::format("island_{:02}.json", island)) << "{}"; }

private:
    std::filesystem::path dir_;
    std::filesystem::path before_;
};
