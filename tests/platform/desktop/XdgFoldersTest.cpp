#include "platform/desktop/XdgFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>

namespace fs = std::filesystem;
using platform::XdgFolders;

namespace {

XdgFolders::EnvLookup FakeEnv(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

}  // namespace

TEST(XdgFolders, PicksTheXdgFoldersOrTheirDefaults) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        fs::path data;
        fs::path config;
    };
    const Case cases[] = {
        {"xdg set",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/cfg"}},
         "/x/data/deepisle",
         "/x/cfg/deepisle"},
        {"xdg unset", {{"HOME", "/home/a"}}, "/home/a/.local/share/deepisle", "/home/a/.config/deepisle"},
        {"xdg empty",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
         "/home/a/.local/share/deepisle",
         "/home/a/.config/deepisle"},
        {"xdg relative is ignored",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", "rel/data"}},
         "/home/a/.local/share/deepisle",
         "/home/a/.config/deepisle"},
    };
    for (const Case& c : cases) {
        const engine::AppDirs dirs = XdgFolders::Resolve(FakeEnv(c.env));
        EXPECT_EQ(dirs.dataDir, c.data) << c.name;
        EXPECT_EQ(dirs.configDir, c.config) << c.name;
    }
}
