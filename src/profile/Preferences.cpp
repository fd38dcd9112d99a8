/*
 * Mirrors a fixed set of integers between memory and the persistent store. The table in store_keys
 * drives both directions: Load and Save walk it by index, and Field turns that index into the
 * matching member. Each setter goes through Set, which changes the member and then writes the
 * whole table back, unless a SaveOnce batch is open and will do so at its end.
 */
#include "profile/Preferences.h"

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

// A key and its member are linked only by position: index 0 is the level, 6 the first table flag,
// 12 the first racket flag. Swapping two entries would load one key's value into another's member.
// `index` must be below profile_keys.size().
int* Preferences::Field(unsigned index) {
    int* fields[] = {&_level,        &_coins,        &_rateUs,       &_isRate,       &_isSelectTable,
                     &_isSelectRacket, &_isBuyTable1, &_isBuyTable2,  &_isBuyTable3,  &_isBuyTable4,
                     &_isBuyTable5,  &_isBuyTable6,  &_isBuyRacket1, &_isBuyRacket2, &_isBuyRacket3,
                     &_isBuyRacket4, &_isBuyRacket5, &_isBuyRacket6, &_isBuyRacket7, &_isBuyRacket8};
    // Compares the counts only; the order has to be kept by hand.
    static_assert(sizeof fields / sizeof fields[0] == store_keys::profile_keys.size());
    return fields[index];
}

void Preferences::Load() {
    auto& store = rf::store();
    // Whatever the file held, the fields only ever see values within their ranges.
    check_stored_values(store);
    for (unsigned i = 0; i < store_keys::profile_keys.size(); ++i) {
        const auto& entry = store_keys::profile_keys[i];
        *Field(i) = store.get_int(entry.key, entry.fallback);
    }
}

void Preferences::Save() {
    auto& store = rf::store();
    for (unsigned i = 0; i < store_keys::profile_keys.size(); ++i)
        store.set_int(store_keys::profile_keys[i].key, *Field(i));
    store.flush();
}

// The member changes at once, so getters see the new value even while a batch holds back the save.
void Preferences::Set(int& field, int value) {
    field = value;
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

void Preferences::Level(int value) { Set(_level, value); }
void Preferences::Coins(int value) { Set(_coins, value); }
void Preferences::RateUs(int value) { Set(_rateUs, value); }
void Preferences::isRate(int value) { Set(_isRate, value); }
void Preferences::SelectTable(int value) { Set(_isSelectTable, value); }
void Preferences::SelectRacket(int value) { Set(_isSelectRacket, value); }
void Preferences::BuyTable2(int value) { Set(_isBuyTable2, value); }
void Preferences::BuyTable3(int value) { Set(_isBuyTable3, value); }
void Preferences::BuyTable4(int value) { Set(_isBuyTable4, value); }
void Preferences::BuyTable5(int value) { Set(_isBuyTable5, value); }
void Preferences::BuyTable6(int value) { Set(_isBuyTable6, value); }
void Preferences::BuyRacket2(int value) { Set(_isBuyRacket2, value); }
void Preferences::BuyRacket3(int value) { Set(_isBuyRacket3, value); }
void Preferences::BuyRacket4(int value) { Set(_isBuyRacket4, value); }
void Preferences::BuyRacket5(int value) { Set(_isBuyRacket5, value); }
void Preferences::BuyRacket6(int value) { Set(_isBuyRacket6, value); }
void Preferences::BuyRacket7(int value) { Set(_isBuyRacket7, value); }
void Preferences::BuyRacket8(int value) { Set(_isBuyRacket8, value); }
