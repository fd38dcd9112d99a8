#pragma once
// A file layer of the tests' own under SQLite, wrapped around the system's: every database the
// store opens while it is installed goes through it. It can
//   - fail the way a machine does for a moment: no room to grow the shared-memory index, a full
//     disk, a read error;
//   - hold every write and truncation in memory until its file's next sync, as a disk's cache
//     does, and cut the power at a chosen operation: what was synced stays, and each write made
//     since its file's last sync is lost, kept, or torn (some of its 512-byte sectors written,
//     others not). Bytes outside a write are never touched, and creating or deleting a file
//     counts as done at once.
// Header-only, so the store's and the profile's tests can both use it.
#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

namespace rf::test {

struct VfsFaults {
    bool shm_no_space = false;  ///< the shared-memory index cannot be made or grown
    bool disk_full = false;     ///< every write fails with SQLITE_FULL, and so does the index
    bool read_error = false;    ///< reading a database file fails (an I/O error)
};

class TestVfs {
public:
    static TestVfs& get() {
        static TestVfs layer;
        return layer;
    }

    /// Becomes the default file layer; databases opened from now on go through it.
    void install() {
        if (installed_) return;
        real_ = sqlite3_vfs_find(nullptr);
        vfs_ = *real_;
        vfs_.zName = "rally-test";
        vfs_.szOsFile = static_cast<int>(sizeof(File)) + real_->szOsFile;
        vfs_.pNext = nullptr;
        vfs_.xOpen = &TestVfs::open;
        vfs_.xDelete = &TestVfs::remove;
        sqlite3_vfs_register(&vfs_, 1);
        installed_ = true;
    }
    /// The system's layer is the default again (files opened through this one must be closed).
    void uninstall() {
        if (!installed_) return;
        sqlite3_vfs_unregister(&vfs_);
        sqlite3_vfs_register(real_, 1);
        installed_ = false;
    }

    VfsFaults faults;

    /// From now on writes and truncations wait for their file's next sync. Operation number
    /// `cut_at` (writes, truncations and syncs counted from 0; -1: never) is where the power
    /// goes: `seed` picks what each unsynced write leaves, and `after_cut` runs at once after.
    void hold_writes(long cut_at, std::uint32_t seed, std::function<void()> after_cut) {
        holding_ = true;
        dead_ = false;
        cut_at_ = cut_at;
        random_.seed(seed);
        after_cut_ = std::move(after_cut);
        operations_ = 0;
    }
    long operations() const { return operations_; }

private:
    struct Pending {
        bool truncate = false;
        sqlite3_int64 offset = 0;   // the size, for a truncation
        std::string bytes;
    };
    struct File {
        sqlite3_file base;
        sqlite3_file* real;
        std::string* path;   // owned by the layer; null for files without a name
        bool database;
    };

    static const sqlite3_io_methods* methods() {
        static const sqlite3_io_methods table = {
            2,       &TestVfs::close,      &TestVfs::read,   &TestVfs::write,        &TestVfs::truncate,
            &TestVfs::sync,                &TestVfs::size,   &TestVfs::lock,         &TestVfs::unlock,
            &TestVfs::reserved,            &TestVfs::control, &TestVfs::sector,      &TestVfs::device,
            &TestVfs::shm_map,             &TestVfs::shm_lock, &TestVfs::shm_barrier, &TestVfs::shm_unmap,
            nullptr, nullptr};
        return &table;
    }
    static File* as(sqlite3_file* f) { return reinterpret_cast<File*>(f); }
    static sqlite3_file* real_of(sqlite3_file* f) { return as(f)->real; }
    std::vector<Pending>* pending_of(sqlite3_file* f) {
        const File* file = as(f);
        return holding_ && file->path ? &pending_[*file->path] : nullptr;
    }

