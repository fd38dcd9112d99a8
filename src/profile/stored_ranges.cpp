/*
 * Walks both key tables and passes each entry to repair, which tests the stored value and
 * overwrites it if needed. Preferences::Load calls this before it reads its members. Nothing is
 * flushed here, so repairs wait in the store for a later flush.
 */
#include "profile/stored_ranges.h"

#include <string>

#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "profile/store_keys.h"

namespace {

bool repair(rf::KeyValueStore& store, const store_keys::ProfileKey& entry) {
    if (!store.has_key(entry.key)) return false;
    const std::string key(entry.key);
    // A string where a number belongs cannot be read as any sound value: the default it is.
    constexpr int no_number = INT_MIN;
    const int value = store.get_int(entry.key, no_number);
    // A stored INT_MIN looks the same as a string on the first read. Reading again with 0 as the
    // default separates them: a string now gives 0, while a real INT_MIN comes back unchanged and
    // goes on to the range check.
    if (value == no_number && store.get_int(entry.key, 0) != no_number) {
        rf::log_error("profile: \"" + key + "\" holds a text instead of a number; set to " +
                      std::to_string(entry.fallback));
        store.set_int(entry.key, entry.fallback);
        return true;
    }
    if (value >= entry.min && value <= entry.max) return false;
    const int nearest = value < entry.min ? entry.min : entry.max;
    // A stored level of 42 becomes 10, the nearer end, while a table design of 42 becomes its
    // fallback 0.
    const int repaired = entry.repair == store_keys::Repair::nearest_end ? nearest : entry.fallback;
    rf::log_error("profile: \"" + key + "\" was " + std::to_string(value) + ", outside " + std::to_string(entry.min) +
                  " to " + std::to_string(entry.max) + "; set to " + std::to_string(repaired));
    store.set_int(entry.key, repaired);
    return true;
}

}  // namespace

int check_stored_values(rf::KeyValueStore& store) {
    int repaired = 0;
    for (const auto& entry : store_keys::profile_keys) repaired += repair(store, entry) ? 1 : 0;
    for (const auto& entry : store_keys::other_int_keys) repaired += repair(store, entry) ? 1 : 0;
    return repaired;
}
