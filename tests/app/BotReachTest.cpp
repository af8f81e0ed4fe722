// The bot on an island whose floor 1 never gives (its ground is as hard as a whole island's
// health): it declares the rest of that floor out of reach, passes over the secret floor and the
// pumps that lie behind it, and goes up to the shops instead of striking at it for ever.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(BotReach, GroundOutOfReachSendsTheBotOnToItsNextWork) {
    const fs::path root = fs::temp_directory_path() / ("deepisle-bot-reach-" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root);
    const fs::path content = root / "content";
    fs::copy(DEEPISLE_CONTENT_DIR, content, fs::copy_options::recursive);
    const fs::path balance = content / "settings" / "balance.json";
    nlohmann::json settings = nlohmann::json::parse(Read(balance));
    settings["HealthShardGround"]["OilPumpCosts"][1] = 2000000000;
    std::ofstream(balance) << settings.dump(1);

    const fs::path data = root / "data";
    const std::string command = std::string(DEEPISLE_GAME) +
                                " --headless --bot --seed 1 --frames 60000 --report --log-level off --content-dir " +
                                content.string() + " --data-dir " + data.string();
    std::string out;
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        while (size_t n = std::fread(buffer, 1, sizeof buffer, pipe)) out.append(buffer, n);
        EXPECT_EQ(::pclose(pipe), 0);
    }
    const std::string log = Read(data / "deepisle.log");
    fs::remove_all(root);

    const size_t outOfReach = log.find("Bot: the rest of floor 1 is out of reach");
    ASSERT_NE(outOfReach, std::string::npos);
    EXPECT_NE(log.find("Bot: the pump at x -15.5 on floor 1 is behind ground out of reach", outOfReach),
              std::string::npos);
    EXPECT_NE(log.find("Bot: up to the shops", outOfReach), std::string::npos) << "it went on to its next work";
    const size_t line = out.rfind("{\"");
    ASSERT_NE(line, std::string::npos);
    const nlohmann::json report = nlohmann::json::parse(out.substr(line), nullptr, false);
    ASSERT_TRUE(report.is_object());
    EXPECT_GT(report["position"][1].get<double>(), -1.0) << "up on the surface, not at floor 1's ground";
}

}  // namespace
