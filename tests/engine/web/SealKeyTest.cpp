// The sealing key on desktop: made once in a file only the player can read, the same key at the
// next start, a damaged file replaced, and seals that tell every changed byte.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "engine/web/SealKey.h"

using engine::SealKey;

TEST(SealKeyTest, TheKeyIsMadeOnceInAPrivateFileAndReadBackAtTheNextStart) {
    const auto dir = std::filesystem::temp_directory_path() / ("deepisle-seal-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    const auto file = dir / "config" / "seal.key";
    ASSERT_TRUE(SealKey::Open(file));
    struct stat st {};
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);
    EXPECT_EQ(std::filesystem::file_size(file), SealKey::kKeyBytes * 2);
    const std::string seal = SealKey::Seal("AntiAddictionData|true|20150601");
    EXPECT_EQ(seal.size(), 64u);
    EXPECT_TRUE(SealKey::Holds("AntiAddictionData|true|20150601", seal));
    EXPECT_FALSE(SealKey::Holds("AntiAddictionData|true|20150602", seal));
    EXPECT_FALSE(SealKey::Holds("AntiAddictionData|true|20150601", seal.substr(0, 63)));

    // The next start: the same key from the file, its mode closed again if someone opened it.
    SealKey::Clear();
    EXPECT_FALSE(SealKey::Holds("AntiAddictionData|true|20150601", seal)) << "no key, no seal holds";
    ::chmod(file.c_str(), 0644);
    ASSERT_TRUE(SealKey::Open(file));
    EXPECT_TRUE(SealKey::Holds("AntiAddictionData|true|20150601", seal));
    ASSERT_EQ(::stat(file.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0600u);

    // A file that holds no key is replaced by a new key: the old seals no longer hold.
    {
        std::ofstream out(file, std::ios::trunc);
        out << "not a key";
    }
    ASSERT_TRUE(SealKey::Open(file));
    EXPECT_FALSE(SealKey::Holds("AntiAddictionData|true|20150601", seal));
    EXPECT_EQ(std::filesystem::file_size(file), SealKey::kKeyBytes * 2);
    SealKey::Clear();
    std::filesystem::remove_all(dir);
}