    static int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* out_flags) {
        TestVfs& self = get();
        File* file = as(f);
        file->real = reinterpret_cast<sqlite3_file*>(reinterpret_cast<char*>(f) + sizeof(File));
        file->path = nullptr;
        file->database = (flags & SQLITE_OPEN_MAIN_DB) != 0;
        f->pMethods = nullptr;
        const int rc = self.real_->xOpen(self.real_, name, file->real, flags, out_flags);
        if (rc != SQLITE_OK) return rc;
        if (name) file->path = &self.names_.emplace(name, name).first->second;
        f->pMethods = methods();
        return SQLITE_OK;
    }
    static int remove(sqlite3_vfs*, const char* name, int sync_folder) {
        TestVfs& self = get();
        self.pending_.erase(name);
        return self.real_->xDelete(self.real_, name, sync_folder);
    }

    static int close(sqlite3_file* f) {
        sqlite3_file* real = real_of(f);
        return real->pMethods ? real->pMethods->xClose(real) : SQLITE_OK;
    }

    /// The file's size with the held operations applied.
    sqlite3_int64 logical_size(sqlite3_file* f) {
        sqlite3_int64 bytes = 0;
        sqlite3_file* real = real_of(f);
        real->pMethods->xFileSize(real, &bytes);
        if (auto* held = pending_of(f)) {
            for (const Pending& p : *held)
                bytes = p.truncate ? p.offset : std::max<sqlite3_int64>(bytes, p.offset + sqlite3_int64(p.bytes.size()));
        }
        return bytes;
    }

    static int read(sqlite3_file* f, void* into, int amount, sqlite3_int64 offset) {
        TestVfs& self = get();
        if (self.faults.read_error && as(f)->database) return SQLITE_IOERR_READ;
        sqlite3_file* real = real_of(f);
        auto* held = self.pending_of(f);
        if (!held || held->empty()) return real->pMethods->xRead(real, into, amount, offset);
        const int rc = real->pMethods->xRead(real, into, amount, offset);
        if (rc != SQLITE_OK && rc != SQLITE_IOERR_SHORT_READ) return rc;
        char* out = static_cast<char*>(into);
        const sqlite3_int64 end = offset + amount;
        for (const Pending& p : *held) {
            if (p.truncate) {
                if (p.offset < end) std::memset(out + std::max<sqlite3_int64>(p.offset - offset, 0), 0,
                                                std::size_t(end - std::max(p.offset, offset)));
                continue;
            }
            const sqlite3_int64 from = std::max(offset, p.offset);
            const sqlite3_int64 to = std::min(end, p.offset + sqlite3_int64(p.bytes.size()));
            if (from < to) std::memcpy(out + (from - offset), p.bytes.data() + (from - p.offset), std::size_t(to - from));
        }
        return end > self.logical_size(f) ? SQLITE_IOERR_SHORT_READ : SQLITE_OK;
    }

    /// Counts one operation; at the chosen one the power goes.
    void count(sqlite3_file* f, const Pending* in_flight) {
        if (!holding_) return;
        if (operations_++ != cut_at_) return;
        if (in_flight && as(f)->path) pending_[*as(f)->path].push_back(*in_flight);
        cut();
    }

    /// What the disk holds after the power went: each held operation lost, kept or torn.
    void cut() {
        for (auto& [name, held] : pending_) {
            FILE* out = std::fopen(name.c_str(), "r+b");
            if (!out) continue;
            for (const Pending& p : held) {
                const int fate = int(random_() % 3);   // 0 lost, 1 kept, 2 torn
                if (fate == 0) continue;
                if (p.truncate) {
                    if (::ftruncate(fileno(out), p.offset) != 0) break;
                    continue;
                }
                constexpr std::size_t sector = 512;
                for (std::size_t at = 0; at < p.bytes.size(); at += sector) {
                    if (fate == 2 && random_() % 2 == 0) continue;
                    std::fseek(out, long(p.offset + sqlite3_int64(at)), SEEK_SET);
                    std::fwrite(p.bytes.data() + at, 1, std::min(sector, p.bytes.size() - at), out);
                }
            }
            std::fclose(out);
        }
        pending_.clear();
        holding_ = false;
        dead_ = true;   // nothing written after the cut reaches the disk
        if (after_cut_) after_cut_();
    }

