/*
 * Keeps every entry in a map in memory and brings the SQLite file up to date from it. Setters
 * change the map and record only the key; flush() later has write_pending() look up each recorded
 * key's current value and hand the whole set to StoreFile::write(). The records are dropped only
 * once that write succeeds, so a retry after a failure writes the newest values. open() decides
 * whether a store gets a file at all, and falls back to memory instead of returning null.
 */
#include "platform/store/key_value_store.h"

#include <algorithm>
#include <chrono>
#include <system_error>

#include "platform/base/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/store_file.h"

namespace rf {
namespace {

const char* const memory_only_note = "; the profile is kept in memory only and will not be saved";

// A failing save is tried again after 1 s, then 2, 4, ... up to a minute between tries.
constexpr double first_retry_seconds = 1;
constexpr double longest_retry_seconds = 60;

// Steady, so a change of the system's date neither shortens nor stretches a retry wait. Only
// differences between readings mean anything.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreFile> file, StoreValues values)
    : file_(std::move(file)), values_(std::move(values)), clock_(steady_seconds) {}

// Batches nest by counting: with two alive the depth is 2, the inner one's end leaves 1 and writes
// nothing, and the outer one's end reaches 0 and flushes. If nobody called flush() meanwhile, the
// changes simply stay pending. The store must outlive the batch, which keeps a plain pointer to
// it.
KeyValueStore::Batch::~Batch() {
    if (--store_->batch_depth_ == 0 && store_->flush_held_) {
        store_->flush_held_ = false;
        store_->flush();
    }
}

std::unique_ptr<KeyValueStore> KeyValueStore::memory_fallback() {
    auto store = in_memory();
    store->fell_back_to_memory_ = true;
    return store;
}

KeyValueStore::~KeyValueStore() {
    // The last chance to save.
    if (has_pending() && file_) save_before_exit();
}

bool KeyValueStore::save_before_exit() {
    // A store made without a file on purpose has nothing to lose and reports success; a fallback
    // store reports failure.
    if (!file_) return !fell_back_to_memory_;
    // Opens the gates at which flush() would stop early: the retry time, and the batch depth that
    // would make it return true without writing.
    next_retry_ = 0;
    batch_depth_ = 0;
    flush_held_ = false;
    flush();
    return !has_pending();
}

std::unique_ptr<KeyValueStore> KeyValueStore::in_memory() {
    // The constructor is private, so std::make_unique could not call it.
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr, {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& requested) {
    if (requested.empty()) {
        log_error(std::string("store: no database path given") + memory_only_note);
        return memory_fallback();
    }
    std::error_code error;
    // Absolute, so SQLite never reads the name as ":memory:" or a "file:" address.
    const std::filesystem::path path = std::filesystem::absolute(requested, error);
    if (error) {
        log_error("store: cannot resolve " + requested.string() + ": " + error.message() + memory_only_note);
        return memory_fallback();
    }
    // A folder that exists already is not an error here, so the error code is tested and not the
    // returned bool.
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        log_error("store: cannot create folder " + path.parent_path().string() + ": " + error.message() +
                  memory_only_note);
        return memory_fallback();
    }

    StoreFile::Opened opened = StoreFile::open(path);
    if (opened.status == StoreFile::OpenStatus::unreadable) {
        // Copied because `opened` is assigned again below, and the log lines still need the first
        // failure's reason.
        const std::string problem = opened.problem;
        const std::filesystem::path moved = move_aside(path, error);
        if (moved.empty()) {
            log_error("store: " + path.string() + " cannot be used (" + opened.problem +
                      ") nor moved aside: " + error.message() + memory_only_note);
            return memory_fallback();
        }
        StoreValues salvaged = std::move(opened.values);
        opened = StoreFile::open(path);
        // With nothing salvaged, control goes on to the common checks below, which judge the
        // result of the second open.
        if (salvaged.empty()) {
            log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " +
                      moved.string() + " and starting from defaults");
        } else if (opened.status == StoreFile::OpenStatus::ok) {
            log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " +
                      moved.string() + " and kept the " + std::to_string(salvaged.size()) +
                      " entries that could still be read");
            // Starts from an empty map and marks each salvaged entry as changed; without the marks
            // flush() would find nothing pending and the fresh file would stay empty. If this
            // first flush fails, the entries remain pending for a retry.
            auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.file), {}));
            for (auto& [key, value] : salvaged) {
                store->mark_changed(key);
                store->values_.insert_or_assign(key, std::move(value));
            }
            store->flush();
            return store;
        } else {
            log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " +
                      moved.string() + " but cannot make a fresh one (" + opened.problem + "); the " +
                      std::to_string(salvaged.size()) + " entries that could still be read are kept in memory only");
            auto store = memory_fallback();
            // Not marked as changed, since there is no file to write them to.
            store->values_ = std::move(salvaged);
            return store;
        }
    }
    if (opened.status != StoreFile::OpenStatus::ok) {
        log_error("store: cannot open " + path.string() + " (" + opened.problem + ")" + memory_only_note);
        return memory_fallback();
    }
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.file), std::move(opened.values)));
    if (store->file_->read_only()) {
        // The failure starts now: said once here, retried later like any failing save.
        log_error("store: " + path.string() + " is read-only; changes will not be saved while it stays so");
        // The same state note_save_failed() leaves after a first failure, so another failure is
        // not logged again and lengthens the wait from 1 s to 2 s.
        store->saving_failed_ = true;
        store->failed_saves_ = 1;
        store->retry_interval_ = first_retry_seconds;
        store->next_retry_ = store->clock_() + first_retry_seconds;
    }
    return store;
}

