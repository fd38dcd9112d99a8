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

// The new file a salvage writes beside the damaged one before it takes the damaged one's name.
const char* const salvage_suffix = ".salvage";
const char* const side_suffixes[] = {"-journal", "-wal", "-shm"};

/// What stands at `path` when it is something SQLite must not open: a symbolic link (its side
/// files would go beside the target), a device, a pipe or a socket; the same for the side
/// files. Null for a plain file, a folder (moved aside as damaged) or nothing.
const char* not_a_plain_file(const std::filesystem::path& path) {
    auto what = [](const std::filesystem::path& p) -> const char* {
        std::error_code ignored;
        switch (std::filesystem::symlink_status(p, ignored).type()) {
        case std::filesystem::file_type::symlink: return "is a symbolic link";
        case std::filesystem::file_type::block:
        case std::filesystem::file_type::character: return "is a device";
        case std::filesystem::file_type::fifo: return "is a pipe";
        case std::filesystem::file_type::socket: return "is a socket";
        default: return nullptr;
        }
    };
    if (const char* main = what(path)) return main;
    for (const char* suffix : side_suffixes) {
        if (what(beside(path, suffix))) return "has a side file that is no plain file";
    }
    return nullptr;
}

/// Removes what a salvage left beside the database at `path`: a file it never finished (the
/// damaged one is still there) or, when a start was killed between the two renames, puts the
/// finished one in the missing database's place.
void finish_salvage(const std::filesystem::path& path) {
    std::error_code error;
    const std::filesystem::path fresh = beside(path, salvage_suffix);
    const auto fresh_type = std::filesystem::symlink_status(fresh, error).type();
    if (fresh_type == std::filesystem::file_type::not_found) return;
    const bool database_there =
        std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found;
    if (!database_there && fresh_type == std::filesystem::file_type::regular) {
        std::filesystem::rename(fresh, path, error);
        if (!error) {
            sync_to_disk(path.parent_path());
            log_line("store: " + path.string() + " was being replaced by the entries saved from a damaged copy; " +
                     "took the finished new file");
            return;
        }
    }
    std::filesystem::remove(fresh, error);
    for (const char* suffix : side_suffixes) std::filesystem::remove(beside(fresh, suffix), error);
}

/// Writes `values` into a new database at `path` and closes it, so the file stands alone and
/// is on the disk. Anything at `path` before is removed first.
bool write_salvage(const std::filesystem::path& path, const StoreValues& values, std::string& problem) {
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
    for (const char* suffix : side_suffixes) std::filesystem::remove(beside(path, suffix), ignored);
    {
        StoreFile::Opened fresh = StoreFile::open(path);
        if (fresh.status != StoreFile::OpenStatus::ok) {
            problem = fresh.problem;
            return false;
        }
        std::vector<StoreChange> changes;
        changes.reserve(values.size());
        for (const auto& [key, value] : values) changes.push_back({key, &value});
        if (!fresh.file->write(false, changes, problem)) return false;
    }   // closing folds the log into the file, with a sync
    if (!sync_to_disk(path)) {
        problem = "cannot sync " + path.string();
        return false;
    }
    return true;
}

// Steady, so a change of the system's date neither shortens nor stretches a retry wait. Only
// differences between readings mean anything.
double steady_seconds() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreFile> file, StoreValues values)
    : file_(std::move(file)), values_(std::move(values)), clock_(steady_seconds) {
    if (file_) path_ = file_->path();
}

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
    if (has_pending() && saves_to_disk()) save_before_exit();
}

bool KeyValueStore::save_before_exit() {
    if (!saves_to_disk()) return !fell_back_to_memory_;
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
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        log_error("store: cannot create folder " + path.parent_path().string() + ": " + error.message() +
                  memory_only_note);
        return memory_fallback();
    }

    if (const char* refused = not_a_plain_file(path)) {
        log_error("store: " + path.string() + " " + refused + ", not a file of the game's; it is left alone" +
                  memory_only_note);
        return memory_fallback();
    }
    finish_salvage(path);

    std::error_code ignored;
    if (std::filesystem::symlink_status(path, ignored).type() == std::filesystem::file_type::directory) {
        // Nothing SQLite can open, and nothing anyone put there for the game to read.
        StoreFile::Opened folder;
        folder.status = StoreFile::OpenStatus::unreadable;
        folder.problem = "a folder stands where the file belongs";
        return replace_damaged(path, std::move(folder));
    }
    StoreFile::Opened opened = StoreFile::open(path);
    if (opened.status == StoreFile::OpenStatus::unreadable) return replace_damaged(path, std::move(opened));
    if (opened.status != StoreFile::OpenStatus::ok) {
        log_error("store: cannot open " + path.string() + " (" + opened.problem + ")" + memory_only_note);
        return memory_fallback();
    }
    auto store = std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.file), std::move(opened.values)));
    if (store->file_->read_only()) {
        // The failure starts now: said once here, retried later like any failing save.
        const std::string why = opened.problem.empty() ? "" : " (" + opened.problem + ")";
        log_error("store: " + path.string() + " is read-only for now" + why + "; its profile is loaded, and " +
                  "changes will not be saved while it stays so");
        store->saving_failed_ = true;
        store->failed_saves_ = 1;
        store->retry_interval_ = first_retry_seconds;
        store->next_retry_ = store->clock_() + first_retry_seconds;
    }
    return store;
}

