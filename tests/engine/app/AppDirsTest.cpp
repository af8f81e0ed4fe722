/*
 * Tests how the data and config directories are chosen and created. Resolve is given a fake
 * environment lookup, so its cases do not depend on the real variables of the machine. Ensure and
 * EnsureAll work on real directories under a temporary root that is made before each test and
 * deleted after it.
 */
#include "engine/app/AppDirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <string>

namespace fs = std::filesystem;
using engine::AppDirs;

namespace {

// Stands in for getenv: a missing name gives nullptr, while a name set to nothing gives an empty
// string. The returned pointer refers to the map held by the lambda, so it is good only while that
// lambda lives.
AppDirs::EnvLookup FakeEnv(std::map<std::string, std::string> values) {
    return [values = std::move(values)](const char* name) -> const char* {
        const auto it = values.find(name);
        return it == values.end() ? nullptr : it->second.c_str();
    };
}

class TempDir : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "deepisle-appdirs-XXXXXX").string();
        // mkdtemp replaces the trailing X characters in place, so it needs a writable buffer, and
        // root is read from it afterwards.
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
    }
    void TearDown() override { fs::remove_all(root); }
    fs::path root;
};

}  // namespace

TEST(AppDirsResolve, PicksXdgDefaultsAndOverride) {
    struct Case {
        const char* name;
        std::map<std::string, std::string> env;
        fs::path override;
        fs::path data;
        fs::path config;
    };
    // An empty or relative XDG value counts as unset and falls back to the path under HOME. An
    // override beats XDG_DATA_HOME and keeps config inside itself. Its trailing slash has to go,
    // because fs::path treats "/tmp/run1/" and "/tmp/run1" as different.
    const Case cases[] = {
        {"xdg set",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/x/data"}, {"XDG_CONFIG_HOME", "/x/cfg"}},
         {},
         "/x/data/deepisle",
         "/x/cfg/deepisle"},
        {"xdg unset", {{"HOME", "/home/a"}}, {}, "/home/a/.local/share/deepisle", "/home/a/.config/deepisle"},
        {"xdg empty",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", ""}, {"XDG_CONFIG_HOME", ""}},
         {},
         "/home/a/.local/share/deepisle",
         "/home/a/.config/deepisle"},
        {"xdg relative is ignored",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", "rel/data"}},
         {},
         "/home/a/.local/share/deepisle",
         "/home/a/.config/deepisle"},
        {"override holds both",
         {{"HOME", "/home/a"}, {"XDG_DATA_HOME", "/x/data"}},
         "/tmp/run1/",
         "/tmp/run1",
         "/tmp/run1/config"},
    };
    for (const Case& c : cases) {
        const AppDirs dirs = AppDirs::Resolve(c.override, FakeEnv(c.env));
        EXPECT_EQ(dirs.dataDir, c.data) << c.name;
        EXPECT_EQ(dirs.configDir, c.config) << c.name;
    }
}

TEST(AppDirsResolve, RelativeOverrideBecomesAbsolute) {
    // The environment is empty, so an override has to work without HOME.
    const AppDirs dirs = AppDirs::Resolve("some/where", FakeEnv({}));
    EXPECT_TRUE(dirs.dataDir.is_absolute());
    EXPECT_EQ(dirs.dataDir.filename(), "where");
}

using AppDirsEnsure = TempDir;

TEST_F(AppDirsEnsure, CreatesMissingChainPrivateAndLeavesNoProbe) {
    // Two parents are missing as well, so the whole chain has to be created.
    const fs::path dir = root / "a" / "b" / "deepisle";
    std::string error;
    ASSERT_TRUE(AppDirs::Ensure(dir, &error)) << error;
    for (const fs::path& p : {root / "a", root / "a" / "b", dir}) {
        struct stat info {};
        ASSERT_EQ(stat(p.c_str(), &info), 0) << p;
        // The mask drops the file type bits. The parents are checked too, as privacy applies to
        // the created levels and not just the last.
        EXPECT_EQ(info.st_mode & 0777, 0700u) << p;
    }
    EXPECT_TRUE(fs::is_empty(dir));
    // An existing directory is fine and is left as it was.
    EXPECT_TRUE(AppDirs::Ensure(dir, &error)) << error;
}

TEST_F(AppDirsEnsure, FailsClearlyUnderARegularFile) {
    // Permission bits do not stop root; a path through a regular file stops everyone.
    const fs::path file = root / "plain-file";
    // The temporary stream closes at the end of this statement, so the file is on disk before
    // Ensure runs.
    std::ofstream(file) << "x";
    struct Case {
        fs::path dir;
        const char* fragment;
    };
    // The regular file is first a parent of the requested path, then the path itself.
    const Case cases[] = {
        {file / "deepisle", "not a directory"},
        {file, "not a directory"},
        {"", "empty path"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(AppDirs::Ensure(c.dir, &error)) << c.dir;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
        // An empty path leaves no name to look for in the message.
        if (!c.dir.empty()) {
            EXPECT_NE(error.find(c.dir.string()), std::string::npos) << error;
        }
    }
}

TEST_F(AppDirsEnsure, EnsureAllStopsAtTheFirstBadDirectory) {
    std::ofstream(root / "file") << "x";
    AppDirs dirs;
    dirs.dataDir = root / "data";
    dirs.configDir = root / "file" / "config";
    std::string error;
    EXPECT_FALSE(dirs.EnsureAll(&error));
    // The data directory is handled before the config one and stays in place when the later step
    // fails.
    EXPECT_TRUE(fs::is_directory(dirs.dataDir));
    EXPECT_NE(error.find("config"), std::string::npos) << error;
}
