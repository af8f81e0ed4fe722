#include "engine/store/DiskFaults.h"

#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>

namespace engine {
namespace {

std::atomic<bool> g_full{false};
std::atomic<std::int64_t> g_syncDelayMs{0};
std::atomic<std::uint64_t> g_syncs{0};
std::atomic<std::int64_t> g_syncNanos{0};
sqlite3_vfs* g_real = nullptr;
sqlite3_vfs g_layer{};
bool g_installed = false;

// Our header in front of the real layer's own file structure, which follows it in the same block.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) { return reinterpret_cast<LayerFile*>(f)->real; }
const sqlite3_io_methods& RealMethods(sqlite3_file* f) { return *Real(f)->pMethods; }

int Close(sqlite3_file* f) { return RealMethods(f).xClose(Real(f)); }
int Read(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
    return RealMethods(f).xRead(Real(f), out, amount, offset);
}
int Write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
    if (g_full.load()) return SQLITE_FULL;
    return RealMethods(f).xWrite(Real(f), data, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) { return RealMethods(f).xTruncate(Real(f), size); }
int Sync(sqlite3_file* f, int flags) {
    if (const std::int64_t ms = g_syncDelayMs.load(); ms > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(ms));
    ++g_syncs;
    const auto start = std::chrono::steady_clock::now();
    const int code = RealMethods(f).xSync(Real(f), flags);
    g_syncNanos +=
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now() - start).count();
    return code;
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) { return RealMethods(f).xFileSize(Real(f), size); }
int Lock(sqlite3_file* f, int level) { return RealMethods(f).xLock(Real(f), level); }
int Unlock(sqlite3_file* f, int level) { return RealMethods(f).xUnlock(Real(f), level); }
int CheckReservedLock(sqlite3_file* f, int* out) { return RealMethods(f).xCheckReservedLock(Real(f), out); }
int FileControl(sqlite3_file* f, int op, void* arg) {
    // Growing a file ahead of its writes is a write too.
    if (op == SQLITE_FCNTL_SIZE_HINT && g_full.load()) return SQLITE_FULL;
    return RealMethods(f).xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) { return RealMethods(f).xSectorSize(Real(f)); }
int DeviceCharacteristics(sqlite3_file* f) { return RealMethods(f).xDeviceCharacteristics(Real(f)); }
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    return RealMethods(f).xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    return RealMethods(f).xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) { RealMethods(f).xShmBarrier(Real(f)); }
int ShmUnmap(sqlite3_file* f, int deleteFlag) { return RealMethods(f).xShmUnmap(Real(f), deleteFlag); }
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    return RealMethods(f).xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    return RealMethods(f).xUnfetch(Real(f), offset, page);
}

const sqlite3_io_methods kMethods = {
    3,
    Close,
    Read,
    Write,
    Truncate,
    Sync,
    FileSize,
    Lock,
    Unlock,
    CheckReservedLock,
    FileControl,
    SectorSize,
    DeviceCharacteristics,
    ShmMap,
    ShmLock,
    ShmBarrier,
    ShmUnmap,
    Fetch,
    Unfetch,
};

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
    auto* layer = reinterpret_cast<LayerFile*>(f);
    layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
    layer->base.pMethods = nullptr;
    const int code = g_real->xOpen(g_real, name, layer->real, flags, outFlags);
    // Our methods forward all three versions: only a real file of the unix layer's kind is wrapped.
    if (layer->real->pMethods != nullptr) {
        if (layer->real->pMethods->iVersion < 3) {
            layer->real->pMethods->xClose(layer->real);
            return SQLITE_CANTOPEN;
        }
        layer->base.pMethods = &kMethods;
    }
    return code;
}
int Delete(sqlite3_vfs*, const char* name, int syncDir) { return g_real->xDelete(g_real, name, syncDir); }
int Access(sqlite3_vfs*, const char* name, int flags, int* out) { return g_real->xAccess(g_real, name, flags, out); }
int FullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
    return g_real->xFullPathname(g_real, name, size, out);
}
int Randomness(sqlite3_vfs*, int size, char* out) { return g_real->xRandomness(g_real, size, out); }
int Sleep(sqlite3_vfs*, int micros) { return g_real->xSleep(g_real, micros); }
int CurrentTime(sqlite3_vfs*, double* out) { return g_real->xCurrentTime(g_real, out); }
int GetLastError(sqlite3_vfs*, int size, char* out) { return g_real->xGetLastError(g_real, size, out); }
int CurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) { return g_real->xCurrentTimeInt64(g_real, out); }

}  // namespace

bool DiskFaults::Install() {
    static std::mutex mutex;
    std::lock_guard lock(mutex);
    if (g_installed) return true;
    g_real = sqlite3_vfs_find(nullptr);
    if (g_real == nullptr || g_real->iVersion < 2) return false;
    g_layer.iVersion = 2;
    g_layer.szOsFile = static_cast<int>(sizeof(LayerFile)) + g_real->szOsFile;
    g_layer.mxPathname = g_real->mxPathname;
    g_layer.zName = "deepisle-disk-faults";
    g_layer.xOpen = Open;
    g_layer.xDelete = Delete;
    g_layer.xAccess = Access;
    g_layer.xFullPathname = FullPathname;
    g_layer.xDlOpen = nullptr;
    g_layer.xDlError = nullptr;
    g_layer.xDlSym = nullptr;
    g_layer.xDlClose = nullptr;
    g_layer.xRandomness = Randomness;
    g_layer.xSleep = Sleep;
    g_layer.xCurrentTime = CurrentTime;
    g_layer.xGetLastError = GetLastError;
    g_layer.xCurrentTimeInt64 = CurrentTimeInt64;
    if (sqlite3_vfs_register(&g_layer, 1) != SQLITE_OK) return false;
    g_installed = true;
    return true;
}

bool DiskFaults::Installed() { return g_installed; }
void DiskFaults::SetFull(bool full) { g_full = full; }
bool DiskFaults::Full() { return g_full.load(); }
void DiskFaults::SetSyncDelay(std::chrono::milliseconds delay) { g_syncDelayMs = delay.count(); }
std::uint64_t DiskFaults::SyncCount() { return g_syncs.load(); }
std::chrono::nanoseconds DiskFaults::SyncTime() { return std::chrono::nanoseconds(g_syncNanos.load()); }

}  // namespace engine
