// DiskFaults: the disk under every store, made to misbehave on purpose for tests and benchmarks.
// Installed as SQLite's default file layer, it hands every call to the real one, except that it can
// answer writes as a full disk does and make each sync take a set time. Process-wide; install it
// before the stores it is meant for are opened. Untouched, it changes nothing.
#pragma once

#include <chrono>
#include <cstdint>

namespace engine {

class DiskFaults {
public:
    // Idempotent. False when SQLite refused the layer (then nothing changes).
    static bool Install();
    static bool Installed();

    // Every write and growth of a store file fails with SQLITE_FULL, as on a full disk.
    static void SetFull(bool full);
    static bool Full();
    // Each sync of a store file first waits this long, as slow flash does.
    static void SetSyncDelay(std::chrono::milliseconds delay);
    // Syncs passed to the disk since the layer was installed.
    static std::uint64_t SyncCount();
    // The time those syncs took on the disk, any set delay left out: what of a commit's time is the
    // disk's and what is everything else.
    static std::chrono::nanoseconds SyncTime();
};

}  // namespace engine
