// What reaches the file, and when: only flushed writes, all of them at once, and deletes too.
#include <climits>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

using Entries = std::vector<std::pair<std::string, StoreValue>>;

// Checks when changes reach the file, by looking at the same path through a second store while the
// first still holds its changes in memory, or after it is gone. Changes gather in the writing
// store until a flush or its destruction saves them together. Tests that use an inner block do so
// to close the writer before the file is opened again.
class KeyValueStorePersistence : public test::StoreTest {
protected:
    // Opens a new store on each call, so the result comes from the file and not from the writer's
    // memory. The temporary store has no changes of its own to save when it goes.
    Entries entries_on_disk() const { return KeyValueStore::open(store_path())->entries(); }
};

TEST_F(KeyValueStorePersistence, FlushedValuesSurviveAReopen) {
    {
        auto store = KeyValueStore::open(store_path());
        store->set_int("coins", 60);
        store->set_int("lowest", INT_MIN);
        store->set_int("highest", INT_MAX);
        store->set_int("zero", 0);
        store->set_string("PlayerName", "Ada");
        ASSERT_TRUE(store->flush());
    }
    // The comparison includes the order, so the list is written in byte order: "PlayerName" comes
    // before "coins" because 'P' is 0x50 and 'c' is 0x63.
    EXPECT_EQ(entries_on_disk(), (Entries{{"PlayerName", std::string("Ada")},
                                          {"coins", 60},
                                          {"highest", INT_MAX},
                                          {"lowest", INT_MIN},
                                          {"zero", 0}}));
    EXPECT_TRUE(test::take_error_lines().empty());
}

TEST_F(KeyValueStorePersistence, CreatesMissingParentFolders) {
    // Two folder levels, "data" and "rallyfield", do not exist yet.
    const auto nested = folder() / "data" / "rallyfield" / "store.db";
    {
        auto store = KeyValueStore::open(nested);
        store->set_int("level", 3);
        ASSERT_TRUE(store->flush());
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(nested));
    EXPECT_EQ(KeyValueStore::open(nested)->get_int("level"), 3);
}

TEST_F(KeyValueStorePersistence, AnotherStoreSeesNothingBeforeFlushAndEverythingAfter) {
    auto writer = KeyValueStore::open(store_path());
    for (int i = 0; i < 25; ++i) writer->set_int("key" + std::to_string(i), i * 10);
    writer->set_string("PlayerName", "Ada");
    ASSERT_TRUE(writer->has_pending());

    EXPECT_TRUE(entries_on_disk().empty());

    ASSERT_TRUE(writer->flush());
    EXPECT_FALSE(writer->has_pending());
    auto reader = KeyValueStore::open(store_path());
    EXPECT_EQ(reader->entries(), writer->entries());
    EXPECT_EQ(reader->entries().size(), 26u);
}

TEST_F(KeyValueStorePersistence, DestroyingTheStoreSavesPendingWrites) {
    // No flush is called: the temporary store dies at the end of the statement, so this save can
    // come only from its destruction.
    KeyValueStore::open(store_path())->set_int("coins", 90);
    EXPECT_EQ(entries_on_disk(), (Entries{{"coins", 90}}));
}

TEST_F(KeyValueStorePersistence, DeletesReachTheFileAtFlush) {
    auto store = KeyValueStore::open(store_path());
    store->set_int("a", 1);
    store->set_int("b", 2);
    store->set_string("c", "three");
    ASSERT_TRUE(store->flush());

    store->delete_key("b");
    // The deletion of "b" is still pending, so the file holds the three entries of the earlier
    // flush.
    EXPECT_EQ(entries_on_disk().size(), 3u);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(entries_on_disk(), (Entries{{"a", 1}, {"c", std::string("three")}}));
}

TEST_F(KeyValueStorePersistence, DeleteAllThenFlushEmptiesTheFile) {
    auto store = KeyValueStore::open(store_path());
    store->set_int("coins", 60);
    store->set_string("PlayerName", "Ada");
    ASSERT_TRUE(store->flush());

    store->delete_all();
    ASSERT_TRUE(store->flush());
    EXPECT_TRUE(entries_on_disk().empty());
}

TEST_F(KeyValueStorePersistence, WritesAfterDeleteAllInTheSameSaveAreKept) {
    auto store = KeyValueStore::open(store_path());
    store->set_int("coins", 60);
    store->set_int("level", 4);
    ASSERT_TRUE(store->flush());

    // Both changes go out in one flush, so their order counts: "level" must end as 1, neither left
    // at 4 nor wiped by the clearing that came before it.
    store->delete_all();
    store->set_int("level", 1);
    ASSERT_TRUE(store->flush());
    EXPECT_EQ(entries_on_disk(), (Entries{{"level", 1}}));
}

}  // namespace
}  // namespace rf
