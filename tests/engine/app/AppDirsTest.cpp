#include "engine/app/AppDirs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;
using engine::AppDirs;

namespace {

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

TEST(AppDirsResolve, AnOverrideHoldsBothFoldersElseThePlatformsStay) {
    AppDirs platformDirs;
    platformDirs.dataDir = "/x/data/deepisle";
    platformDirs.configDir = "/x/cfg/deepisle";
    const AppDirs kept = AppDirs::Resolve({}, platformDirs);
    EXPECT_EQ(kept.dataDir, platformDirs.dataDir);
    EXPECT_EQ(kept.configDir, platformDirs.configDir);
    const AppDirs one = AppDirs::Resolve("/tmp/run1/", platformDirs);
    EXPECT_EQ(one.dataDir, fs::path("/tmp/run1"));
    EXPECT_EQ(one.configDir, fs::path("/tmp/run1/config"));
}

TEST(AppDirsResolve, RelativeOverrideBecomesAbsolute) {
    const AppDirs dirs = AppDirs::Resolve("some/where", AppDirs{});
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
