// A full disk, a disk that turned read-only under us or a failing card are
// hard to stage in a test, and impossible as root, yet that is the path on
// which a profile is most at risk. So the store reaches the disk through this
// thin layer over the platform's own: it forwards every call untouched, and
// while a fault is set it answers as the platform layer answers a user who
// meets that trouble: a full disk refuses writes, truncation and syncs; a
// read-only file opens for reading only (and says so, as the platform layer
// does when it falls back); a read-only directory refuses to make or delete
// files, which is how the -wal of a closed profile cannot come back. SQLite
// then runs its real failure paths (rollback, a WAL frame never committed, a
// read-only open), which is what the tests need to see.
// The platform layer's own methods, data and path limits are copied as they
// are, so SQLite sees the same file system it would see without us.

#include "engine/prefs/internal/WriteFailureVfs.h"

#include <sqlite3.h>
#include <sys/stat.h>

#include <atomic>
#include <mutex>

namespace kv {
namespace {

std::atomic<DiskFault> gFault{DiskFault::None};

bool Full() {
    return gFault.load(std::memory_order_relaxed) == DiskFault::Full;
}
sqlite3_vfs* gBase = nullptr;  // the platform's layer; lives for the whole process
sqlite3_vfs gVfs;

// Our file handle: SQLite allocates szOsFile bytes for it, and the platform's
// handle lives directly behind ours in the same block.
struct LayerFile {
    sqlite3_file base;
    sqlite3_file* real;
};

sqlite3_file* Real(sqlite3_file* f) {
    return reinterpret_cast<LayerFile*>(f)->real;
}
const sqlite3_io_methods* RealMethods(sqlite3_file* f) {
    return Real(f)->pMethods;
}

int Close(sqlite3_file* f) {
    return RealMethods(f)->xClose(Real(f));
}
int Read(sqlite3_file* f, void* buffer, int amount, sqlite3_int64 offset) {
    return RealMethods(f)->xRead(Real(f), buffer, amount, offset);
}
int Write(sqlite3_file* f, const void* buffer, int amount, sqlite3_int64 offset) {
    if (Full()) return SQLITE_FULL;
    return RealMethods(f)->xWrite(Real(f), buffer, amount, offset);
}
int Truncate(sqlite3_file* f, sqlite3_int64 size) {
    if (Full()) return SQLITE_FULL;
    return RealMethods(f)->xTruncate(Real(f), size);
}
int Sync(sqlite3_file* f, int flags) {
    if (Full()) return SQLITE_IOERR_FSYNC;
    return RealMethods(f)->xSync(Real(f), flags);
}
int FileSize(sqlite3_file* f, sqlite3_int64* size) {
    return RealMethods(f)->xFileSize(Real(f), size);
}
int Lock(sqlite3_file* f, int level) {
    return RealMethods(f)->xLock(Real(f), level);
}
int Unlock(sqlite3_file* f, int level) {
    return RealMethods(f)->xUnlock(Real(f), level);
}
int CheckReservedLock(sqlite3_file* f, int* out) {
    return RealMethods(f)->xCheckReservedLock(Real(f), out);
}
int FileControl(sqlite3_file* f, int op, void* arg) {
    return RealMethods(f)->xFileControl(Real(f), op, arg);
}
int SectorSize(sqlite3_file* f) {
    return RealMethods(f)->xSectorSize(Real(f));
}
int DeviceCharacteristics(sqlite3_file* f) {
    return RealMethods(f)->xDeviceCharacteristics(Real(f));
}
int ShmMap(sqlite3_file* f, int region, int size, int extend, void volatile** out) {
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMMAP;
    return RealMethods(f)->xShmMap(Real(f), region, size, extend, out);
}
int ShmLock(sqlite3_file* f, int offset, int n, int flags) {
    if (RealMethods(f)->iVersion < 2) return SQLITE_IOERR_SHMLOCK;
    return RealMethods(f)->xShmLock(Real(f), offset, n, flags);
}
void ShmBarrier(sqlite3_file* f) {
    if (RealMethods(f)->iVersion >= 2) RealMethods(f)->xShmBarrier(Real(f));
}
int ShmUnmap(sqlite3_file* f, int deleteFlag) {
    if (RealMethods(f)->iVersion < 2) return SQLITE_OK;
    return RealMethods(f)->xShmUnmap(Real(f), deleteFlag);
}
int Fetch(sqlite3_file* f, sqlite3_int64 offset, int amount, void** out) {
    if (RealMethods(f)->iVersion < 3) {
        *out = nullptr;
        return SQLITE_OK;
    }
    return RealMethods(f)->xFetch(Real(f), offset, amount, out);
}
int Unfetch(sqlite3_file* f, sqlite3_int64 offset, void* page) {
    if (RealMethods(f)->iVersion < 3) return SQLITE_OK;
    return RealMethods(f)->xUnfetch(Real(f), offset, page);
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

bool FileExists(const char* name) {
    struct stat st;
    return name && stat(name, &st) == 0;
}

int Open(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* file, int flags, int* outFlags) {
    auto* layer = reinterpret_cast<LayerFile*>(file);
    layer->real = reinterpret_cast<sqlite3_file*>(layer + 1);
    layer->real->pMethods = nullptr;
    file->pMethods = nullptr;
    const DiskFault fault = gFault.load(std::memory_order_relaxed);
    if (fault == DiskFault::ReadOnlyDirectory && (flags & SQLITE_OPEN_CREATE) && name &&
        !FileExists(name)) {
        // What the platform layer answers when the directory refuses a new file.
        const bool journal = flags & (SQLITE_OPEN_WAL | SQLITE_OPEN_MAIN_JOURNAL);
        return journal ? SQLITE_READONLY_DIRECTORY : SQLITE_CANTOPEN;
    }
    if (fault == DiskFault::ReadOnlyFile && (flags & SQLITE_OPEN_MAIN_DB) &&
        (flags & SQLITE_OPEN_READWRITE) && FileExists(name)) {
        // The platform layer opens a file it may not write for reading instead.
        flags = (flags & ~(SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE)) | SQLITE_OPEN_READONLY;
    }
    const int rc = gBase->xOpen(gBase, name, layer->real, flags, outFlags);
    // SQLite closes a handle only when it has methods, so a failed open must leave none.
    file->pMethods = layer->real->pMethods ? &kMethods : nullptr;
    return rc;
}

int Delete(sqlite3_vfs*, const char* name, int syncDir) {
    if (gFault.load(std::memory_order_relaxed) == DiskFault::ReadOnlyDirectory)
        return SQLITE_IOERR_DELETE;
    return gBase->xDelete(gBase, name, syncDir);
}

}  // namespace

const char* WriteFailureVfsName() {
    static std::once_flag once;
    std::call_once(once, [] {
        gBase = sqlite3_vfs_find(nullptr);
        gVfs = *gBase;
        gVfs.zName = "kv-prefs";
        gVfs.pNext = nullptr;
        gVfs.szOsFile = static_cast<int>(sizeof(LayerFile)) + gBase->szOsFile;
        gVfs.xOpen = Open;
        gVfs.xDelete = Delete;
        sqlite3_vfs_register(&gVfs, 0);
    });
    return gVfs.zName;
}

void SetVfsDiskFault(DiskFault fault) {
    gFault.store(fault, std::memory_order_relaxed);
}
DiskFault VfsDiskFault() {
    return gFault.load(std::memory_order_relaxed);
}

}  // namespace kv
