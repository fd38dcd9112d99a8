// A damaged or foreign database is moved aside and the game starts from defaults; a file that is
// merely busy, or a folder that cannot be made, leaves everything on disk as it was.
#include <sqlite3.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Checks what opening a path does when it holds something other than a usable store: the old
// content moves to a numbered copy beside it, one error line is logged, and a working store takes
// its place, empty or with what could be salvaged. The parameterised cases spoil the path in
// different ways and share one set of checks, while the single tests cover copy numbers, journals,
// a missing folder, salvage and locking. SQL is run on the file directly, past the store, to reach
// states the store's own calls would not produce. Taking the error lines also empties the log, so
// where they are taken decides which opening they are counted for.
void run_sql(const fs::path& path, const char* sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    EXPECT_EQ(sqlite3_exec(db, sql, nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// Returns with the store flushed and closed, so the caller can cut or alter a file that nothing
// holds open. 300 keys of 300 bytes give 90,000 bytes of values, which spread over many database
// pages.
void make_real_store(const fs::path& path, int keys, int value_size) {
    auto store = KeyValueStore::open(path);
    for (int i = 0; i < keys; ++i) store->set_string("key" + std::to_string(i), std::string(value_size, 'v'));
    store->flush();
}

// Appends to the whole file name and keeps its extension: "store.db" with n = 1 gives
// "store.db.corrupt-1".
fs::path corrupt_copy(const fs::path& path, int n) { return fs::path(path.native() + ".corrupt-" + std::to_string(n)); }

// One way to spoil the path. The function starts from an empty folder, so it has to create
// whatever it damages. The name becomes part of the test's name, where gtest accepts just letters,
// digits and underscores.
struct DamageCase {
    const char* name;
    std::function<void(const fs::path&)> damage;
};
// gtest finds this by argument lookup and prints the case's name in place of the raw bytes of the
// struct.
void PrintTo(const DamageCase& c, std::ostream* out) { *out << c.name; }


// StoreTest already derives from ::testing::Test, so the parameter comes in through
// WithParamInterface; TestWithParam would add a second Test base.
class KeyValueStoreRecovery : public test::StoreTest, public ::testing::WithParamInterface<DamageCase> {};

TEST_P(KeyValueStoreRecovery, DamagedFileIsMovedAsideAndDefaultsComeBack) {
    const auto path = store_path();
    GetParam().damage(path);
    // A directory has no bytes to compare, so that case is checked below by its type alone.
    const bool was_file = fs::is_regular_file(path);
    const std::string bytes = was_file ? test::read_file(path) : "";
    // Drops whatever was logged while the damage was being prepared, so the count below belongs to
    // the opening under test.
    test::take_error_lines();

    auto store = KeyValueStore::open(path);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    // The space after the path matters: the copy's name starts with the same path, so without it a
    // message naming just the copy would match too.
    EXPECT_NE(errors[0].find(path.string() + " "), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find(corrupt_copy(path, 1).string()), std::string::npos) << errors[0];

    const auto moved = corrupt_copy(path, 1);
    ASSERT_TRUE(fs::exists(moved));
    if (was_file) EXPECT_EQ(test::read_file(moved), bytes);
    else EXPECT_TRUE(fs::is_directory(moved));

    EXPECT_TRUE(store->entries().empty());
    EXPECT_EQ(store->get_int("level", 1), 1);
    store->set_int("coins", 60);
    ASSERT_TRUE(store->flush());
    // Closes the store first, so the value read next has come back from the new file.
    store.reset();
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 60);
    EXPECT_TRUE(test::take_error_lines().empty());
    // A second copy would mean that the replacement file had itself been taken for damaged.
    EXPECT_FALSE(fs::exists(corrupt_copy(path, 2)));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreRecovery,
    ::testing::Values(
        DamageCase{"garbage_bytes",
                   [](const fs::path& path) {
                       std::string bytes;
                       // Gives 0, 138, 25 and so on, a pattern that repeats after 251 bytes. The
                       // length equals two pages of 4096 bytes, so the size alone does not give
                       // the file away.
                       for (int i = 0; i < 8192; ++i) bytes.push_back(static_cast<char>(i * 7919 % 251));
                       test::write_file(path, bytes);
                   }},
        DamageCase{"text_file", [](const fs::path& path) { test::write_file(path, "coins=60\nlevel=3\n"); }},
        DamageCase{"truncated_real_database",
                   [](const fs::path& path) {
                       make_real_store(path, 300, 300);
                       // The front half stays as it was, header included, so the damage lies in
                       // the pages that are gone.
                       fs::resize_file(path, fs::file_size(path) / 2);
                   }},
        DamageCase{"only_the_start_of_the_header",
                   [](const fs::path& path) {
                       make_real_store(path, 1, 1);
                       // An SQLite header takes 100 bytes, so 40 leave it incomplete.
                       fs::resize_file(path, 40);
                   }},
        DamageCase{"wrong_columns",
                   [](const fs::path& path) {
                       make_real_store(path, 1, 1);
                       // The file remains a sound SQLite database here; just its table layout
                       // differs from what the store made.
                       run_sql(path, "ALTER TABLE entries ADD COLUMN extra INTEGER");
                   }},
        DamageCase{"extra_table",
                   [](const fs::path& path) {
                       make_real_store(path, 1, 1);
                       run_sql(path, "CREATE TABLE extra (x)");
                   }},
        DamageCase{"another_programs_database",
                   [](const fs::path& path) {
                       // The table name and the key and value columns look familiar, but the
                       // shared checks expect no entries, so the 5 coins must not be taken over.
                       run_sql(path, "CREATE TABLE entries (key BLOB NOT NULL PRIMARY KEY, value NOT NULL) "
                                     "WITHOUT ROWID; INSERT INTO entries VALUES ('coins', 5)");
                   }},
        DamageCase{"directory_in_the_way",
                   [](const fs::path& path) {
                       // The file inside makes the folder non-empty, so it cannot simply be
                       // removed as an empty one could; it has to be renamed with its content.
                       fs::create_directories(path);
                       test::write_file(path / "inside.txt", "kept");
                   }}),
    [](const ::testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

using KeyValueStoreRecoveryPlaces = test::StoreTest;

TEST_F(KeyValueStoreRecoveryPlaces, EarlierCopiesAreKeptAndTheFirstFreeNumberIsUsed) {
    const auto path = store_path();
    test::write_file(corrupt_copy(path, 1), "first");
    test::write_file(corrupt_copy(path, 2), "second");
    test::write_file(path, "third");

    // The returned store is dropped at once: opening alone must move the file. Numbers 1 and 2 are
    // taken, so "third" goes to 3 and neither older copy is overwritten.
    KeyValueStore::open(path);
    EXPECT_EQ(test::read_file(corrupt_copy(path, 1)), "first");
    EXPECT_EQ(test::read_file(corrupt_copy(path, 2)), "second");
    EXPECT_EQ(test::read_file(corrupt_copy(path, 3)), "third");
}

TEST_F(KeyValueStoreRecoveryPlaces, AJournalBesideAFileThatCannotBeOpenedMovesWithIt) {
    // SQLite itself discards a journal it can read and finds useless; this one it never got to.
    const auto path = store_path();
    // SQLite looks for a rollback journal under the database's path with "-journal" added.
    const fs::path journal(path.native() + "-journal");
    fs::create_directories(path);
    test::write_file(journal, "the journal of the lost save");

    KeyValueStore::open(path);
    // The journal takes the copy's name plus the same ending, so the two still belong together.
    // Left under its old name, it would sit beside the new database as if it were that one's
    // journal.
    EXPECT_EQ(test::read_file(fs::path(corrupt_copy(path, 1).native() + "-journal")), "the journal of the lost save");
    EXPECT_FALSE(fs::exists(journal));
}

TEST_F(KeyValueStoreRecoveryPlaces, WithoutAFolderTheStoreWorksInMemory) {
    // A regular file stands where the parent folder should be, so the folder cannot be created.
    const auto blocker = folder() / "blocker";
    test::write_file(blocker, "a file where the data folder should be");

    auto store = KeyValueStore::open(blocker / "store.db");
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("in memory only"), std::string::npos) << errors[0];

    store->set_int("coins", 60);
    EXPECT_EQ(store->get_int("coins"), 60);
    // Flushing reports success although nothing goes to disk, so callers need no special path for
    // a store held in memory.
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(test::read_file(blocker), "a file where the data folder should be");
}

TEST_F(KeyValueStoreRecoveryPlaces, WhatADamagedFileStillHoldsIsKept) {
    const auto path = store_path();
    {
        auto store = KeyValueStore::open(path);
        store->set_int("coins", 777);
        store->set_int("level", 3);
        // Starting at 1000 keeps the keys equally long, "pad1000" to "pad1299". With 7 bytes of
        // key and 100 of value, 300 rows come to 32,100 bytes, enough to fill several pages.
        for (int i = 0; i < 300; ++i) store->set_string("pad" + std::to_string(1000 + i), std::string(100, 'p'));
        ASSERT_TRUE(store->flush());
    }
    // Scramble one page that holds padding but not the coins, as a bad sector would.
    std::string bytes = test::read_file(path);
    constexpr std::size_t page = 4096;
    ASSERT_GT(bytes.size(), 4 * page);
    std::size_t damaged = 0;
    // Walks back from the last page and stops before offset 0, so the first page with the database
    // header is not a candidate. That also lets 0 stand for "none found" and keeps the unsigned
    // offset from wrapping.
    for (std::size_t at = bytes.size() - page; at >= page && !damaged; at -= page) {
        const std::string_view content(bytes.data() + at, page);
        if (content.find("pad") != std::string_view::npos && content.find("coins") == std::string_view::npos &&
            content.find("level") == std::string_view::npos)
            damaged = at;
    }
    ASSERT_NE(damaged, 0u);
    // Overwrites in place with 7, 38, 69 and so on; the file keeps its size, so just the content
    // of this page is wrong.
    for (std::size_t i = 0; i < page; ++i) bytes[damaged + i] = static_cast<char>(i * 31 + 7);
    test::write_file(path, bytes);

    auto store = KeyValueStore::open(path);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("could still be read"), std::string::npos) << errors[0];
    EXPECT_EQ(test::read_file(corrupt_copy(path, 1)), bytes);   // kept for the player as it was
    EXPECT_EQ(store->get_int("coins"), 777);
    EXPECT_EQ(store->get_int("level"), 3);
    EXPECT_GT(store->entries().size(), 100u);
    // 300 padding rows plus "coins" and "level" make 302, so a smaller count shows that the
    // scrambled page really cost some rows, while the bound above shows that many others survived.
    EXPECT_LT(store->entries().size(), 302u);
    // The salvage is saved in the fresh file at once.
    EXPECT_FALSE(store->has_pending());
    store.reset();
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 777);
    EXPECT_TRUE(test::take_error_lines().empty());
}

TEST_F(KeyValueStoreRecoveryPlaces, KeysStoredOutOfOrderAreRebuiltSoTheNextSaveSticks) {
    // Found by fuzzing the loader: a file that passes SQLite's quick check but keeps its keys out
    // of order. Saving "coins" wrote a second row that the next load never read.
    const auto path = store_path();
    fs::copy_file(fs::path(RALLY_TEST_DATA_DIR) / "store" / "files" / "keys_out_of_order.db", path);
    {
        auto store = KeyValueStore::open(path);
        EXPECT_EQ(test::take_error_lines().size(), 1u);
        EXPECT_EQ(store->get_int("coins"), 108);   // what the file held is kept
        EXPECT_EQ(store->get_string("PlayerName"), "Ada");
        store->set_int("coins", 777);
        ASSERT_TRUE(store->flush());
    }
    // The file counts as damaged although its values were readable, so the original is set aside
    // and the store goes on in a rebuilt file.
    EXPECT_TRUE(fs::exists(corrupt_copy(path, 1)));
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 777);
    EXPECT_TRUE(test::take_error_lines().empty());
}

