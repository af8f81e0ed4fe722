// Every text the player reads comes from the locale tables: labels name terms both languages have,
// no label is a literal in code, and switching the language re-labels the screen at once.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/locale/Localization.h"
#include "engine/store/Prefs.h"
#include "engine/store/PrefsStore.h"
#include "engine/ui/Text.h"
#include "game/flow/StoreKeys.h"
#include "game/presentation/LanguageSetting.h"
#include "game/presentation/LocalizedText.h"
#include "game/presentation/PresentationParts.h"

namespace {

namespace fs = std::filesystem;

std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

// What a label may show without a term: nothing, or an amount ("40", "1.5k", "+3", "12/30").
bool IsAmount(const std::string& text) {
    static const std::regex amount(R"(^[+\-x]?[0-9][0-9.,]*[a-zA-Z%]{0,2}( ?/ ?[0-9][0-9.,]*[a-zA-Z]{0,2})?$)");
    return text.empty() || std::regex_match(text, amount);
}

class LocaleTextTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = engine::PrefsStore::OpenInMemory();
        engine::Prefs::Bind(store.get());
        ASSERT_TRUE(localization.LoadDirectory(fs::path(DEEPISLE_CONTENT_DIR) / "locale"));
    }
    void TearDown() override { engine::Prefs::Bind(nullptr); }
    // A label set once from a term's text (screens that never change language while shown).
    bool IsTermText(const std::string& text) const {
        for (const std::string& term : localization.Terms(localization.Language()))
            if (localization.Has(engine::Localization::kEnglish, term) &&
                localization.Has(engine::Localization::kChinese, term) && localization.Get(term) == text)
                return true;
        return false;
    }
    bool BothHave(const std::string& term) const {
        return localization.Has(engine::Localization::kEnglish, term) &&
               localization.Has(engine::Localization::kChinese, term);
    }
    std::unique_ptr<engine::PrefsStore> store;
    engine::Localization localization;
};

}  // namespace

TEST_F(LocaleTextTest, NoLabelInTheGameOrTheAppIsALiteralAndEveryTermIsInBothTables) {
    // A literal handed to a label (AddText(go, "Tap", ...), text = "Tap", a GUI button) is a text the
    // player reads in one language only; a term handed to a label must be in both tables.
    const std::regex literal(
        R"re((AddText\([^,]+,\s*|\.text\s*=\s*|DebugGui::(Button|BeginWindow|Text)\()"([^"]*)")re");
    const std::regex term(R"re((AddLabel\([^,]+,\s*|SetTerm\(|Localization::Text\()"([^"]*)")re");
    std::vector<std::string> problems;
    for (const char* area : {"game", "app"})
        for (const auto& entry : fs::recursive_directory_iterator(fs::path(DEEPISLE_SOURCE_DIR) / area)) {
            const fs::path& file = entry.path();
            if (file.extension() != ".cpp" && file.extension() != ".h") continue;
            // The developers' own overlays stay in English; the desktop's stand-in advert shows an
            // advertiser's words, not the game's.
            if (file.string().find("/game/debug/") != std::string::npos) continue;
            if (file.filename() == "DesktopAdView.cpp") continue;
            const std::string source = Read(file);
            for (std::sregex_iterator it(source.begin(), source.end(), literal), end; it != end; ++it)
                if (!IsAmount((*it)[3].str()))
                    problems.push_back(file.filename().string() + ": literal label \"" + (*it)[3].str() + "\"");
            for (std::sregex_iterator it(source.begin(), source.end(), term), end; it != end; ++it)
                if (!BothHave((*it)[2].str()))
                    problems.push_back(file.filename().string() + ": term \"" + (*it)[2].str() +
                                       "\" missing from a table");
        }
    EXPECT_TRUE(problems.empty()) << ::testing::PrintToString(problems);
    // Both tables hold the same terms.
    EXPECT_EQ(localization.Terms(engine::Localization::kEnglish), localization.Terms(engine::Localization::kChinese));
}

TEST_F(LocaleTextTest, TheBuiltScreenShowsOnlyTermsAndSwitchingLanguageRelabelsItAtOnce) {
    engine::Runtime rt;
    engine::Scene& scene = rt.scenes().CreateScene("Level");
    game::LanguageSetting::Set("en");
    {
        engine::Runtime::BuildScope scope;
        game::BuildPresentation(scene, nullptr, 5.0f, 20.0f);
    }
    rt.Tick(0.02f);
    auto labels = [&] {
        std::vector<engine::Text*> out;
        for (engine::GameObject* go : scene.AllObjects())
            if (auto* text = go->GetComponent<engine::Text>()) out.push_back(text);
        return out;
    };
    std::string tapToStart;
    int termed = 0;
    for (engine::Text* text : labels()) {
        auto* localized = text->gameObject().GetComponent<game::LocalizedText>();
        if (!localized) {
            EXPECT_TRUE(IsAmount(text->text) || IsTermText(text->text))
                << text->gameObject().name() << " shows \"" << text->text << "\" without a term";
            continue;
        }
        ++termed;
        EXPECT_TRUE(BothHave(localized->term)) << localized->term;
        EXPECT_EQ(text->text, localization.Get(localized->term));
        if (localized->term == "tapToStart") tapToStart = text->text;
    }
    EXPECT_GE(termed, 5);
    EXPECT_EQ(tapToStart, "Tap to start");

    game::LanguageSetting::Set("zh-CN");
    rt.Tick(0.02f);
    for (engine::Text* text : labels()) {
        auto* localized = text->gameObject().GetComponent<game::LocalizedText>();
        if (localized && localized->term == "tapToStart") {
            EXPECT_EQ(text->text, "点击开始");
        }
    }
    EXPECT_EQ(engine::Prefs::GetString(game::StoreKeys::Language), "zh-CN") << "the choice is remembered";

    // Next start: the stored choice wins over the system language.
    engine::Localization next;
    ASSERT_TRUE(next.LoadDirectory(fs::path(DEEPISLE_CONTENT_DIR) / "locale"));
    game::LanguageSetting::Apply();
    EXPECT_EQ(next.Language(), "zh-CN");
}

TEST(LanguageSettingTest, WithoutAStoredChoiceTheSystemLanguageDecides) {
    auto store = engine::PrefsStore::OpenInMemory();
    engine::Prefs::Bind(store.get());
    engine::Localization localization;
    game::LanguageSetting::Apply();
    EXPECT_EQ(localization.Language(), engine::Localization::SystemLanguage());
    EXPECT_EQ(engine::Localization::LanguageFromLocale(nullptr, nullptr, "zh_CN.UTF-8"), "zh-CN");
    EXPECT_EQ(engine::Localization::LanguageFromLocale(nullptr, nullptr, "de_DE.UTF-8"), "en");
    engine::Prefs::Bind(nullptr);
}
