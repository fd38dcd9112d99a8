// The profile over the real store: defaults on a fresh installation, every set saving every
// profile key and flushing, a reload seeing what was saved, and Reset wiping the whole store.
// The profile is process-wide and made once: each case runs in its own process (CTest).
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>

#include "platform/engine/store_service.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"

namespace {

namespace fs = std::filesystem;

class PreferencesTest : public ::testing::Test {
protected:
    fs::path dir;
    void SetUp() override {
        dir = fs::temp_directory_path() / ("rally-profile-" + std::to_string(std::random_device{}()));
        fs::create_directories(dir);
        open_store();
    }
    void TearDown() override {
        rf::set_store(rf::KeyValueStore::in_memory());
        std::error_code ec;
        fs::remove_all(dir, ec);
    }
    void open_store() { rf::set_store(rf::KeyValueStore::open(dir / "profile.db")); }
    /// The store as the next run of the game finds it on disk.
    std::unique_ptr<rf::KeyValueStore> reopen() const { return rf::KeyValueStore::open(dir / "profile.db"); }
};

TEST_F(PreferencesTest, FreshInstallationHasTheDefaults) {
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(&p, &Preferences::Instance());
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.RateUs(), 1);
    EXPECT_EQ(p.isRate(), 0);
    EXPECT_EQ(p.SelectTable(), 0);
    EXPECT_EQ(p.SelectRacket(), 0);
    for (auto kind : {designs::Kind::Table, designs::Kind::Racket}) {
        EXPECT_EQ(p.Owned(kind, 0), 1) << designs::noun(kind);   // design 0 comes with the game
        for (int d = 1; d < int(designs::of(kind).size()); ++d) EXPECT_EQ(p.Owned(kind, d), 0) << designs::noun(kind) << d;
    }
}

TEST_F(PreferencesTest, EverySetSavesEveryKeyToDiskAtOnce) {
    Preferences& p = Preferences::Instance();
    p.Coins(120);
    EXPECT_FALSE(rf::store().has_pending());
    const auto disk = reopen();
    EXPECT_EQ(disk->get_int("coins", -1), 120);
    for (const auto& entry : store_keys::profile_keys) {
        const auto& [key, fallback] = std::pair{entry.key, entry.fallback};
        EXPECT_TRUE(disk->has_key(key)) << key;   // the defaults were written too
        if (key != store_keys::coins) {
            EXPECT_EQ(disk->get_int(key, -1), fallback) << key;
        }
    }
}

TEST_F(PreferencesTest, SettingTheSameValueStillSavesAndFlushes) {
    Preferences& p = Preferences::Instance();
    // Something else changed the store since the profile last saved: a set of an unchanged
    // value still rewrites every profile key and flushes everything pending.
    rf::store().set_int("Winning", 3);
    rf::store().set_int(designs::tables[2].owned_flag, 1);
    p.Coins(p.Coins());
    EXPECT_FALSE(rf::store().has_pending());
    const auto disk = reopen();
    EXPECT_EQ(disk->get_int("Winning", 0), 3);
    EXPECT_EQ(disk->get_int(designs::tables[2].owned_flag, -1), 0);   // the profile's own value won
}

TEST_F(PreferencesTest, EachPropertyHasItsOwnKey) {
    Preferences& p = Preferences::Instance();
    struct Case {
        void (Preferences::*set)(int);
        int (Preferences::*get)() const;
        std::string_view key;
    };
    const Case cases[] = {
        {&Preferences::Level, &Preferences::Level, store_keys::level},
        {&Preferences::Coins, &Preferences::Coins, store_keys::coins},
        {&Preferences::RateUs, &Preferences::RateUs, store_keys::rateUs},
        {&Preferences::isRate, &Preferences::isRate, store_keys::israte},
        {&Preferences::SelectTable, &Preferences::SelectTable, store_keys::isSelectTable},
        {&Preferences::SelectRacket, &Preferences::SelectRacket, store_keys::isSelectRacket},
    };
    int value = 40;
    for (const Case& c : cases) {
        (p.*c.set)(++value);
        EXPECT_EQ((p.*c.get)(), value) << c.key;
        EXPECT_EQ(rf::store().get_int(c.key, -1), value) << c.key;
    }
    // Each design's flag is the key its row names, and no other design's.
    for (auto kind : {designs::Kind::Table, designs::Kind::Racket}) {
        const auto rows = designs::of(kind);
        for (int d = 0; d < int(rows.size()); ++d) {
            p.Owned(kind, d, ++value);
            EXPECT_EQ(p.Owned(kind, d), value) << rows[std::size_t(d)].owned_flag;
            EXPECT_EQ(rf::store().get_int(rows[std::size_t(d)].owned_flag, -1), value) << rows[std::size_t(d)].owned_flag;
        }
    }
    // An index that is no design is no flag: it reads 0 and a set changes nothing.
    p.Owned(designs::Kind::Table, int(designs::tables.size()), 1);
    EXPECT_EQ(p.Owned(designs::Kind::Table, int(designs::tables.size())), 0);
    EXPECT_EQ(p.Owned(designs::Kind::Racket, -1), 0);
}

TEST_F(PreferencesTest, LoadsWhatAnEarlierRunSaved) {
    rf::store().set_int(store_keys::level, 4);
    rf::store().set_int(store_keys::coins, 75);
    rf::store().set_int(designs::rackets[3].owned_flag, 1);
    rf::store().flush();
    open_store();   // a new run: the profile is created from the file
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 4);
    EXPECT_EQ(p.Coins(), 75);
    EXPECT_EQ(p.Owned(designs::Kind::Racket, 3), 1);
    EXPECT_EQ(p.Owned(designs::Kind::Table, 1), 0);
}

TEST_F(PreferencesTest, ResetDeletesEveryKeyAndReturnsToTheDefaults) {
    Preferences& p = Preferences::Instance();
    p.Coins(500);
    p.Level(7);
    rf::store().set_string(store_keys::PlayerName, "Ana");
    rf::store().set_int(store_keys::Winning, 12);
    rf::store().set_int(store_keys::year, 2024);
    p.Reset();
    EXPECT_EQ(p.Coins(), 0);
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.RateUs(), 1);
    const auto disk = reopen();
    EXPECT_TRUE(disk->entries().empty());
    EXPECT_FALSE(disk->has_key(store_keys::PlayerName));
}

TEST(StoreKeys, ProfileTableHoldsEveryProfileKeyOnceWithItsDefault) {
    std::set<std::string_view> seen;
    for (const auto& entry : store_keys::profile_keys) {
        const auto& [key, fallback] = std::pair{entry.key, entry.fallback};
        EXPECT_TRUE(seen.insert(key).second) << key;
        const bool owned_from_start = key == "level" || key == "rateUs" || key == "isBuyTable1" || key == "isBuyRacket1";
        EXPECT_EQ(fallback, owned_from_start ? 1 : 0) << key;
    }
    EXPECT_EQ(seen.size(), 20u);
}

}  // namespace
