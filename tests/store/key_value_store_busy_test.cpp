// Another program holding the database while the game saves: the profile still loads, the save
// waits in memory, the failure is said once, retries come at growing intervals, and the save
// lands as soon as the file frees.
#include <sqlite3.h>

#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

/// Another program's connection that holds the write lock while it lives.
class OtherWriter {
public:
    explicit OtherWriter(const std::filesystem::path& path) {
        EXPECT_EQ(sqlite3_open(path.c_str(), &db_), SQLITE_OK);
        EXPECT_EQ(sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr), SQLITE_OK);
    }
    ~OtherWriter() { release(); }
    void release() {
        if (!db_) return;
        sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        sqlite3_close(db_);
        db_ = nullptr;
    }

private:
    sqlite3* db_ = nullptr;
};

class KeyValueStoreBusy : public test::StoreTest {
protected:
    void SetUp() override {
        test::StoreTest::SetUp();
        KeyValueStore::open(store_path())->set_int("coins", 60);
        test::take_error_lines();
    }
    std::unique_ptr<KeyValueStore> open_with_clock() {
        auto store = KeyValueStore::open(store_path());
        store->set_clock([this] { return now; });
        return store;
    }
    double now = 100;
};

TEST_F(KeyValueStoreBusy, ASaveBlockedByAnotherWriterIsKeptAndLandsWhenTheFileFrees) {
    OtherWriter other(store_path());
    auto store = open_with_clock();
    EXPECT_EQ(store->get_int("coins"), 60);   // a writer elsewhere does not keep the profile from loading
    EXPECT_TRUE(test::take_error_lines().empty());

    store->set_int("coins", 61);
    EXPECT_FALSE(store->flush());
    EXPECT_TRUE(store->progress_unsaved());
    const auto errors = test::take_error_lines();
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("retried"), std::string::npos) << errors[0];

    // Frames keep asking; nothing is tried or logged before the retry is due.
    for (int frame = 0; frame < 100; ++frame) EXPECT_FALSE(store->flush());
    EXPECT_TRUE(test::take_error_lines().empty());

    other.release();
    now += 1.0;
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->progress_unsaved());
    EXPECT_FALSE(store->has_pending());
    const auto lines = log_take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_FALSE(lines[0].error);
    EXPECT_NE(lines[0].text.find("works again"), std::string::npos) << lines[0].text;
    store.reset();
    EXPECT_EQ(KeyValueStore::open(store_path())->get_int("coins"), 61);
}

TEST_F(KeyValueStoreBusy, RetriesComeAtDoublingIntervals) {
    OtherWriter other(store_path());
    auto store = open_with_clock();
    store->set_int("coins", 61);
    EXPECT_FALSE(store->flush());   // fails at 100: next try at 101
    now = 101;
    EXPECT_FALSE(store->flush());   // fails again: next try 2 s later, at 103
    now = 102;
    EXPECT_FALSE(store->flush());   // not tried
    now = 103;
    EXPECT_FALSE(store->flush());   // fails: next at 107
    other.release();
    now = 106.9;
    EXPECT_FALSE(store->flush());   // the file is free, but the retry is not yet due
    now = 107;
    EXPECT_TRUE(store->flush());
    EXPECT_EQ(test::take_error_lines().size(), 1u);
}

TEST_F(KeyValueStoreBusy, ClosingTheStoreTriesOnceMoreWhateverTheInterval) {
    {
        OtherWriter other(store_path());
        auto store = open_with_clock();
        store->set_int("coins", 62);
        EXPECT_FALSE(store->flush());
        other.release();
        // The game ends before the retry is due: the last save is still attempted.
    }
    EXPECT_EQ(KeyValueStore::open(store_path())->get_int("coins"), 62);
}

TEST_F(KeyValueStoreBusy, ABatchIsOneSaveOrNone) {
    auto store = open_with_clock();
    {
        KeyValueStore::Batch batch(*store);
        store->set_int("coins", 100);
        EXPECT_TRUE(store->flush());        // held back
        EXPECT_TRUE(store->has_pending());
        {
            KeyValueStore::Batch inner(*store);
            store->set_int("level", 2);
            store->flush();
        }
        EXPECT_TRUE(store->has_pending());  // only the outermost batch saves
        store->set_int("Winning", 1);
        // Killed here, nothing of the event is on disk.
        const auto path = store_path();
        EXPECT_EQ(test::run_in_child_process([&] { return KeyValueStore::open(path)->has_key("level") ? 1 : 0; }), 0);
    }
    EXPECT_FALSE(store->has_pending());
    auto disk = KeyValueStore::open(store_path());
    EXPECT_EQ(disk->get_int("coins"), 100);
    EXPECT_EQ(disk->get_int("level"), 2);
    EXPECT_EQ(disk->get_int("Winning"), 1);
}

}  // namespace
}  // namespace rf
