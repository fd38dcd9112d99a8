// Troubles of the moment never cost the player the profile: a full disk, no room for the
// log's shared index or a read error leave the file where it is, read what can be read, and
// saving picks up again once the trouble is gone. A path that is a link, a pipe or a device is
// never opened. A damaged file is replaced only by a new one already on the disk, so a start
// cut short at any moment leaves the old file or the whole new one.
#include <sys/stat.h>
#include <unistd.h>

#include <sqlite3.h>

#include <climits>
#include <ostream>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"
#include "test_vfs.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

/// Coins 60, a name and a win count, saved; with `leave_log` by a run killed after the save, so
/// the save is still in the write-ahead log beside the file.
void make_profile(const fs::path& path, bool leave_log) {
    // Both branches check the returned code: 0 when the flush succeeded, 1 when it failed. The
    // flush has to come before `_exit`, which runs no destructors and so gives the store no later
    // chance to save.
    auto save = [&] {
        auto store = KeyValueStore::open(path);
        store->set_int("coins", 60);
        store->set_string("PlayerName", "Ada");
        store->set_int("Winning", 3);
        const int code = store->flush() ? 0 : 1;
        if (leave_log) _exit(code);   // killed: the store never closes, its log stays
        return code;
    };
    // The save runs in a forked child because `_exit` in this process would end the whole test
    // program. The log must then be non-empty, or the `leave_log` cases would quietly test the
    // same thing as the cases without a log.
    if (leave_log) {
        ASSERT_EQ(test::run_in_child_process(save), 0);
        ASSERT_GT(fs::file_size(path.native() + "-wal"), 0u);
    } else {
        ASSERT_EQ(save(), 0);
    }
}

struct MomentCase {
    const char* name;
    test::VfsFaults faults;
    bool leave_log;
    bool readable;   // the profile can be read while the trouble lasts
};
// GoogleTest calls this to show the parameter in a failure message; without it the struct would be
// printed as raw bytes.
void PrintTo(const MomentCase& c, std::ostream* out) { *out << c.name; }

class MomentaryFault : public test::StoreTest, public ::testing::WithParamInterface<MomentCase> {
protected:
    // The layer and its faults belong to one object shared by the whole process, and a failed
    // ASSERT leaves the test body early. Clearing both here keeps the trouble out of the next
    // test. By now the body's stores are destroyed, so their files are closed, and a second
    // `uninstall` simply returns.
    void TearDown() override {
        test::TestVfs::get().faults = {};
        test::TestVfs::get().uninstall();
    }
};

TEST_P(MomentaryFault, NeverMovesTheFileAsideNorWritesDefaultsOverIt) {
    const MomentCase& c = GetParam();
    const auto path = store_path();
    make_profile(path, c.leave_log);
    test::take_error_lines();

    // The layer goes in after the profile is made, so the profile itself is written without
    // faults, and before the open, because SQLite picks its default file layer when a database is
    // opened.
    test::TestVfs::get().install();
    test::TestVfs::get().faults = c.faults;
    auto store = KeyValueStore::open(path);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u) << "said once";
    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1")) << errors[0];
    // True before anything has been changed: the store already reports on opening that progress is
    // not reaching the disk.
    EXPECT_TRUE(store->progress_unsaved());
    if (c.readable) {
        EXPECT_EQ(store->get_int("coins"), 60) << errors[0];
        EXPECT_EQ(store->get_string("PlayerName"), "Ada");
        store->set_int("coins", 61);
        EXPECT_FALSE(store->flush());
    } else {
        // With nothing read, the 5 set here is the dangerous value: if it ever reached the file it
        // would replace the player's 60. The result of the flush is left unchecked; what counts is
        // the file, examined at the end.
        EXPECT_FALSE(store->has_key("coins")) << errors[0];
        store->set_int("coins", 5);
        store->flush();
    }
    EXPECT_TRUE(test::take_error_lines().empty()) << "failed saves are not said again";

    // The trouble passes: the next retry saves (what was read and changed, nothing else).
    test::TestVfs::get().faults = {};
    // The clock jumps far ahead so that the next retry is due without the test waiting in real
    // time.
    store->set_clock([] { return 1e12; });
    if (c.readable) {
        EXPECT_TRUE(store->flush());
    }
    // The store has to close before the layer is uninstalled, since its files were opened through
    // it. The faults are already cleared, so this close could write, and the unreadable cases also
    // prove that it does not put the 5 on the disk.
    store.reset();
    test::TestVfs::get().uninstall();

    auto after = KeyValueStore::open(path);
    // Readable cases loaded 60, changed it to 61 and saved that on the retry. Unreadable cases
    // must still find the original 60, not the 5.
    EXPECT_EQ(after->get_int("coins"), c.readable ? 61 : 60);
    EXPECT_EQ(after->get_string("PlayerName"), "Ada");
    EXPECT_EQ(after->get_int("Winning"), 3);
    EXPECT_TRUE(test::take_error_lines().empty());
}

