#pragma once
// The store's database file on disk (SQLite, kept out of this header). It only checks, loads and
// writes; keeping values in memory and deciding what to do with a damaged file is the store's job.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/store_value.h"

namespace rf {

/// One key to write in a save: its new value, or null when the key was deleted.
struct StoreChange {
    std::string_view key;
    const StoreValue* value = nullptr;
};

class StoreFile {
public:
    enum class OpenStatus {
        ok,
        unreadable,   ///< the file is there but is not a store database we can read: move it aside
        unavailable,  ///< nothing wrong with the file itself (locked, no space, no permission): leave it
    };
    struct Opened {
        OpenStatus status = OpenStatus::unavailable;
        std::unique_ptr<StoreFile> file;  ///< set when status is ok
        StoreValues values;               ///< everything the file held; for an unreadable file, what could still be read
        int salvaged = 0;                 ///< for an unreadable file, how many entries were still readable
        std::string problem;              ///< why it failed, for the log; for a file opened read-only
                                          ///< after a failure of the moment, that failure
        int code = 0;                     ///< the database's failure code
    };

    /// Opens or creates the database at `path` (absolute), checks that it is whole and ours, and
    /// loads every entry. Closes the file again on failure; a damaged file's readable rows come
    /// back with it. Only a file proven damaged (its header or its pages) comes back unreadable.
    /// A file that cannot be opened for writing just now (a read-only folder, a full disk, a read
    /// error) is read read-only when it can be; otherwise it comes back unavailable.
    static Opened open(const std::filesystem::path& path);

    ~StoreFile();
    StoreFile(const StoreFile&) = delete;
    StoreFile& operator=(const StoreFile&) = delete;

    const std::filesystem::path& path() const { return path_; }
    /// True when the file could only be opened for reading: every write will fail.
    bool read_only() const;

    /// Applies a save in one transaction: everything is wiped first when `clear_first`, then each
    /// change is written. On failure nothing of it reaches the file and `problem` says why.
    bool write(bool clear_first, const std::vector<StoreChange>& changes, std::string& problem);

private:
    struct Connection;
    enum class ReadMode { normal, read_only, as_it_stands };
    StoreFile(std::filesystem::path path, std::unique_ptr<Connection> connection);
    static Opened open_connection(const std::filesystem::path& path, bool existed, ReadMode mode);

    std::filesystem::path path_;
    std::unique_ptr<Connection> connection_;
    bool reading_only_ = false;   // opened only to read what it holds, after a failure of the moment
};

}  // namespace rf
