// Values that come back from the file out of their range are repaired to the nearest sound
// value, one error line per key, and nothing else of the profile is lost for it.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "profile/Preferences.h"
#include "profile/store_keys.h"
#include "profile/stored_ranges.h"

namespace {

namespace fs = std::filesystem;

// Keeps only the text of error entries from whatever log_take hands over. The cases call log_take
// just before check_stored_values and discard the result, so lines logged while the store was
// being filled do not enter the count.
std::vector<std::string> error_lines() {
    std::vector<std::string> errors;
    for (const auto& line : rf::log_take())
        if (line.error) errors.push_back(line.text);
    return errors;
}

struct RangeCase {
    const char* key;
    int stored;
    int repaired;
};

TEST(StoredRanges, EachOutOfRangeKeyIsRepairedToTheNearestEndWithOneLineNamingIt) {
    rf::log_set_echo(false);
    // Two kinds of repair are expected here. A quantity goes to the nearer end of its range, so
    // month 13 becomes 12 and coins -5 becomes 0. A selection or an ownership flag goes to its
    // default instead, so isSelectTable 42 becomes 0 while isBuyTable1 5 becomes 1.
    const RangeCase cases[] = {
        {"level", 0, 1},
        {"level", INT_MAX, store_keys::level_count},
        {"level", INT_MIN, 1},
        {"coins", -5, 0},
        {"isSelectTable", 42, 0},      // no design next to the last: the one owned from the start
        {"isSelectRacket", -1, 0},
        {"isBuyTable3", 2, 0},         // readers saw "not owned"; it stays so
        {"isBuyRacket8", -7, 0},
        {"isBuyTable1", 5, 1},         // owned from the start
        {"rateUs", 5, 1},
        {"Winning", -3, 0},
        {"month", 13, 12},
    };
    for (const auto& c : cases) {
        auto store = rf::KeyValueStore::in_memory();
        store->set_int(c.key, c.stored);
        // The neighbour must be a different key from the one under test, so the coins case uses
        // level. The value 2 is in range for both and adds nothing to the expected count of 1.
        store->set_int("coins" == std::string(c.key) ? "level" : "coins", 2);   // a sound neighbour
        store->set_string("PlayerName", "Ada");
        rf::log_take();
        EXPECT_EQ(check_stored_values(*store), 1) << c.key << " " << c.stored;
        EXPECT_EQ(store->get_int(c.key), c.repaired) << c.key << " " << c.stored;
        const auto errors = error_lines();
        ASSERT_EQ(errors.size(), 1u) << c.key;
        // The key is searched for with its quotes, so a longer key that merely contains it would
        // not match.
        EXPECT_NE(errors[0].find(std::string("\"") + c.key + "\""), std::string::npos) << errors[0];
        EXPECT_EQ(store->get_string("PlayerName"), "Ada");
        EXPECT_EQ(store->get_int("coins" == std::string(c.key) ? "level" : "coins"), 2);
    }
}

TEST(StoredRanges, SoundValuesAndAbsentKeysAreLeftAlone) {
    rf::log_set_echo(false);
    auto store = rf::KeyValueStore::in_memory();
    // Range ends are inclusive: level_count, INT_MAX and the last racket index are each the
    // largest value accepted for their key.
    store->set_int("level", store_keys::level_count);
    store->set_int("coins", INT_MAX);
    store->set_int("isSelectRacket", store_keys::racket_designs - 1);
    store->set_int("someone-elses-key", -40);
    rf::log_take();
    EXPECT_EQ(check_stored_values(*store), 0);
    EXPECT_TRUE(error_lines().empty());
    // An absent key is not filled in with its default. Reading it through get_int could hide that,
    // hence has_key.
    EXPECT_FALSE(store->has_key("isBuyTable2"));
    EXPECT_EQ(store->get_int("someone-elses-key"), -40);
}

TEST(StoredRanges, TextWhereANumberBelongsBecomesTheDefault) {
    rf::log_set_echo(false);
    auto store = rf::KeyValueStore::in_memory();
    store->set_string("level", "ten");
    store->set_string("coins", "");
    rf::log_take();
    EXPECT_EQ(check_stored_values(*store), 2);
    // The -1 fallback tells a default that was written from a key that was merely removed, which
    // would read as -1.
    EXPECT_EQ(store->get_int("level", -1), 1);
    EXPECT_EQ(store->get_int("coins", -1), 0);
    EXPECT_EQ(error_lines().size(), 2u);
}

struct SpelledCase {
    const char* key;
    const char* text;
    int repaired;
};

TEST(StoredRanges, ANumberStoredAsTextIsReadAsThatNumberThenHeldToItsRange) {
    rf::log_set_echo(false);
    // The text is turned into a number first and held to the range second. "600.7" rounds to 601,
    // and a number too large for an int stops at INT_MAX. "2147483648" is one more than INT_MAX:
    // it has to end at level_count, whereas wrapping to a negative would give 1.
    const SpelledCase cases[] = {
        {"coins", "600", 600},
        {"coins", " 600 ", 600},
        {"coins", "600.7", 601},
        {"coins", "-12", 0},
        {"coins", "99999999999999999999", INT_MAX},
        {"level", "4", 4},
        {"level", "2147483648", store_keys::level_count},
        {"isBuyTable2", "1", 1},
        {"isBuyTable2", "3", 0},     // a flag out of range is its default, as a number would be
        {"level", "6x", 1},          // spells no number: the default
        {"coins", ".", 0},
    };
    for (const auto& c : cases) {
        auto store = rf::KeyValueStore::in_memory();
        store->set_string(c.key, c.text);
        rf::log_take();
        // Even "600", which is in range, counts as one repair with one error line, because the
        // value was stored as the wrong type.
        EXPECT_EQ(check_stored_values(*store), 1) << c.key << " " << c.text;
        EXPECT_EQ(store->get_int(c.key, -99), c.repaired) << c.key << " \"" << c.text << "\"";
        EXPECT_EQ(error_lines().size(), 1u) << c.key << " " << c.text;
    }
}

TEST(StoredRanges, ALongStoredNameIsCutToTheNameEntrysLengthWithOneLine) {
    rf::log_set_echo(false);
    struct NameCase {
        std::string stored;
        std::string kept;
    };
    // Each of these characters takes two bytes, so the name is 40 bytes long. The limit counts
    // characters: 16 of them are the 32 bytes kept, where a limit of 16 bytes would leave only 8.
    const std::string twenty_e_acute = [] {
        std::string s;
        for (int i = 0; i < 20; ++i) s += "\xC3\xA9";
        return s;
    }();
    const NameCase cases[] = {
        {"Ada", "Ada"},
        {std::string(16, 'n'), std::string(16, 'n')},
        {std::string(17, 'n'), std::string(16, 'n')},
        {std::string(5'000'000, 'x'), std::string(16, 'x')},
        {twenty_e_acute, twenty_e_acute.substr(0, 32)},   // cut between characters, not inside one
    };
    for (const auto& c : cases) {
        auto store = rf::KeyValueStore::in_memory();
        store->set_string("PlayerName", c.stored);
        rf::log_take();
        const bool cut = c.stored != c.kept;
        // The failure message prints the length, since one of the names is five million characters
        // long.
        EXPECT_EQ(check_stored_values(*store), cut ? 1 : 0) << c.stored.size();
        EXPECT_EQ(store->get_string("PlayerName"), c.kept);
        EXPECT_EQ(error_lines().size(), cut ? 1u : 0u);
    }
}

TEST(StoredRanges, AnUnknownKeyWithALargeValueIsDroppedAndTheRestKept) {
    rf::log_set_echo(false);
    auto store = rf::KeyValueStore::in_memory();
    store->set_string("someone-elses-note", "short");
    // One byte over the limit is dropped, while "just-fits" below has exactly the limit and stays.
    store->set_string("someone-elses-blob", std::string(store_keys::unknown_value_bytes + 1, '\0'));
    store->set_string("just-fits", std::string(store_keys::unknown_value_bytes, 'z'));
    store->set_int("coins", 12);
    rf::log_take();
    EXPECT_EQ(check_stored_values(*store), 1);
    EXPECT_FALSE(store->has_key("someone-elses-blob"));
    EXPECT_EQ(store->get_string("someone-elses-note"), "short");
    EXPECT_TRUE(store->has_key("just-fits"));
    EXPECT_EQ(store->get_int("coins"), 12);
    const auto errors = error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("someone-elses-blob"), std::string::npos) << errors[0];
}