// The inner braces fill `VfsFaults` by position: no room for the index, full disk, read error. A
// full disk makes the layer refuse the index as well as writes. A read error strikes the main
// database file but not the log, and still nothing is expected to load, even when the log holds
// the save.
INSTANTIATE_TEST_SUITE_P(
    Faults, MomentaryFault,
    ::testing::Values(MomentCase{"NoRoomForTheLogIndex", {true, false, false}, true, true},
                      MomentCase{"NoRoomForTheIndexWithoutALog", {true, false, false}, false, true},
                      MomentCase{"FullDisk", {false, true, false}, true, true},
                      MomentCase{"FullDiskWithoutALog", {false, true, false}, false, true},
                      MomentCase{"ReadError", {false, false, true}, true, false},
                      MomentCase{"ReadErrorWithoutALog", {false, false, true}, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// `place` sets up what stands at `path`, using `elsewhere` for link targets; as a plain function
// pointer it takes only lambdas that capture nothing. `said` is a piece of text the single error
// line must contain.
struct RefusedCase {
    const char* name;
    const char* said;
    void (*place)(const fs::path& path, const fs::path& elsewhere);
};
void PrintTo(const RefusedCase& c, std::ostream* out) { *out << c.name; }

class RefusedPath : public test::StoreTest, public ::testing::WithParamInterface<RefusedCase> {};

TEST_P(RefusedPath, IsNeverOpenedAndTheGamePlaysInMemory) {
    const RefusedCase& c = GetParam();
    const auto path = store_path();
    const auto elsewhere = folder() / "elsewhere";
    fs::create_directories(elsewhere);
    c.place(path, elsewhere);
    // `symlink_status` looks at the link itself. `status` would follow it and report the target,
    // or nothing found for a dangling link, so a link replaced by a file could go unnoticed.
    const auto before = fs::symlink_status(path).type();

    auto store = KeyValueStore::open(path);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.said), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("memory only"), std::string::npos) << errors[0];
    EXPECT_FALSE(store->saves_to_disk());
    EXPECT_TRUE(store->progress_unsaved());
    store->set_int("coins", 5);
    store->flush();
    store.reset();

    EXPECT_EQ(fs::symlink_status(path).type(), before) << "what stands there is left alone";
    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1"));
    // Nothing was made anywhere: not beside the link's target, not beside the link.
    for (const char* side : {"-journal", "-wal", "-shm"}) {
        // `fs::exists` follows links, so for LinkedLog this is the check that would reveal a log
        // created through the dangling `-wal` link.
        EXPECT_FALSE(fs::exists(elsewhere / (std::string("target.db") + side))) << side;
        if (std::string(c.name) != "LinkedLog") {
            EXPECT_FALSE(fs::exists(path.native() + side)) << side;
        }
    }
    // For the link to a real profile this proves the target kept its 60. For the dangling link no
    // target should exist; one created through the link would lack the 60 and fail here.
    if (fs::exists(elsewhere / "target.db")) {
        EXPECT_EQ(KeyValueStore::open(elsewhere / "target.db")->get_int("coins"), 60);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Paths, RefusedPath,
    ::testing::Values(
        RefusedCase{"LinkToAProfileElsewhere", "symbolic link",
                    [](const fs::path& path, const fs::path& elsewhere) {
                        KeyValueStore::open(elsewhere / "target.db")->set_int("coins", 60);
                        fs::create_symlink(elsewhere / "target.db", path);
                    }},
        RefusedCase{"LinkToTheNullDevice", "symbolic link",
                    [](const fs::path& path, const fs::path&) { fs::create_symlink("/dev/null", path); }},
        RefusedCase{"DanglingLink", "symbolic link",
                    [](const fs::path& path, const fs::path& elsewhere) {
                        fs::create_symlink(elsewhere / "target.db", path);
                    }},
        RefusedCase{"Pipe", "is a pipe",
                    [](const fs::path& path, const fs::path&) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); }},
        RefusedCase{"LinkedLog", "side file",
                    [](const fs::path& path, const fs::path& elsewhere) {
                        // The temporary store is destroyed at the end of this statement, which
                        // saves the coins and removes its own log. The order matters:
                        // `create_symlink` throws if the `-wal` name is still taken.
                        KeyValueStore::open(path)->set_int("coins", 60);
                        fs::create_symlink(elsewhere / "target.db-wal", path.native() + "-wal");
                    }}),
    [](const auto& info) { return std::string(info.param.name); });