TEST_F(KeyValueStoreRecoveryPlaces, ADatabaseLockedAgainstReadingIsLeftInPlaceAndNeverWritten) {
    // A file still in rollback-journal mode, held by another program with an exclusive lock for
    // longer than the store waits: it cannot even be read.
    const auto path = store_path();
    KeyValueStore::open(path)->set_int("coins", 60);
    run_sql(path, "PRAGMA journal_mode = DELETE");
    // Read before the lock is taken: on POSIX systems, closing a descriptor of a file can drop the
    // locks the same process holds on it.
    const std::string bytes = test::read_file(path);

    sqlite3* other = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &other), SQLITE_OK);
    // EXCLUSIVE takes the lock at once instead of at the first write, and in rollback-journal mode
    // it shuts out readers as well.
    ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
    {
        auto store = KeyValueStore::open(path);
        EXPECT_EQ(test::take_error_lines().size(), 1u);
        EXPECT_FALSE(store->has_key("coins"));
        // True before anything has been set: the store could not read the profile, so whatever is
        // played from here on will not be saved.
        EXPECT_TRUE(store->progress_unsaved());
        // Progress made without the profile must never be written over it.
        store->set_int("coins", 5);
        // The result is not checked; what counts is that the file stays the same. The store is
        // also destroyed while the lock is held, so a save attempted at that point is covered too.
        store->flush();
    }
    sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
    sqlite3_close(other);

    EXPECT_FALSE(fs::exists(corrupt_copy(path, 1)));
    EXPECT_EQ(test::read_file(path), bytes);
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 60);
}

}  // namespace
}  // namespace rf
