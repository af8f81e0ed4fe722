// The layers' include directions: engine/ knows nothing of the game, neither engine/ nor game/ knows
// platform/ or app/, and platform/ (which may use SDL, GL and JNI itself, and stands above the game: the
// desktop's stand-in advert network implements the game's mediation interface) never knows the app; each third-party
// library is included only in the engine area that wraps it. Each layer compiles against its own include root, so a
// wrong-way include of ours already fails to build; a library's header sits on everyone's include path, and this test
// is what keeps it in its area.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "RuleLines.h"

namespace {

namespace fs = std::filesystem;

// A third-party family: the header names that belong to it and the places that may include them
// (an engine area folder, or one file named by its path).
struct Family {
    const char* name;
    std::vector<std::string> prefixes;
    std::vector<std::string> allowed;
};

const std::vector<Family>& Families() {
    static const std::vector<Family> families = {
        {"Bullet", {"bt", "Bullet", "LinearMath/"}, {"engine/physics"}},
        {"SQLite", {"sqlite3"}, {"engine/store"}},
        {"curl", {"curl/"}, {"engine/web"}},
        {"OpenSSL", {"openssl/"}, {"engine/web"}},
        {"OpenAL", {"AL/"}, {"engine/audio"}},
        {"SDL", {"SDL"}, {"engine/app", "engine/input", "engine/render", "engine/ui"}},
        {"OpenGL", {"epoxy/", "GLES", "EGL/", "GL/", "KHR/"}, {"engine/app", "engine/render", "engine/ui"}},
        {"Dear ImGui", {"imgui", "backends/imgui"}, {"engine/ui"}},
        {"stb", {"stb/", "stb_"}, {"engine/render"}},
        {"spdlog", {"spdlog/"}, {"engine/core"}},
        {"tweeny", {"tweeny/"}, {"engine/tween"}},
        // Records and their helpers reach it through engine/json; two parsers that read plain
        // (key-sorted) JSON documents include it themselves.
        {"nlohmann-json",
         {"nlohmann/"},
         {"engine/json", "engine/locale/Localization.cpp", "game/flow/BalanceLoader.cpp"}},
        // Only platform/, the app and the tests may use these.
        {"JNI", {"jni.h"}, {}},
        {"cpp-httplib", {"httplib.h"}, {}},
        {"CLI11", {"CLI/"}, {}},
        {"GoogleTest", {"gtest/", "gmock/"}, {}},
        {"Google Benchmark", {"benchmark/"}, {}},
    };
    return families;
}

bool StartsWith(std::string_view text, std::string_view prefix) { return text.substr(0, prefix.size()) == prefix; }

// "engine/ui/Text.cpp" lies in "engine/ui" and is "engine/ui/Text.cpp".
bool Covers(const std::string& place, const std::string& file) {
    return file == place || StartsWith(file, place + "/");
}

// Every broken rule as "file: what it includes (why not)"; `root` holds engine/, game/ and platform/.
std::vector<std::string> Violations(const fs::path& root) {
    static const std::regex include(R"(^\s*#\s*include\s*([<"])([^>"]+)[>"])");
    std::vector<std::string> found;
    for (const char* layer : {"engine", "game", "platform"}) {
        if (!fs::is_directory(root / layer)) continue;
        for (const auto& entry : fs::recursive_directory_iterator(root / layer)) {
            const std::string ext = entry.path().extension().string();
            if (!entry.is_regular_file() || (ext != ".h" && ext != ".cpp" && ext != ".hpp" && ext != ".inl")) continue;
            const std::string file = fs::relative(entry.path(), root).generic_string();
            std::ifstream in(entry.path());
            std::string line;
            while (std::getline(in, line)) {
                std::smatch m;
                if (!std::regex_search(line, m, include)) continue;
                const std::string header = m[2].str();
                auto broken = [&](const std::string& why) { found.push_back(file + ": " + header + " (" + why + ")"); };
                const bool platformLayer = std::string_view(layer) == "platform";
                if (m[1].str() == "\"") {
                    if (StartsWith(header, "app/") || (!platformLayer && StartsWith(header, "platform/")))
                        broken(std::string(layer) + " never includes " + header.substr(0, header.find('/') + 1));
                    else if (std::string_view(layer) == "engine" && StartsWith(header, "game/"))
                        broken("the engine knows nothing of the game");
                    continue;
                }
                if (platformLayer) continue;
                for (const Family& family : Families()) {
                    if (std::none_of(family.prefixes.begin(), family.prefixes.end(),
                                     [&](const std::string& p) { return StartsWith(header, p); }))
                        continue;
                    if (std::none_of(family.allowed.begin(), family.allowed.end(),
                                     [&](const std::string& place) { return Covers(place, file); }))
                        broken(std::string(family.name) + " belongs to " +
                               (family.allowed.empty() ? std::string("platform/, app/ and tests")
                                                       : family.allowed.front()));
                    break;
                }
            }
        }
    }
    std::sort(found.begin(), found.end());
    return found;
}

}  // namespace

TEST(IncludeRule, EngineGameAndPlatformIncludeOnlyDownwardsAndEachLibraryInItsArea) {
    const std::vector<std::string> found = Violations(DEEPISLE_SOURCE_DIR);
    EXPECT_TRUE(found.empty()) << "wrong-way includes:" << RuleLines(found);
}

// A small tree with one of each fault: the rule must name every one, and nothing that is allowed.
TEST(IncludeRule, NamesEveryWrongWayIncludeOfAFixture) {
    const std::vector<std::string> found =
        Violations(fs::path(DEEPISLE_SOURCE_DIR) / "tests" / "platform" / "include_rule_fixture");
    const std::vector<std::string> expected = {
        "engine/core/Wrong.cpp: SDL.h (SDL belongs to engine/app)",
        "engine/core/Wrong.cpp: game/flow/GameController.h (the engine knows nothing of the game)",
        "engine/core/Wrong.cpp: platform/desktop/SdlWindow.h (engine never includes platform/)",
        "engine/ui/Wrong.h: jni.h (JNI belongs to platform/, app/ and tests)",
        "engine/ui/Wrong.h: sqlite3.h (SQLite belongs to engine/store)",
        "game/flow/Wrong.cpp: app/GameApp.h (game never includes app/)",
        "game/flow/Wrong.cpp: btBulletDynamicsCommon.h (Bullet belongs to engine/physics)",
        "game/flow/Wrong.cpp: nlohmann/json.hpp (nlohmann-json belongs to engine/json)",
        "platform/desktop/Wrong.cpp: app/GameApp.h (platform never includes app/)",
    };
    EXPECT_EQ(found, expected) << RuleLines(found);
}