// TEST_F on a parameterized fixture runs once and without a parameter, so `GetParam` must not be
// called here.
TEST_F(RefusedPath, AFolderReachedThroughALinkIsUsedAsUsual) {
    // Only the file's own place is checked: a data folder whose path passes a link is normal.
    const auto real = folder() / "real";
    fs::create_directories(real);
    fs::create_symlink(real, folder() / "linked");
    const auto path = folder() / "linked" / "store.db";
    {
        auto store = KeyValueStore::open(path);
        EXPECT_TRUE(test::take_error_lines().empty());
        EXPECT_TRUE(store->saves_to_disk());
        store->set_int("coins", 60);
        EXPECT_TRUE(store->flush());
    }
    EXPECT_TRUE(fs::is_regular_file(real / "store.db"));
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 60);
}

/// A profile with coins, a level and padding, one page of padding scrambled as a bad sector
/// would: damaged, with most of it still readable.
std::string make_damaged_profile(const fs::path& path) {
    {
        // The inner block closes the store before the bytes are read, because `read_file` sees the
        // main file alone and would miss pages still in the log.
        auto store = KeyValueStore::open(path);
        store->set_int("coins", 777);
        store->set_int("level", 3);
        for (int i = 0; i < 300; ++i) store->set_string("pad" + std::to_string(1000 + i), std::string(100, 'p'));
        store->flush();
    }
    std::string bytes = test::read_file(path);
    constexpr std::size_t page = 4096;
    // Searches from the last page down and stops before page 0, which holds SQLite's header and
    // schema. After `at` equals 4096 the next value is 0, which ends the loop before the unsigned
    // offset can wrap.
    for (std::size_t at = bytes.size() - page; at >= page; at -= page) {
        const std::string_view content(bytes.data() + at, page);
        // A page qualifies if it holds padding but neither of the two real keys, so the damage can
        // cost padding and not the coins or the level.
        if (content.find("pad") != std::string_view::npos && content.find("coins") == std::string_view::npos &&
            content.find("level") == std::string_view::npos) {
            // A fixed pattern rather than random bytes, so each run repairs the same damage.
            for (std::size_t i = 0; i < page; ++i) bytes[at + i] = static_cast<char>(i * 31 + 7);
            break;
        }
    }
    test::write_file(path, bytes);
    return bytes;
}

using SalvageCut = test::StoreTest;

TEST_F(SalvageCut, APowerCutAnywhereInARepairLeavesTheOldFileOrTheWholeNewOne) {
    const auto reference = folder() / "reference" / "store.db";
    fs::create_directories(reference.parent_path());
    const std::string damaged = make_damaged_profile(reference);
    // An undisturbed repair sets the standard that each interrupted one is compared with.
    // Requiring more than 100 entries keeps that comparison from passing on an almost empty
    // result.
    const auto salvaged = KeyValueStore::open(reference)->entries();
    ASSERT_GT(salvaged.size(), 100u);

    // Distinct from 0 for a finished repair, 99 for an exception in the child and -1 for a child
    // killed by a signal.
    constexpr int kCutOff = 42;
    bool reached_the_end = false;
    // Each round cuts one operation later, on a fresh copy of the same damaged file. If a repair
    // took 120 operations, cuts 0 to 119 would exit with 42, and cut 120 would never be reached,
    // so the child returns 0 and the loop ends.
    for (long cut = 0; cut < 400 && !reached_the_end; ++cut) {
        SCOPED_TRACE("cut at operation " + std::to_string(cut));
        const auto path = folder() / ("cut-" + std::to_string(cut)) / "store.db";
        fs::create_directories(path.parent_path());
        test::write_file(path, damaged);
        const int child = test::run_in_child_process([&] {
            // Installed in the child alone: the fork has its own memory, so the parent's next open
            // uses the system's layer and sees just what the cut left on the disk. The seed
            // changes with the cut (0 gives 1, 3 gives 22), so the lost and torn writes vary but
            // can be repeated.
            test::TestVfs::get().install();
            test::TestVfs::get().hold_writes(cut, 7u * std::uint32_t(cut) + 1, [] { _exit(kCutOff); });
            KeyValueStore::open(path);
            return 0;
        });
        ASSERT_TRUE(child == 0 || child == kCutOff) << child;
        reached_the_end = child == 0;

        // Whatever the cut left, the next start has every entry that could be saved.
        auto store = KeyValueStore::open(path);
        // The lines are dropped unchecked, since whether this start has to repair again depends on
        // where the cut fell.
        test::take_error_lines();
        EXPECT_EQ(store->entries(), salvaged);
        if (::testing::Test::HasFailure()) break;
    }
    EXPECT_TRUE(reached_the_end) << "a repair of a few hundred operations";
}

