#include "platform/store/key_value_store.h"

#include <system_error>

#include "platform/base/log.h"
#include "platform/store/move_aside.h"
#include "platform/store/store_file.h"

namespace rf {
namespace {

const char* const memory_only_note = "; the profile is kept in memory only and will not be saved";

}  // namespace

KeyValueStore::KeyValueStore(std::unique_ptr<StoreFile> file, StoreValues values)
    : file_(std::move(file)), values_(std::move(values)) {}

KeyValueStore::~KeyValueStore() {
    if (has_pending()) flush();
}

std::unique_ptr<KeyValueStore> KeyValueStore::in_memory() {
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(nullptr, {}));
}

std::unique_ptr<KeyValueStore> KeyValueStore::open(const std::filesystem::path& requested) {
    if (requested.empty()) {
        log_error(std::string("store: no database path given") + memory_only_note);
        return in_memory();
    }
    std::error_code error;
    // Absolute, so SQLite never reads the name as ":memory:" or a "file:" address.
    const std::filesystem::path path = std::filesystem::absolute(requested, error);
    if (error) {
        log_error("store: cannot resolve " + requested.string() + ": " + error.message() + memory_only_note);
        return in_memory();
    }
    std::filesystem::create_directories(path.parent_path(), error);
    if (error) {
        log_error("store: cannot create folder " + path.parent_path().string() + ": " + error.message() +
                  memory_only_note);
        return in_memory();
    }

    StoreFile::Opened opened = StoreFile::open(path);
    if (opened.status == StoreFile::OpenStatus::unreadable) {
        const std::filesystem::path moved = move_aside(path, error);
        if (moved.empty()) {
            log_error("store: " + path.string() + " cannot be used (" + opened.problem +
                      ") nor moved aside: " + error.message() + memory_only_note);
            return in_memory();
        }
        log_error("store: " + path.string() + " cannot be used (" + opened.problem + "); moved it to " +
                  moved.string() + " and starting from defaults");
        opened = StoreFile::open(path);
    }
    if (opened.status != StoreFile::OpenStatus::ok) {
        log_error("store: cannot open " + path.string() + " (" + opened.problem + ")" + memory_only_note);
        return in_memory();
    }
    if (opened.file->read_only()) {
        log_error("store: " + path.string() + " is read-only; changes will not be saved");
    }
    return std::unique_ptr<KeyValueStore>(new KeyValueStore(std::move(opened.file), std::move(opened.values)));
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
    mark_changed(key);
}

void KeyValueStore::delete_all() {
    values_.clear();
    changed_keys_.clear();
    cleared_ = true;
}

void KeyValueStore::mark_changed(std::string_view key) {
    if (changed_keys_.find(key) == changed_keys_.end()) changed_keys_.emplace(key);
}

bool KeyValueStore::has_pending() const { return cleared_ || !changed_keys_.empty(); }

bool KeyValueStore::flush() {
    if (!has_pending()) return true;
    if (file_) {
        std::vector<StoreChange> changes;
        changes.reserve(changed_keys_.size());
        for (const std::string& key : changed_keys_) {
            auto found = values_.find(key);
            changes.push_back({key, found != values_.end() ? &found->second : nullptr});
        }
        std::string problem;
        if (!file_->write(cleared_, changes, problem)) {
            log_error("store: cannot save " + file_->path().string() + " (" + problem + "); " +
                      std::to_string(changes.size()) + " changed keys are kept for the next try");
            return false;
        }
    }
    changed_keys_.clear();
    cleared_ = false;
    return true;
}

std::vector<std::pair<std::string, StoreValue>> KeyValueStore::entries() const {
    return {values_.begin(), values_.end()};
}

}  // namespace rf
