// A phone reads the game's content out of its package, never from a folder: the whole start of
// island 1 (content check, locale, balance, islands, sounds, the UI's fonts and glyphs) runs here with
// every file served from memory by relative path, as the package's assets serve them, and no content
// folder named at all.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/GameApp.h"
#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "engine/ui/UiFonts.h"
#include "game/presentation/GameFonts.h"
#include "tests/platform/PackageFileReader.h"

namespace {

namespace fs = std::filesystem;

class PackagedContent : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "deepisle-package-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dataDir = pattern;
        package->AddFolder(DEEPISLE_CONTENT_DIR, "");
        package->AddFolder(DEEPISLE_BUILD_FONT_DIR, "fonts");
    }
    void TearDown() override {
        engine::FileReader::Install(nullptr);
        fs::remove_all(dataDir);
    }

    nlohmann::ordered_json RunHeadless(int frames) {
        deepisle::AppOptions options;
        options.headless = true;
        options.frames = frames;
        options.fps = 60;
        options.seed = 1;
        options.dataDir = dataDir.string();
        options.contentDir = "";  // the package's root: every content path stays relative
        options.logLevel = "error";
        deepisle::GameApp app(options);
        // In place of the platform's reader, the way a phone's platform installs the package's.
        engine::FileReader::Install(package);
        exitCode = app.Run();
        return app.Report();
    }

    // The atlas the game's UI bakes on its first drawn frame (a headless run draws none), from the
    // same package.
    std::unique_ptr<engine::UiFonts> LoadFonts() {
        engine::FileReader::Install(package);
        auto fonts = std::make_unique<engine::UiFonts>(game::GameFonts::Settings(""));
        engine::FileReader::Install(nullptr);
        return fonts;
    }

    fs::path dataDir;
    std::shared_ptr<testing_support::PackageFileReader> package =
        std::make_shared<testing_support::PackageFileReader>();
    int exitCode = -1;
};

TEST_F(PackagedContent, IslandOneStartsWithEveryFileReadFromThePackage) {
    engine::LogCapture log;
    const auto report = RunHeadless(30);
    EXPECT_EQ(exitCode, 0) << report.dump();
    EXPECT_FALSE(report["scene"].get<std::string>().empty()) << report.dump();
    EXPECT_GT(report["frames"].get<int64_t>(), 0);
    for (const char* file : {"islands/island_01.json", "locale/en.json", "locale/zh-CN.json", "settings/services.json"})
        EXPECT_TRUE(package->WasRead(file)) << file;
    // Only optional files are asked for and absent: the shipped sounds that override the built-in ones,
    // and the island recipes past the chain's last (how the chain's length is found).
    for (const std::string& miss : package->misses()) {
        const bool optionalSound = miss.starts_with("sounds/") && miss.ends_with(".wav");
        const bool pastTheChain =
            miss.starts_with("islands/island_") && miss.ends_with(".json") && std::stoi(miss.substr(15, 2)) > 10;
        EXPECT_TRUE(optionalSound || pastTheChain || miss.starts_with(dataDir.string())) << "asked for " << miss;
    }

    const auto fonts = LoadFonts();
    EXPECT_FALSE(fonts->usingFallbackFont());
    EXPECT_TRUE(fonts->HasGlyph(U'矿'));  // a character of the Chinese locale file
    for (const char* file : {"fonts/wqy-microhei.ttc", "fonts/DejaVuSans.ttf"})
        EXPECT_TRUE(package->WasRead(file)) << file;
    for (const auto& line : log.Lines()) EXPECT_NE(line.level, engine::LogLevel::Error) << line.text;
}

TEST_F(PackagedContent, APackageWithoutFontsStartsOnTheBuiltInFontWithALoggedError) {
    package->Remove("fonts/wqy-microhei.ttc");
    package->Remove("fonts/DejaVuSans.ttf");
    engine::LogCapture log;
    RunHeadless(10);
    EXPECT_EQ(exitCode, 0);
    const auto fonts = LoadFonts();
    EXPECT_TRUE(log.Contains(engine::LogLevel::Error, "fonts/wqy-microhei.ttc"));
    EXPECT_TRUE(fonts->usingFallbackFont());
    EXPECT_TRUE(fonts->HasGlyph(U'A'));
}

}  // namespace
