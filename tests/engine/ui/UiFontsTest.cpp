// The UI fonts come through the installed FileReader, from the content's fonts/ as on a phone, and a
// font nobody shipped leaves the UI on the built-in Latin font with a logged error instead of failing.
#include "engine/ui/UiFonts.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"
#include "tests/platform/PackageFileReader.h"

namespace engine {
namespace {

struct FontCase {
    const char* name;
    std::vector<std::string> packaged;  // font files the package's fonts/ holds
    bool builtInFont;                   // ImGui's Latin font stands in
    bool chinese;                       // 矿 gets a glyph
    LogLevel level;                     // the line naming the missing file, if any
    const char* missing;
};

// The case's name in test output, not its bytes.
void PrintTo(const FontCase& c, std::ostream* os) { *os << c.name; }

class UiFontsFromPackage : public ::testing::TestWithParam<FontCase> {
protected:
    void TearDown() override { FileReader::Install(nullptr); }
};

TEST_P(UiFontsFromPackage, FindFontsInThePackageOrFallBackWithALoggedLine) {
    const FontCase& c = GetParam();
    auto package = std::make_shared<testing_support::PackageFileReader>();
    for (const std::string& file : c.packaged) {
        std::string bytes, error;
        ASSERT_TRUE(FileReader::Plain().Read(std::string(DEEPISLE_BUILD_FONT_DIR) + "/" + file, bytes, &error))
            << error;
        package->Add("fonts/" + file, std::move(bytes));
    }
    package->Add("locale/zh-CN.json", R"({"mine": "矿"})");
    FileReader::Install(package);

    UiFontSettings settings;
    settings.fontDirs = {"fonts"};  // relative, as the content's folder is inside a phone's package
    settings.glyphSources = {"locale/zh-CN.json"};
    settings.bakeSizes = {16.0f};
    LogCapture log;
    UiFonts fonts(settings);

    EXPECT_EQ(fonts.usingFallbackFont(), c.builtInFont);
    EXPECT_TRUE(fonts.HasGlyph(U'A'));
    EXPECT_EQ(fonts.HasGlyph(U'矿'), c.chinese);
    if (*c.missing) {
        EXPECT_TRUE(log.Contains(c.level, std::string("fonts/") + c.missing)) << c.name;
    } else {
        EXPECT_FALSE(log.Contains(LogLevel::Warning, "UI font")) << c.name;
        EXPECT_FALSE(log.Contains(LogLevel::Error, "UI font")) << c.name;
    }
    // Nothing was looked for outside the package.
    for (const std::string& path : package->requests()) EXPECT_FALSE(path.starts_with("/")) << path;
}

INSTANTIATE_TEST_SUITE_P(
    Packages, UiFontsFromPackage,
    ::testing::Values(FontCase{"both", {"wqy-microhei.ttc", "DejaVuSans.ttf"}, false, true, LogLevel::Log, ""},
                      FontCase{
                          "no_symbol_font", {"wqy-microhei.ttc"}, false, true, LogLevel::Warning, "DejaVuSans.ttf"},
                      FontCase{"no_cjk_font", {"DejaVuSans.ttf"}, true, false, LogLevel::Error, "wqy-microhei.ttc"},
                      FontCase{"no_fonts", {}, true, false, LogLevel::Error, "wqy-microhei.ttc"}),
    [](const auto& info) { return std::string(info.param.name); });

// The build copies the system's fonts beside its content; that copy is where a desktop run finds them.
TEST(UiFontsBuildCopy, TheDefaultSettingsFindTheBuildsCopyOfTheFonts) {
    const UiFontSettings settings;
    ASSERT_EQ(settings.fontDirs, std::vector<std::string>{DEEPISLE_BUILD_FONT_DIR});
    std::string bytes;
    EXPECT_TRUE(
        FileReader::Plain().Read(std::string(DEEPISLE_BUILD_FONT_DIR) + "/" + settings.fontPath, bytes, nullptr));
    for (const std::string& more : settings.fallbackFontPaths)
        EXPECT_TRUE(FileReader::Plain().Read(std::string(DEEPISLE_BUILD_FONT_DIR) + "/" + more, bytes, nullptr))
            << more;
}

}  // namespace
}  // namespace engine
