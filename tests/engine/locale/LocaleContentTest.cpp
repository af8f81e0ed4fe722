// Checks the shipped content/locale files: both languages parse, carry the same terms, and agree on
// the placeholders each text takes.
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/locale/Localization.h"

namespace engine {
namespace {

// DEEPISLE_CONTENT_DIR has to be defined as a string by the build.
const std::filesystem::path kLocaleDir = std::filesystem::path(DEEPISLE_CONTENT_DIR) / "locale";

// Reads the raw file without going through Localization, so the content itself is compared. If the
// file cannot be opened the text is empty, parse throws, and googletest reports the test as
// failed.
nlohmann::json ReadJson(const std::string& language) {
    std::ifstream in(kLocaleDir / (language + ".json"));
    std::stringstream text;
    text << in.rdbuf();
    return nlohmann::json::parse(text.str());
}

std::multiset<std::string> Placeholders(const std::string& text) {
    static const std::regex placeholder(R"(\{\d+\})");
    std::multiset<std::string> found;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), placeholder); it != std::sregex_iterator(); ++it)
        found.insert(it->str());
    return found;
}

TEST(LocaleContent, BothLanguagesLoadWithoutWarnings) {
    LogCapture log;
    Localization loc;
    EXPECT_TRUE(loc.LoadDirectory(kLocaleDir));
    EXPECT_TRUE(log.Lines().empty());
    // Guards against a load that finds next to nothing and so has nothing to warn about.
    EXPECT_GT(loc.Terms("en").size(), 20u);
}

TEST(LocaleContent, EveryTermExistsInBothLanguagesWithTheSamePlaceholders) {
    const nlohmann::json en = ReadJson("en");
    const nlohmann::json zh = ReadJson("zh-CN");
    for (const auto& [term, text] : en.items()) {
        SCOPED_TRACE(term);
        ASSERT_TRUE(zh.contains(term)) << "missing in zh-CN.json";
        ASSERT_TRUE(text.is_string());
        ASSERT_TRUE(zh[term].is_string());
        EXPECT_FALSE(text.get<std::string>().empty());
        EXPECT_FALSE(zh[term].get<std::string>().empty());
        EXPECT_EQ(Placeholders(text.get<std::string>()), Placeholders(zh[term].get<std::string>()));
    }
    for (const auto& [term, text] : zh.items()) EXPECT_TRUE(en.contains(term)) << term << " missing in en.json";
}

TEST(LocaleContent, TermsTheGameNamesArePresent) {
    Localization loc;
    loc.LoadDirectory(kLocaleDir);
    for (const char* term : {"textOnPlate", "textFirstBuy", "textIdleIncome", "idleIncomeMessage", "textOnAllFloorOpen",
                             "textOnCreditBuyLevel", "textDefaultBuy", "level", "capacity", "textPleaseConnect",
                             "textWaitInternet", "netNoNetwork", "netCannotConnect", "netTimeout",
                             "realNameInvalidInput", "levelCompleteTitle", "hintTeleport", "hintSpeed", "hintPower"}) {
        EXPECT_TRUE(loc.Has("en", term)) << term;
        EXPECT_TRUE(loc.Has("zh-CN", term)) << term;
    }
}

TEST(LocaleContent, IdleIncomeCaptionFitsItsInOrderFiller) {
    // The idle-income panel fills each "{" with the next value and skips two characters, so its caption
    // must hold exactly "{0}" then "{1}" and no other brace.
    for (const char* language : {"en", "zh-CN"}) {
        const std::string text = ReadJson(language)["textIdleIncome"].get<std::string>();
        SCOPED_TRACE(language);
        const size_t first = text.find('{');
        ASSERT_NE(first, std::string::npos);
        // The filler goes by order and ignores the index, so a caption with "{1}" before "{0}"
        // would show its values swapped, although the placeholder comparison above would accept
        // it.
        EXPECT_EQ(text.substr(first, 3), "{0}");
        const size_t second = text.find('{', first + 1);
        ASSERT_NE(second, std::string::npos);
        EXPECT_EQ(text.substr(second, 3), "{1}");
        EXPECT_EQ(text.find('{', second + 1), std::string::npos);
    }
}

TEST(LocaleContent, ChineseTextsMatchTheGameFixedWording) {
    Localization loc;
    loc.LoadDirectory(kLocaleDir);
    // Get takes no language and answers in the current one, so this has to come before the
    // lookups.
    loc.SetLanguage("zh-CN");
    // Whole strings are compared, so a change of wording in the content file has to be made here
    // as well.
    EXPECT_EQ(loc.Get("netNoNetwork"), "无网络");
    EXPECT_EQ(loc.Get("netCannotConnect"), "无法连接服务器");
    EXPECT_EQ(loc.Get("netTimeout"), "网络超时");
    EXPECT_EQ(loc.Get("realNameInvalidInput"), "您输入的信息有误,请重新输入");
    EXPECT_EQ(loc.Get("textAreaLocked"), "当前有区域未解锁");
}

}  // namespace
}  // namespace engine