TEST(StoredRanges, EveryIntegerKeyHasOneRangeThatHoldsItsDefault) {
    std::set<std::string_view> seen;
    // Both tables are checked against the same set, so a key listed in both fails as well as one
    // listed twice in a table. The default must lie within min and max because it is itself used
    // as a repair value.
    auto check = [&](const store_keys::ProfileKey& entry) {
        EXPECT_TRUE(seen.insert(entry.key).second) << entry.key;
        EXPECT_LE(entry.min, entry.fallback) << entry.key;
        EXPECT_GE(entry.max, entry.fallback) << entry.key;
    };
    for (const auto& entry : store_keys::profile_keys) check(entry);
    for (const auto& entry : store_keys::other_int_keys) check(entry);
}

TEST(StoredRanges, TheProfileLoadsRepairedValuesAndKeepsTheRest) {
    rf::log_set_echo(false);
    const fs::path dir = fs::temp_directory_path() / ("rally-ranges-" + std::to_string(std::random_device{}()));
    fs::create_directories(dir);
    {
        // This store lives only to the end of the block, so it is gone before the same file is
        // opened again below.
        auto store = rf::KeyValueStore::open(dir / "profile.db");
        store->set_int("level", 0);
        store->set_int("coins", 777);
        store->set_int("isBuyRacket3", 1);
        store->flush();
    }
    // The store has to be in place before the first Instance call, which creates the profile from
    // it. The log is emptied in between, so the single error line expected below comes from that
    // creation.
    rf::set_store(rf::KeyValueStore::open(dir / "profile.db"));
    rf::log_take();
    Preferences& p = Preferences::Instance();
    EXPECT_EQ(p.Level(), 1);
    EXPECT_EQ(p.Coins(), 777);
    // Key names count designs from 1 and Owned counts from 0, so isBuyRacket3 is design 2.
    EXPECT_EQ(p.Owned(designs::Kind::Racket, 2), 1);
    EXPECT_EQ(error_lines().size(), 1u);
    // Replacing the global store lets go of the file before its directory is deleted. The
    // error_code overload keeps a failed cleanup from throwing.
    rf::set_store(rf::KeyValueStore::in_memory());
    std::error_code ignored;
    fs::remove_all(dir, ignored);
}

}  // namespace
