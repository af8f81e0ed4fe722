// Prefs: the process-wide current preferences store that game code reads and writes by key.
// The app binds the store it opened at start-up and unbinds it before closing; main thread only.
// Unbound, reads give the defaults and writes are dropped with one warning. A write outside a
// transaction goes to the store's worker (PrefsStore::WriteLater), so no frame waits for the disk:
// true once queued, and every read sees it at once.
#pragma once

#include "engine/store/PrefsStore.h"
#include "engine/store/StoreTransaction.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Prefs {
public:
    // Borrowed: the caller keeps the store alive while it is bound. Null unbinds.
    static void Bind(PrefsStore* store);
    static PrefsStore* Current();

    static bool HasKey(std::string_view key);
    static bool DeleteKey(std::string_view key);
    static bool DeleteAll();

    static std::string GetString(std::string_view key, std::string_view defaultValue = {});
    static std::int32_t GetInt(std::string_view key, std::int32_t defaultValue = 0);
    static float GetFloat(std::string_view key, float defaultValue = 0.0f);
    // The row as stored, whatever its kind; nothing when absent or unbound.
    static std::optional<PrefsRow> GetRow(std::string_view key);

    static bool SetString(std::string_view key, std::string_view value);
    static bool SetInt(std::string_view key, std::int32_t value);
    static bool SetFloat(std::string_view key, float value);

    // Every write is already on its way to the disk; kept for game code that flushes after saving.
    static bool Save();

    // Groups the writes until the guard's Commit; they land whole or not at all.
    [[nodiscard]] static StoreTransaction Transaction();
};

}  // namespace engine
