#pragma once
// The persistent key-value store under the player's profile and the few keys other parts of the
// game write directly. A key holds an integer or a string, never both: writing one type replaces
// the other, and reading the other type gives the caller's fallback.
//
// Everything is loaded at open (a profile is a few dozen keys) and read from memory. Writes are
// held in memory, seen by reads at once, and written by flush() in one transaction, so a crash
// leaves either the previous save or the new one on disk, never half a profile.
//
// The file uses SQLite's rollback journal with a full sync at each commit rather than WAL: it is
// one file at rest (easy to move aside when damaged), needs no shared-memory side file (which some
// phone and network file systems lack), and can still be read from read-only storage. WAL's gain,
// readers running beside a writer, is of no use to a single game writing a few pages per save.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/store_value.h"

namespace rf {

class StoreFile;

/// Used from the game's main thread only.
class KeyValueStore {
public:
    /// Opens (or creates) the database at `path`, creating parent folders. A corrupt or unreadable
    /// file is moved aside (to path + ".corrupt-N", N the first free number) with an error line
    /// naming both paths, and a fresh empty database is made; if even that fails, the store keeps
    /// everything in memory only, with an error line. Never throws, never crashes.
    static std::unique_ptr<KeyValueStore> open(const std::filesystem::path& path);
    /// A store with no file: flush() succeeds and keeps nothing beyond the process. For tests and
    /// as the fallback when no file can be used.
    static std::unique_ptr<KeyValueStore> in_memory();

    /// Writes pending changes (see flush); a failure is logged and the changes are lost.
    ~KeyValueStore();
    KeyValueStore(const KeyValueStore&) = delete;
    KeyValueStore& operator=(const KeyValueStore&) = delete;

    /// The key's integer, or `fallback` when the key is absent or holds a string.
    int get_int(std::string_view key, int fallback = 0) const;
    /// The key's string, or `fallback` when the key is absent or holds an integer.
    std::string get_string(std::string_view key, std::string_view fallback = "") const;
    bool has_key(std::string_view key) const;

    /// Keys and strings may hold any bytes (NUL, invalid UTF-8, quotes) and come back exactly.
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);
    /// Removes every key, including ones other parts of the game wrote; the file is emptied at the next flush.
    void delete_all();

    /// True while changes are held in memory and not yet written.
    bool has_pending() const;
    /// Writes all pending changes in one transaction. On failure returns false with an error line
    /// and keeps them pending, so the next flush tries again; the file keeps its previous save.
    bool flush();

    /// Every key with its value, ordered by the key's bytes, for the game's state dump.
    std::vector<std::pair<std::string, StoreValue>> entries() const;

private:
    KeyValueStore(std::unique_ptr<StoreFile> file, StoreValues values);
    void mark_changed(std::string_view key);

    std::unique_ptr<StoreFile> file_;  // null: memory only
    StoreValues values_;
    // What the next flush must write: a wipe first when `cleared_`, then each changed key.
    std::set<std::string, std::less<>> changed_keys_;
    bool cleared_ = false;
};

}  // namespace rf