void run_sql(const fs::path& path, const std::string& sql) {
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    // `message` stays null on success, and `sqlite3_free` accepts null.
    EXPECT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message), SQLITE_OK) << (message ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
}

// `sql_value` is pasted into the statement as an SQL literal, so its spelling decides the type:
// `600.7` is a real, `2147483648` an integer.
struct StoredNumberCase {
    const char* name;
    const char* sql_value;
    int loaded;
};
void PrintTo(const StoredNumberCase& c, std::ostream* out) { *out << c.name; }

class StoredNumber : public test::StoreTest, public ::testing::WithParamInterface<StoredNumberCase> {};

TEST_P(StoredNumber, ComesBackAsTheNearestIntegerWithOneLine) {
    const StoredNumberCase& c = GetParam();
    const auto path = store_path();
    KeyValueStore::open(path)->set_int("Winning", 4);
    // The key is cast because SQLite never treats a text and a blob as equal, even with the same
    // bytes; a plain 'coins' would not match a blob key.
    run_sql(path, std::string("INSERT OR REPLACE INTO entries VALUES (CAST('coins' AS BLOB), ") + c.sql_value + ")");
    test::take_error_lines();

    auto store = KeyValueStore::open(path);
    // The fallback -7 is none of the expected results, so a dropped entry cannot pass as a loaded
    // one.
    EXPECT_EQ(store->get_int("coins", -7), c.loaded);
    EXPECT_EQ(store->get_int("Winning"), 4);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1"));
}

// Values outside the int range stop at its nearest end: 2147483648 is one past INT_MAX and loads
// as 2147483647. Reals are rounded, not truncated, with halves going away from zero: 600.7 gives
// 601 and -2.5 gives -3.
INSTANTIATE_TEST_SUITE_P(
    Numbers, StoredNumber,
    ::testing::Values(StoredNumberCase{"JustPast32Bits", "2147483648", INT_MAX},
                      StoredNumberCase{"FarPast32Bits", "9223372036854775807", INT_MAX},
                      StoredNumberCase{"FarBelow", "-9999999999", INT_MIN},
                      StoredNumberCase{"Real", "600.7", 601},
                      StoredNumberCase{"NegativeReal", "-2.5", -3},
                      StoredNumberCase{"HugeReal", "1e300", INT_MAX}),
    [](const auto& info) { return std::string(info.param.name); });

using LoadBounds = test::StoreTest;

TEST_F(LoadBounds, AHugeTextIsCutOnLoadAndTheFileKept) {
    const auto path = store_path();
    {
        auto store = KeyValueStore::open(path);
        // 3 << 20 is 3145728 bytes, three times the 1048576 that must remain after loading. The
        // coins beside it show that one oversized value does not cost the other entries.
        store->set_string("PlayerName", std::string(3 << 20, 'n'));
        store->set_int("coins", 9);
    }
    test::take_error_lines();
    auto store = KeyValueStore::open(path);
    EXPECT_EQ(store->get_string("PlayerName").size(), std::size_t(1) << 20);
    EXPECT_EQ(store->get_int("coins"), 9);
    EXPECT_EQ(test::take_error_lines().size(), 1u);
    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1"));
}

TEST_F(LoadBounds, ABadlyDamagedFileIsSaidOnOneShortLine) {
    const auto path = store_path();
    {
        auto store = KeyValueStore::open(path);
        for (int i = 0; i < 2000; ++i) store->set_string("pad" + std::to_string(10000 + i), std::string(200, 'p'));
    }
    std::string bytes = test::read_file(path);
    // Damages every third page from byte 8192 on (8192, 20480, 32768 and so forth), leaving the
    // first two pages whole. The first 40 bytes of each struck page survive, so its b-tree header
    // stays plausible while the contents are garbage.
    for (std::size_t at = 2 * 4096; at + 4096 <= bytes.size(); at += 3 * 4096)
        for (std::size_t i = 40; i < 4096; ++i) bytes[at + i] = static_cast<char>(i * 13 + 5);
    test::write_file(path, bytes);
    test::take_error_lines();
    KeyValueStore::open(path);
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    // With dozens of pages damaged, the report must still be a single line with a bounded length,
    // however many problems were found.
    EXPECT_EQ(errors[0].find('\n'), std::string::npos);
    EXPECT_LT(errors[0].size(), 600u) << errors[0];
}

}  // namespace
}  // namespace rf
