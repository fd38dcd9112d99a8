#pragma once
// The persistent key-value store under the player's profile and the few keys other parts of the
// game write directly. A key holds an integer or a string, never both: writing one type replaces
// the other, and reading the other type gives the caller's fallback.
//
// Everything is loaded at open (a profile is a few dozen keys) and read from memory. Writes are
// held in memory, seen by reads at once, and written by flush() in one transaction, so a crash
// leaves either the previous save or the new one on disk, never half a profile. Callers that make
// several changes for one event open a Batch: the flushes inside it become one transaction.
//
// The file uses write-ahead logging with a full sync at each commit: a save appends its pages to
// the log and syncs that one file, where a rollback journal needs the journal written and synced,
// the database written and synced and the journal deleted. A flush that returned true is on the
// disk; a power cut loses at most the changes not yet flushed. The log and its index are side
// files that exist while the store is open and are folded back into the one file when it closes.
//
// A save that fails (a read-only folder, a full disk, another program holding the file) keeps its
// changes and is retried at growing intervals; the failure is logged once when it starts and once
// when saving works again, and progress_unsaved() tells the game to show the player a notice.
#include <filesystem>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "platform/store/store_file.h"
#include "platform/store/store_value.h"

namespace rf {

/// Used from the game's main thread only.
class KeyValueStore {
public:
    /// Opens (or creates) the database at `path`, creating parent folders. A file proven damaged
    /// (or another program's database) is moved aside (to path + ".corrupt-N", N the first free
    /// number) with an error line naming both paths, and a fresh database is made holding every
    /// entry that could still be read from it: written and on the disk before the damaged file
    /// moves. If even that fails, the store keeps everything in memory only, with an error line.
    /// A file that cannot be written just now (a read-only folder, a full disk, a read error) is
    /// read read-only where it can be, its saves retried; one that cannot even be read, or stays
    /// locked by another program past a few seconds, is left alone and the store keeps
    /// everything in memory only: a run that never read the profile never writes over it. A
    /// path that is a symbolic link, a device or a pipe is refused the same way. Never throws.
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
    /// Writing the value a key already holds leaves nothing pending.
    void set_int(std::string_view key, int value);
    void set_string(std::string_view key, std::string_view value);
    void delete_key(std::string_view key);
    /// Removes every key, including ones other parts of the game wrote; the file is emptied at the next flush.
    void delete_all();

    /// True while changes are held in memory and not yet written.
    bool has_pending() const;
    /// Writes all pending changes in one transaction. On failure returns false and keeps them
    /// pending; the file keeps its previous save. After a failure, flushes before the next retry
    /// is due return false without trying (the interval doubles from 1 s up to a minute), and only
    /// the first failure and the recovery are logged. Inside a Batch it only marks the flush due.
    bool flush();

    /// The save at the end of the game: tries at once whatever the retry interval. False when
    /// progress is left unsaved: the save failed, or the store never had a file to save to
    /// because its file could not be used.
    bool save_before_exit();

    /// While one is alive, flush() is held back; the last one to end flushes once, so all the
    /// changes of one game event reach the disk in one transaction or not at all.
    class [[nodiscard]] Batch {
    public:
        explicit Batch(KeyValueStore& store) : store_(&store) { ++store_->batch_depth_; }
        ~Batch();
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;

    private:
        KeyValueStore* store_;
    };

    /// False for a store that keeps everything in memory (no file could be used).
    bool saves_to_disk() const { return !path_.empty(); }
    /// True while the player's progress is not reaching the disk: saves are failing, or the store
    /// had to fall back to memory because its file could not be used. A store made with
    /// in_memory() on purpose never says so.
    bool progress_unsaved() const { return saving_failed_ || fell_back_to_memory_; }

    /// Called right after each save has reached the disk. The crash tests end the process there
    /// to see what a kill between two saves would leave.
    void set_after_save(std::function<void()> hook) { after_save_ = std::move(hook); }
    /// The clock that times retries, in seconds; the default is the steady clock. For tests.
    void set_clock(std::function<double()> clock) { clock_ = std::move(clock); }

    /// Every key with its value, ordered by the key's bytes, for the game's state dump.
    std::vector<std::pair<std::string, StoreValue>> entries() const;

private:
    KeyValueStore(std::unique_ptr<StoreFile> file, StoreValues values);
    static std::unique_ptr<KeyValueStore> memory_fallback();
    static std::unique_ptr<KeyValueStore> replace_damaged(const std::filesystem::path& path, StoreFile::Opened damaged);
    void mark_changed(std::string_view key);
    bool write_pending(std::string& problem);
    void note_save_failed(const std::string& problem);
    void note_save_worked();

    std::filesystem::path path_;       // empty: memory only
    std::unique_ptr<StoreFile> file_;  // null between a failed reopen and the next retry
    StoreValues values_;
    // What the next flush must write: a wipe first when `cleared_`, then each changed key.
    std::set<std::string, std::less<>> changed_keys_;
    bool cleared_ = false;

    int batch_depth_ = 0;
    bool flush_held_ = false;          // a flush was asked for inside a batch

    std::function<double()> clock_;
    std::function<void()> after_save_;
    bool fell_back_to_memory_ = false;
    bool saving_failed_ = false;       // since the last successful save
    int failed_saves_ = 0;
    double retry_interval_ = 0;
    double next_retry_ = 0;
};

}  // namespace rf
