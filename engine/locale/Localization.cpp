#include "engine/locale/Localization.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "engine/core/FileReader.h"
#include "engine/core/Log.h"

namespace engine {
namespace {
Localization* g_current = nullptr;
}

Localization::Localization() { g_current = this; }

Localization::~Localization() {
    // An older instance may die after a newer one took over, so the pointer is cleared only if it
    // still refers to this one.
    if (g_current == this) g_current = nullptr;
}

Localization* Localization::Current() { return g_current; }
void Localization::SetCurrent(Localization* localization) { g_current = localization; }

std::string Localization::Text(std::string_view term) { return g_current ? g_current->Get(term) : std::string(term); }

bool Localization::LoadDirectory(const std::filesystem::path& dir) {
    bool all = true;
    // The load call stands left of &&, so a failed English file does not keep the Chinese one from
    // loading.
    for (std::string_view language : {kEnglish, kChinese})
        all = LoadFile(language, dir / (std::string(language) + ".json")) && all;
    return all;
}

bool Localization::LoadFile(std::string_view language, const std::filesystem::path& file) {
    std::string text, error;
    if (!FileReader::Current().Read(file, text, &error)) {
        Log::Warning("Localization: {} (language {})", error, language);
        return false;
    }
    return LoadText(language, text, file.string());
}

bool Localization::LoadText(std::string_view language, std::string_view json, std::string_view source) {
    nlohmann::json root;
    try {
        root = nlohmann::json::parse(json);
    } catch (const nlohmann::json::exception& e) {
        Log::Error("Localization: '{}' is not valid JSON ({}); its terms are not loaded", source, e.what());
        return false;
    }
    if (!root.is_object()) {
        Log::Error("Localization: '{}' must hold one object of term -> text; its terms are not loaded", source);
        return false;
    }
    ++revision_;
    Table& table = tables_[NormalizeLanguage(language)];
    size_t skipped = 0;
    for (const auto& [term, value] : root.items()) {
        if (!value.is_string()) {
            ++skipped;
            continue;
        }
        table[term] = value.get<std::string>();
    }
    if (skipped > 0) Log::Warning("Localization: '{}': {} term(s) without a text value were skipped", source, skipped);
    return true;
}

void Localization::SelectLanguage(std::string_view setting) {
    SetLanguage(setting.empty() ? SystemLanguage() : NormalizeLanguage(setting));
}

void Localization::SetLanguage(std::string_view language) {
    language_ = NormalizeLanguage(language);
    ++revision_;
}

int Localization::CurrentRevision() {
    const Localization* current = Current();
    return current ? current->Revision() : 0;
}

const Localization::Table* Localization::TableFor(std::string_view language) const {
    auto it = tables_.find(language);
    return it == tables_.end() ? nullptr : &it->second;
}

std::string Localization::Get(std::string_view term) const {
    auto lookup = [&](std::string_view language) -> const std::string* {
        const Table* table = TableFor(language);
        if (!table) return nullptr;
        auto it = table->find(term);
        return it == table->end() ? nullptr : &it->second;
    };
    if (const std::string* text = lookup(language_)) return *text;
    const std::string* english = language_ == kEnglish ? nullptr : lookup(kEnglish);
    {
        std::lock_guard lock(warnedMutex_);
        if (warned_.insert(language_ + '\n' + std::string(term)).second) {
            if (english)
                Log::Warning("Localization: term '{}' has no {} text; showing the English one", term, language_);
            else Log::Warning("Localization: term '{}' has no text; showing the term itself", term);
        }
    }
    return english ? *english : std::string(term);
}

bool Localization::Has(std::string_view language, std::string_view term) const {
    const Table* table = TableFor(NormalizeLanguage(language));
    return table && table->find(term) != table->end();
}

std::vector<std::string> Localization::Terms(std::string_view language) const {
    std::vector<std::string> terms;
    if (const Table* table = TableFor(NormalizeLanguage(language)))
        for (const auto& entry : *table) terms.push_back(entry.first);
    return terms;
}

std::string Localization::NormalizeLanguage(std::string_view name) {
    // Only the first two letters count, in either case. The casts matter because tolower is
    // undefined for negative char values.
    if (name.size() >= 2 && std::tolower(static_cast<unsigned char>(name[0])) == 'z' &&
        std::tolower(static_cast<unsigned char>(name[1])) == 'h')
        return std::string(kChinese);
    return std::string(kEnglish);
}

std::string Localization::LanguageFromLocale(const char* lcAll, const char* lcMessages, const char* lang) {
    // The first non-empty value decides even when it is not Chinese: LC_ALL "C" with LANG "zh_CN"
    // gives "en".
    for (const char* value : {lcAll, lcMessages, lang})
        if (value && *value) return NormalizeLanguage(value);
    return std::string(kEnglish);
}

std::string Localization::SystemLanguage() {
    return LanguageFromLocale(std::getenv("LC_ALL"), std::getenv("LC_MESSAGES"), std::getenv("LANG"));
}

std::string Localization::Format(std::string_view pattern, std::span<const std::string> args) {
    std::string out;
    out.reserve(pattern.size());
    size_t i = 0;
    while (i < pattern.size()) {
        if (pattern[i] == '{') {
            size_t j = i + 1;
            size_t index = 0;
            // Reads at most six digits, so index cannot overflow; a seventh digit fails the
            // closing brace test below.
            while (j < pattern.size() && std::isdigit(static_cast<unsigned char>(pattern[j])) && j - i <= 6)
                index = index * 10 + static_cast<size_t>(pattern[j++] - '0');
            // Rejects "{}", an unclosed brace and an index beyond the arguments. Inserted text is
            // not scanned again.
            if (j > i + 1 && j < pattern.size() && pattern[j] == '}' && index < args.size()) {
                out += args[index];
                i = j + 1;
                continue;
            }
        }
        // A brace that opens no valid placeholder is copied alone and scanning resumes right after
        // it, so "{{0}" gives "{" followed by argument 0.
        out += pattern[i++];
    }
    return out;
}

}  // namespace engine