    static int write(sqlite3_file* f, const void* data, int amount, sqlite3_int64 offset) {
        TestVfs& self = get();
        if (self.faults.disk_full) return SQLITE_FULL;
        if (self.dead_) return SQLITE_IOERR_WRITE;
        Pending p{false, offset, std::string(static_cast<const char*>(data), std::size_t(amount))};
        self.count(f, &p);
        if (auto* held = self.pending_of(f)) {
            held->push_back(std::move(p));
            return SQLITE_OK;
        }
        sqlite3_file* real = real_of(f);
        return real->pMethods->xWrite(real, data, amount, offset);
    }
    static int truncate(sqlite3_file* f, sqlite3_int64 bytes) {
        TestVfs& self = get();
        if (self.dead_) return SQLITE_IOERR_TRUNCATE;
        Pending p{true, bytes, {}};
        self.count(f, &p);
        if (auto* held = self.pending_of(f)) {
            held->push_back(std::move(p));
            return SQLITE_OK;
        }
        sqlite3_file* real = real_of(f);
        return real->pMethods->xTruncate(real, bytes);
    }
    static int sync(sqlite3_file* f, int flags) {
        TestVfs& self = get();
        if (self.dead_) return SQLITE_IOERR_FSYNC;
        self.count(f, nullptr);
        sqlite3_file* real = real_of(f);
        if (auto* held = self.pending_of(f)) {
            // Reaches the disk now: the file's held operations, in order.
            for (const Pending& p : *held) {
                const int rc = p.truncate ? real->pMethods->xTruncate(real, p.offset)
                                          : real->pMethods->xWrite(real, p.bytes.data(), int(p.bytes.size()), p.offset);
                if (rc != SQLITE_OK) return rc;
            }
            held->clear();
            return SQLITE_OK;   // the cut decides what is on the disk, not the system's cache
        }
        return real->pMethods->xSync(real, flags);
    }
    static int size(sqlite3_file* f, sqlite3_int64* bytes) {
        TestVfs& self = get();
        if (self.pending_of(f)) {
            *bytes = self.logical_size(f);
            return SQLITE_OK;
        }
        sqlite3_file* real = real_of(f);
        return real->pMethods->xFileSize(real, bytes);
    }
    static int lock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xLock(real_of(f), level); }
    static int unlock(sqlite3_file* f, int level) { return real_of(f)->pMethods->xUnlock(real_of(f), level); }
    static int reserved(sqlite3_file* f, int* out) { return real_of(f)->pMethods->xCheckReservedLock(real_of(f), out); }
    static int control(sqlite3_file* f, int op, void* arg) {
        // Size hints and chunked growth would write around the held operations.
        if (get().holding_ && (op == SQLITE_FCNTL_SIZE_HINT || op == SQLITE_FCNTL_CHUNK_SIZE)) return SQLITE_OK;
        return real_of(f)->pMethods->xFileControl(real_of(f), op, arg);
    }
    static int sector(sqlite3_file* f) { return real_of(f)->pMethods->xSectorSize(real_of(f)); }
    static int device(sqlite3_file* f) { return real_of(f)->pMethods->xDeviceCharacteristics(real_of(f)); }
    static int shm_map(sqlite3_file* f, int page, int page_size, int extend, void volatile** at) {
        const VfsFaults& faults = get().faults;
        if (faults.shm_no_space || faults.disk_full) return SQLITE_IOERR_SHMSIZE;
        return real_of(f)->pMethods->xShmMap(real_of(f), page, page_size, extend, at);
    }
    static int shm_lock(sqlite3_file* f, int offset, int n, int flags) {
        return real_of(f)->pMethods->xShmLock(real_of(f), offset, n, flags);
    }
    static void shm_barrier(sqlite3_file* f) { real_of(f)->pMethods->xShmBarrier(real_of(f)); }
    static int shm_unmap(sqlite3_file* f, int remove) { return real_of(f)->pMethods->xShmUnmap(real_of(f), remove); }

    sqlite3_vfs* real_ = nullptr;
    sqlite3_vfs vfs_{};
    bool installed_ = false;
    bool holding_ = false;
    bool dead_ = false;
    long cut_at_ = -1;
    long operations_ = 0;
    std::mt19937 random_;
    std::function<void()> after_cut_;
    std::map<std::string, std::string> names_;
    std::map<std::string, std::vector<Pending>> pending_;
};

}  // namespace rf::test
