#include "engine/store/Prefs.h"

#include "engine/core/Log.h"
#include "engine/store/PrefsStore.h"

namespace engine {
namespace {

PrefsStore* g_store = nullptr;
bool g_warnedUnbound = false;

// Logs only the first drop since the last Bind, so repeated writes can't flood the log. The result
// may be null; callers test it.
PrefsStore* Writable(std::string_view what, std::string_view key) {
    if (g_store == nullptr && !g_warnedUnbound) {
        Log::Warning("Prefs: {} '{}' dropped: no preferences store is bound", what, key);
        g_warnedUnbound = true;
    }
    return g_store;
}

}  // namespace

void Prefs::Bind(PrefsStore* store) {
    g_store = store;
    g_warnedUnbound = false;
}

PrefsStore* Prefs::Current() { return g_store; }

bool Prefs::HasKey(std::string_view key) { return g_store != nullptr && g_store->Has(key); }

bool Prefs::DeleteKey(std::string_view key) {
    PrefsStore* store = Writable("deleting", key);
    return store != nullptr && store->WriteLater({std::string(key), std::nullopt, {}});
}

bool Prefs::DeleteAll() {
    PrefsStore* store = Writable("deleting", "*");
    return store != nullptr && store->DeleteAll();
}

std::string Prefs::GetString(std::string_view key, std::string_view defaultValue) {
    return g_store != nullptr ? g_store->GetString(key, defaultValue) : std::string(defaultValue);
}

std::int32_t Prefs::GetInt(std::string_view key, std::int32_t defaultValue) {
    return g_store != nullptr ? g_store->GetInt(key, defaultValue) : defaultValue;
}

float Prefs::GetFloat(std::string_view key, float defaultValue) {
    return g_store != nullptr ? g_store->GetFloat(key, defaultValue) : defaultValue;
}

std::optional<PrefsRow> Prefs::GetRow(std::string_view key) {
    return g_store != nullptr ? g_store->GetRow(key) : std::nullopt;
}

bool Prefs::SetString(std::string_view key, std::string_view value) {
    PrefsStore* store = Writable("writing", key);
    return store != nullptr && store->WriteLater({std::string(key), PrefsKind::Text, std::string(value)});
}

bool Prefs::SetInt(std::string_view key, std::int32_t value) {
    PrefsStore* store = Writable("writing", key);
    PrefsWrite write{std::string(key), PrefsKind::Int, {}};
    write.number = value;
    return store != nullptr && store->WriteLater(std::move(write));
}

bool Prefs::SetFloat(std::string_view key, float value) {
    PrefsStore* store = Writable("writing", key);
    PrefsWrite write{std::string(key), PrefsKind::Float, {}};
    write.real = value;
    return store != nullptr && store->WriteLater(std::move(write));
}

bool Prefs::Save() { return g_store != nullptr; }

StoreTransaction Prefs::Transaction() { return StoreTransaction(Writable("starting a transaction for", "*")); }

}  // namespace engine
