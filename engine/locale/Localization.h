// Localization: the game's texts by term, in Simplified Chinese ("zh-CN") and English ("en").
// One per run, made at start-up from content/locale/<language>.json; the newest instance is current and
// reached through the static accessors. Main loop only.
#pragma once

#include <filesystem>
#include <map>
#include <mutex>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/format.h>

namespace engine {

class Localization {
public:
    static constexpr std::string_view kEnglish = "en";
    static constexpr std::string_view kChinese = "zh-CN";

    // Starts empty in English and becomes the current instance.
    Localization();
    ~Localization();
    Localization(const Localization&) = delete;
    Localization& operator=(const Localization&) = delete;

    // Loads <dir>/en.json and <dir>/zh-CN.json; a missing or bad file is logged and skipped.
    // True when both loaded.
    bool LoadDirectory(const std::filesystem::path& dir);
    // A flat JSON object term -> text. Terms merge into what the language already has; non-text
    // values are skipped with a warning. False (logged, nothing changed) when the file does not parse.
    bool LoadFile(std::string_view language, const std::filesystem::path& file);
    bool LoadText(std::string_view language, std::string_view json, std::string_view source);

    // A non-empty setting (a stored choice) wins; otherwise the system locale decides.
    void SelectLanguage(std::string_view setting = {});
    // Normalised, so "zh_CN.UTF-8" selects "zh-CN" and anything not Chinese selects "en".
    void SetLanguage(std::string_view language);
    const std::string& Language() const { return language_; }
    // Grows whenever the language or the tables change, so labels can refresh at once, and only then.
    int Revision() const { return revision_; }
    // The current instance's revision; 0 when there is none.
    static int CurrentRevision();

    // The current language's text, else the English one, else the term itself; each missing term is
    // warned about once.
    std::string Get(std::string_view term) const;
    bool Has(std::string_view language, std::string_view term) const;
    std::vector<std::string> Terms(std::string_view language) const;

    // "zh", "zh-CN", "zh_TW.UTF-8" -> "zh-CN"; anything else, empty included -> "en".
    static std::string NormalizeLanguage(std::string_view name);
    // POSIX precedence: the first set and non-empty of LC_ALL, LC_MESSAGES, LANG.
    static std::string LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang);
    static std::string SystemLanguage();

    // Replaces "{0}", "{1}", ... by the arguments; a placeholder without an argument stays as written.
    static std::string Format(std::string_view pattern, std::span<const std::string> args);
    template <class... A>
    static std::string Format(std::string_view pattern, const A&... args) {
        const std::vector<std::string> texts{fmt::format("{}", args)...};
        return Format(pattern, std::span<const std::string>(texts));
    }

    static Localization* Current();
    static void SetCurrent(Localization* localization);
    // The current instance's Get(term); the term itself when there is none.
    static std::string Text(std::string_view term);

private:
    using Table = std::map<std::string, std::string, std::less<>>;
    const Table* TableFor(std::string_view language) const;

    std::map<std::string, Table, std::less<>> tables_;
    std::string language_{kEnglish};
    int revision_ = 1;
    mutable std::mutex warnedMutex_;
    mutable std::set<std::string, std::less<>> warned_;
};

}  // namespace engine
