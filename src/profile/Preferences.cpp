#include "profile/Preferences.h"

#include <optional>

#include "platform/engine/store_service.h"
#include "profile/store_keys.h"
#include "profile/stored_ranges.h"

Preferences* Preferences::instance_ = nullptr;

Preferences& Preferences::Instance() {
    // Published only once loaded, so nobody ever sees a half-read profile.
    if (!instance_) instance_ = new Preferences();
    return *instance_;
}

Preferences::Preferences() { Load(); }

namespace {
/// Where a design's flag sits among the profile's fields, or nothing for an index that is no design.
std::optional<std::size_t> owned_slot(designs::Kind kind, int design) {
    if (!designs::exists(kind, design)) return std::nullopt;
    const std::string_view key = designs::of(kind)[std::size_t(design)].owned_flag;
    for (std::size_t i = 0; i < store_keys::profile_keys.size(); ++i)
        if (store_keys::profile_keys[i].key == key) return i;
    return std::nullopt;
}
}  // namespace

void Preferences::Load() {
    auto& store = rf::store();
    // Whatever the file held, the fields only ever see values within their ranges.
    check_stored_values(store);
    for (std::size_t i = 0; i < store_keys::profile_keys.size(); ++i) {
        const auto& entry = store_keys::profile_keys[i];
        values_[i] = store.get_int(entry.key, entry.fallback);
    }
}

void Preferences::Save() {
    auto& store = rf::store();
    for (std::size_t i = 0; i < store_keys::profile_keys.size(); ++i)
        store.set_int(store_keys::profile_keys[i].key, values_[i]);
    store.flush();
}

void Preferences::Set(std::size_t slot, int value) {
    values_[slot] = value;
    if (batchDepth_ == 0) Save();
}

void Preferences::SaveOnce(const std::function<void()>& changes) {
    ++batchDepth_;
    changes();
    // With one call nested in another the depth runs 1, 2, 1, 0, and only the last step saves.
    if (--batchDepth_ == 0) Save();
}

void Preferences::Reset() {
    rf::store().delete_all();
    rf::store().flush();
    // With the keys gone, each member takes its table fallback, such as level 1 and coins 0. These
    // defaults enter the store only with the next Save.
    Load();
}

int Preferences::Owned(designs::Kind kind, int design) const {
    const auto slot = owned_slot(kind, design);
    return slot ? values_[*slot] : 0;
}

void Preferences::Owned(designs::Kind kind, int design, int value) {
    if (const auto slot = owned_slot(kind, design)) Set(*slot, value);
}