int KeyValueStore::get_int(std::string_view key, int fallback) const {
    auto found = values_.find(key);
    if (found == values_.end()) return fallback;
    const int* number = std::get_if<int>(&found->second);
    return number ? *number : fallback;
}

std::string KeyValueStore::get_string(std::string_view key, std::string_view fallback) const {
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (const std::string* text = std::get_if<std::string>(&found->second)) return *text;
    }
    return std::string(fallback);
}

bool KeyValueStore::has_key(std::string_view key) const { return values_.find(key) != values_.end(); }

void KeyValueStore::set_int(std::string_view key, int value) {
    // Setting a key to the value it already has still marks it, so the next flush writes it again.
    values_.insert_or_assign(std::string(key), value);
    mark_changed(key);
}

void KeyValueStore::set_string(std::string_view key, std::string_view value) {
    values_.insert_or_assign(std::string(key), std::string(value));
    mark_changed(key);
}

void KeyValueStore::delete_key(std::string_view key) {
    auto found = values_.find(key);
    if (found != values_.end()) values_.erase(found);
    // Marked even when the key is absent from the map: the mark without a value is what tells
    // write_pending() to delete the row.
    mark_changed(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    // The wipe makes earlier marks pointless. Keys set afterwards are marked anew and written
    // after it: set a, delete_all, set b leaves the wipe plus b.
    changed_keys_.clear();
    cleared_ = true;
}

void KeyValueStore::mark_changed(std::string_view key) {
    // Looking first avoids building a string for a key that is already marked.
    if (changed_keys_.find(key) == changed_keys_.end()) changed_keys_.emplace(key);
}

bool KeyValueStore::has_pending() const { return cleared_ || !changed_keys_.empty(); }

bool KeyValueStore::flush() {
    if (!has_pending()) return true;
    // True here means the request was noted, not that anything is on disk.
    if (batch_depth_ > 0) {
        flush_held_ = true;
        return true;
    }
    if (file_) {
        if (saving_failed_ && clock_() < next_retry_) return false;
        std::string problem;
        if (!write_pending(problem)) {
            note_save_failed(problem);
            return false;
        }
        if (saving_failed_) note_save_worked();
    }
    changed_keys_.clear();
    cleared_ = false;
    // Runs last, when the store already counts as saved, so the hook sees nothing pending.
    if (file_ && after_save_) after_save_();
    return true;
}

bool KeyValueStore::write_pending(std::string& problem) {
    if (file_->read_only()) {
        // Opened from a folder or file it could not write: see whether that has changed. The
        // values in memory stay as they are; they started from this very file.
        StoreFile::Opened again = StoreFile::open(file_->path());
        // The status is tested first because `file` is set only when the open succeeded.
        if (again.status != StoreFile::OpenStatus::ok || again.file->read_only()) {
            problem = "the file is read-only";
            return false;
        }
        file_ = std::move(again.file);
    }
    std::vector<StoreChange> changes;
    changes.reserve(changed_keys_.size());
    for (const std::string& key : changed_keys_) {
        auto found = values_.find(key);
        // A null value means delete. The pointers lead into values_, which must not change until
        // write() returns. A key set to 1 and then 2 appears once, with 2.
        changes.push_back({key, found != values_.end() ? &found->second : nullptr});
    }
    return file_->write(cleared_, changes, problem);
}

void KeyValueStore::note_save_failed(const std::string& problem) {
    ++failed_saves_;
    if (!saving_failed_) {
        log_error("store: cannot save " + file_->path().string() + " (" + problem + "); " +
                  std::to_string(changed_keys_.size() + (cleared_ ? 1 : 0)) +
                  " changes are kept and saving is retried until it works");
        saving_failed_ = true;
        retry_interval_ = first_retry_seconds;
    } else {
        // The waits run 1, 2, 4, 8, 16, 32 and then 60 s, as 64 is cut to the limit.
        retry_interval_ = std::min(retry_interval_ * 2, longest_retry_seconds);
    }
    // Counted from the end of the failed try, so time spent waiting on a locked file does not use
    // up the interval.
    next_retry_ = clock_() + retry_interval_;
}

void KeyValueStore::note_save_worked() {
    log_line("store: saving " + file_->path().string() + " works again; everything is saved");
    // Ends the failure, so a later one is logged again and starts over at 1 s.
    saving_failed_ = false;
    failed_saves_ = 0;
    retry_interval_ = 0;
    next_retry_ = 0;
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
    // A copy that includes changes not yet flushed.
    return {values_.begin(), values_.end()};
}

}  // namespace rf