std::unique_ptr<KeyValueStore> KeyValueStore::replace_damaged(const std::filesystem::path& path,
                                                              StoreFile::Opened damaged) {
    const std::string problem = damaged.problem;
    StoreValues salvaged = std::move(damaged.values);
    std::error_code error;
    if (salvaged.empty()) {
        // Nothing to keep: the damaged file goes aside and a fresh one takes its place.
        const std::filesystem::path moved = move_aside(path, error);
        if (moved.empty()) {
            log_error("store: " + path.string() + " cannot be used (" + problem + ") nor moved aside: " +
                      error.message() + memory_only_note);
            return memory_fallback();
        }
        StoreFile::Opened fresh = StoreFile::open(path);
        if (fresh.status != StoreFile::OpenStatus::ok) {
            log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " + moved.string() +
                      " but cannot make a fresh one (" + fresh.problem + ")" + memory_only_note);
            return memory_fallback();
        }
        log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " + moved.string() +
                  " and starting from defaults");
        return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(fresh.file), {}));
    }

    // What could be read goes into a new file beside it first, and reaches the disk there; only
    // then does the damaged file move aside and the new one take its name. A start killed at any
    // moment leaves the damaged file in place (the next start salvages again) or the new one
    // complete (adopted by the next start if it was killed between the two renames).
    std::string why_not;
    const std::filesystem::path fresh_path = beside(path, salvage_suffix);
    const bool written = write_salvage(fresh_path, salvaged, why_not);
    const std::filesystem::path moved = written ? move_aside(path, error) : std::filesystem::path();
    if (written && moved.empty()) why_not = "cannot move it aside: " + error.message();
    if (!moved.empty()) {
        std::filesystem::rename(fresh_path, path, error);
        if (error) why_not = "cannot put the new file in its place: " + error.message();
        sync_to_disk(path.parent_path());
    }
    StoreFile::Opened reopened;
    if (!moved.empty() && !error) reopened = StoreFile::open(path);
    if (reopened.status != StoreFile::OpenStatus::ok) {
        if (why_not.empty()) why_not = reopened.problem;
        log_error("store: " + path.string() + " cannot be used (" + problem + ") and its " +
                  std::to_string(salvaged.size()) + " readable entries cannot be saved anew (" + why_not +
                  "); they are kept in memory only and will not be saved");
        auto store = memory_fallback();
        store->values_ = std::move(salvaged);
        return store;
    }
    log_error("store: " + path.string() + " cannot be used (" + problem + "); moved it to " + moved.string() +
              " and kept the " + std::to_string(reopened.values.size()) + " entries that could still be read");
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(reopened.file), std::move(reopened.values)));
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

// Writing the value a key already holds changes nothing, so it leaves nothing to save: a run in
// which the player changed nothing never writes (and a read-only profile never fails to).
void KeyValueStore::set_int(std::string_view key, int value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (const int* held = std::get_if<int>(&found->second); held && *held == value) return;
        found->second = value;
    } else {
        values_.emplace(std::string(key), value);
    }
    mark_changed(key);
}

void KeyValueStore::set_string(std::string_view key, std::string_view value) {
    auto found = values_.find(key);
    if (found != values_.end()) {
        if (const std::string* held = std::get_if<std::string>(&found->second); held && *held == value) return;
        found->second = std::string(value);
    } else {
        values_.emplace(std::string(key), std::string(value));
    }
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
    if (batch_depth_ > 0) {
        flush_held_ = true;
        return true;
    }
    if (saves_to_disk()) {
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
    if (saves_to_disk() && after_save_) after_save_();
    return true;
}

bool KeyValueStore::write_pending(std::string& problem) {
    if (!file_ || file_->read_only()) {
        // Opened for reading only (a folder it could not write, a full disk, ...): see whether
        // that has changed. The values in memory stay as they are; they came from this very file.
        // The reading connection may hold the file exclusively: it goes first.
        file_.reset();
        StoreFile::Opened again = StoreFile::open(path_);
        if (again.status == StoreFile::OpenStatus::ok) file_ = std::move(again.file);
        if (!file_ || file_->read_only()) {
            problem = again.problem.empty() ? "the file is read-only" : again.problem;
            return false;
        }
    }
    std::vector<StoreChange> changes;
    changes.reserve(changed_keys_.size());
    for (const std::string& key : changed_keys_) {
        auto found = values_.find(key);
        changes.push_back({key, found != values_.end() ? &found->second : nullptr});
    }
    return file_->write(cleared_, changes, problem);
}

void KeyValueStore::note_save_failed(const std::string& problem) {
    ++failed_saves_;
    if (!saving_failed_) {
        log_error("store: cannot save " + path_.string() + " (" + problem + "); " +
                  std::to_string(changed_keys_.size() + (cleared_ ? 1 : 0)) +
                  " changes are kept and saving is retried until it works");
        saving_failed_ = true;
        retry_interval_ = first_retry_seconds;
    } else {
        retry_interval_ = std::min(retry_interval_ * 2, longest_retry_seconds);
    }
    next_retry_ = clock_() + retry_interval_;
}

void KeyValueStore::note_save_worked() {
    log_line("store: saving " + path_.string() + " works again; everything is saved");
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
