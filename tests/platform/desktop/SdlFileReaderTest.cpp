// Content comes through one reader: SDL_RWops on desktop and phone, the plain file system where no
// platform is installed. Both read whole files, refuse oversized ones and name the file they failed on.
#include "platform/desktop/SdlFileReader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/FileReader.h"
#include "engine/json/Json.h"
#include "platform/android/AndroidPlatform.h"

namespace {

namespace fs = std::filesystem;

class FileReaders : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "deepisle-reader-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        root = pattern;
        std::ofstream(root / "small.json", std::ios::binary) << R"({"a":1})";
        std::ofstream(root / "empty.txt", std::ios::binary);
    }
    void TearDown() override {
        engine::FileReader::Install(nullptr);
        fs::remove_all(root);
    }
    fs::path root;
};

TEST_F(FileReaders, ReadWholeFilesRefuseOversizedOnesAndNameTheFile) {
    const platform::SdlFileReader sdl;
    for (const engine::FileReader* reader :
         {&engine::FileReader::Plain(), static_cast<const engine::FileReader*>(&sdl)}) {
        std::string text, error;
        EXPECT_TRUE(reader->Read(root / "small.json", text, &error)) << error;
        EXPECT_EQ(text, R"({"a":1})");
        EXPECT_TRUE(reader->Read(root / "empty.txt", text, &error)) << error;
        EXPECT_EQ(text, "");

        EXPECT_FALSE(reader->Read(root / "small.json", text, &error, 4));
        EXPECT_NE(error.find("small.json"), std::string::npos) << error;
        EXPECT_NE(error.find("longer than 4 bytes"), std::string::npos) << error;

        EXPECT_FALSE(reader->Read(root / "missing.json", text, &error));
        EXPECT_NE(error.find("missing.json"), std::string::npos) << error;
        EXPECT_FALSE(reader->Read(root, text, &error)) << "a folder is no file";
    }
}

// A phone's content sits at the root of the package's assets and is read by relative path; SDL reads
// a relative path from the working folder here, so the same lookups are made from the content folder.
TEST_F(FileReaders, ThePhonePlatformReadsContentByRelativePathThroughTheInstalledReader) {
    const platform::AndroidPlatform phone;
    EXPECT_EQ(phone.ContentDir("/somewhere/content"), fs::path());
    engine::FileReader::Install(phone.Files());
    const fs::path before = fs::current_path();
    fs::current_path(DEEPISLE_CONTENT_DIR);
    engine::json::Json balance;
    std::string error;
    const bool read = engine::json::ReadFile(phone.ContentDir({}) / "settings" / "balance.json", balance, &error);
    fs::current_path(before);
    EXPECT_TRUE(read) << error;
    EXPECT_TRUE(balance.is_object());
}

}  // namespace
