#pragma once
// The player's profile: coins, the highest unlocked level, the designs in use and those owned,
// and two rating flags, mirrored from the persistent store. Loaded once when first used; every
// property set saves every profile key and flushes the store, so a change is on disk when the
// setter returns. Main thread only.
#include <array>
#include <cstddef>
#include <functional>

#include "common/designs.h"
#include "profile/store_keys.h"

class Preferences {
public:
    /// The one profile, made and loaded on first use, never freed.
    static Preferences& Instance();

    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    int Level() const { return Get(store_keys::profile_slot(store_keys::level)); }
    void Level(int value) { Set(store_keys::profile_slot(store_keys::level), value); }
    int Coins() const { return Get(store_keys::profile_slot(store_keys::coins)); }
    void Coins(int value) { Set(store_keys::profile_slot(store_keys::coins), value); }
    int RateUs() const { return Get(store_keys::profile_slot(store_keys::rateUs)); }
    void RateUs(int value) { Set(store_keys::profile_slot(store_keys::rateUs), value); }
    int isRate() const { return Get(store_keys::profile_slot(store_keys::israte)); }
    void isRate(int value) { Set(store_keys::profile_slot(store_keys::israte), value); }
    int SelectTable() const { return Get(store_keys::profile_slot(store_keys::isSelectTable)); }
    void SelectTable(int value) { Set(store_keys::profile_slot(store_keys::isSelectTable), value); }
    int SelectRacket() const { return Get(store_keys::profile_slot(store_keys::isSelectRacket)); }
    void SelectRacket(int value) { Set(store_keys::profile_slot(store_keys::isSelectRacket), value); }

    /// The ownership flag of a design (1: owned); 0 for an index that is no design.
    int Owned(designs::Kind kind, int design) const;
    /// Sets the ownership flag of a design; an index that is no design changes nothing.
    void Owned(designs::Kind kind, int design, int value);

    /// Runs `changes`, whose property sets save nothing on their own, then saves every key and
    /// flushes once: what one game event changes (a purchase's coins and flag) reaches the disk
    /// in one transaction or not at all. Nested calls save at the end of the outermost.
    void SaveOnce(const std::function<void()>& changes);

    /// Deletes every key of the whole store (not only the profile's), flushes, and reloads the
    /// defaults.
    void Reset();

private:
    Preferences();
    void Load();
    void Save();
    // A field by its row of store_keys::profile_keys (the accessors find it when compiled).
    int Get(std::size_t slot) const { return values_[slot]; }
    /// Stores `value` in the field and saves everything, even when the value did not change.
    void Set(std::size_t slot, int value);

    static Preferences* instance_;
    int batchDepth_ = 0;   // > 0 inside SaveOnce: sets wait for its one save

    /// One field per row of store_keys::profile_keys, in its order: that table is the one list
    /// of the profile's keys, defaults and ranges.
    std::array<int, store_keys::profile_keys.size()> values_{};
};
