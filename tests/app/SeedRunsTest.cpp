// Whole headless runs from their seeds: one seed repeats exactly, different seeds start the clock
// at different times and so place the island's chests on different spots with other templates.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

// The run's --report line, or null when the run failed.
nlohmann::json Report(uint64_t seed, const std::string& tag) {
    const fs::path data = fs::temp_directory_path() / ("deepisle-seeds-" + std::to_string(::getpid())) / tag;
    fs::remove_all(data);
    const std::string command = std::string(DEEPISLE_GAME) +
                                " --headless --frames 240 --report --log-level off --seed " + std::to_string(seed) +
                                " --data-dir " + data.string();
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        if (::pclose(pipe) != 0) return nullptr;
    }
    fs::remove_all(data);
    const size_t line = out.rfind("{\"");
    return line == std::string::npos ? nullptr : nlohmann::json::parse(out.substr(line), nullptr, false);
}

TEST(SeedRuns, OneSeedRepeatsAndSeedsPlaceTheChestsApart) {
    const nlohmann::json first = Report(2, "first");
    const nlohmann::json again = Report(2, "again");
    ASSERT_TRUE(first.is_object() && again.is_object());
    EXPECT_EQ(first["digest"], again["digest"]);
    EXPECT_EQ(first["chestSpots"], again["chestSpots"]);
    ASSERT_EQ(first["chestSpots"].size(), 2u);

    std::set<std::string> placements = {first["chestSpots"].dump()};
    for (uint64_t seed : {1, 3, 4, 5}) {
        const nlohmann::json other = Report(seed, "seed" + std::to_string(seed));
        ASSERT_TRUE(other.is_object()) << "seed " << seed;
        placements.insert(other["chestSpots"].dump());
    }
    // Five seeds over island 1's four spots and five templates: the old fixed clock gave one.
    EXPECT_GE(placements.size(), 3u);
}

}  // namespace
