// A phone keeps saves in the app's private folder, which SDL_GetPrefPath names (the app's internal
// storage on Android; under $XDG_DATA_HOME on this machine, where the same call is tested).
#include "platform/android/PrefPathFolders.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>

#include "platform/android/AndroidPlatform.h"

namespace fs = std::filesystem;

TEST(PrefPathFolders, TheSystemsPrivateFolderHoldsSavesAndSettingsAndIsOnlyOurs) {
    std::string pattern = (fs::temp_directory_path() / "deepisle-pref-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    const fs::path home = pattern;
    const char* old = std::getenv("XDG_DATA_HOME");
    const std::optional<std::string> kept = old ? std::optional<std::string>(old) : std::nullopt;
    setenv("XDG_DATA_HOME", home.c_str(), 1);

    const std::optional<engine::AppDirs> dirs = platform::PrefPathFolders::Resolve();
    const engine::AppDirs viaPlatform = platform::AndroidPlatform().PrivateFolders();
    if (kept) setenv("XDG_DATA_HOME", kept->c_str(), 1);
    else unsetenv("XDG_DATA_HOME");

    ASSERT_TRUE(dirs);
    EXPECT_EQ(dirs->dataDir, home / "deepisle");
    EXPECT_EQ(dirs->configDir, home / "deepisle" / "config");
    EXPECT_EQ(viaPlatform.dataDir, dirs->dataDir);
    std::string error;
    EXPECT_TRUE(dirs->EnsureAll(&error)) << error;
    struct stat info {};
    ASSERT_EQ(stat(dirs->configDir.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0700u);
    fs::remove_all(home);
}
