// What reads give back after writes, deletes and type changes, in memory and after a reopen.
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

// Checks what reads return after writes, deletions and changes of type. The plain tests use a
// store in memory and so need no folder, while the type cases use a file, to put the same
// questions to the writing store and to a reopened one. Throughout, a key holds one value of one
// type, and a read for the other type gets the caller's fallback, just as for an absent key.
TEST(KeyValueStoreValues, AbsentKeysGiveTheFallback) {
    auto store = KeyValueStore::in_memory();
    EXPECT_FALSE(store->has_key("coins"));
    EXPECT_EQ(store->get_int("coins"), 0);
    EXPECT_EQ(store->get_int("level", 1), 1);
    EXPECT_EQ(store->get_string("PlayerName"), "");
    EXPECT_EQ(store->get_string("PlayerName", "Player"), "Player");
    EXPECT_TRUE(store->entries().empty());
}

// A write sequence on key "k" and what both kinds of read must give afterwards. The fallbacks show
// up as the expected result for the type that is not stored: the string "42" gives -1 as an
// integer, and the integer 42 gives "none" as a string.
struct TypeCase {
    const char* name;
    std::function<void(KeyValueStore&)> write;
    int expected_int;             // read with fallback -1
    std::string expected_string;  // read with fallback "none"
};
void PrintTo(const TypeCase& c, std::ostream* out) { *out << c.name; }


// Built on StoreTest because these cases need a file to reopen, unlike the plain tests here.
class KeyValueStoreTypes : public test::StoreTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(KeyValueStoreTypes, TheLastWriteDecidesTheTypeInMemoryAndOnDisk) {
    const TypeCase& c = GetParam();
    // Shared by both passes so that memory and file are held to the same answers; the trace text
    // tells in a failure message which pass it was.
    auto check = [&](const KeyValueStore& store, const char* when) {
        SCOPED_TRACE(when);
        EXPECT_TRUE(store.has_key("k"));
        EXPECT_EQ(store.get_int("k", -1), c.expected_int);
        EXPECT_EQ(store.get_string("k", "none"), c.expected_string);
        // A change of type has to replace the old value, not leave a second entry under the same
        // key.
        EXPECT_EQ(store.entries().size(), 1u);
    };
    {
        auto store = KeyValueStore::open(store_path());
        c.write(*store);
        check(*store, "before flush");
        ASSERT_TRUE(store->flush());
    }
    check(*KeyValueStore::open(store_path()), "after reopen");
    EXPECT_TRUE(test::take_error_lines().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, KeyValueStoreTypes,
    ::testing::Values(
        TypeCase{"string_replaces_int",
                 [](KeyValueStore& s) { s.set_int("k", 5); s.set_string("k", "five"); }, -1, "five"},
        TypeCase{"int_replaces_string",
                 [](KeyValueStore& s) { s.set_string("k", "five"); s.set_int("k", 5); }, 5, "none"},
        TypeCase{"int_replaces_int", [](KeyValueStore& s) { s.set_int("k", 5); s.set_int("k", -6); }, -6, "none"},
        TypeCase{"string_that_looks_like_a_number_stays_a_string",
                 [](KeyValueStore& s) { s.set_string("k", "42"); }, -1, "42"},
        TypeCase{"int_is_never_read_as_text", [](KeyValueStore& s) { s.set_int("k", 42); }, 42, "none"},
        TypeCase{"empty_string_is_a_value", [](KeyValueStore& s) { s.set_string("k", ""); }, -1, ""}),
    [](const ::testing::TestParamInfo<TypeCase>& info) { return std::string(info.param.name); });

TEST(KeyValueStoreValues, DeleteKeyRemovesOnlyThatKey) {
    auto store = KeyValueStore::in_memory();
    store->set_int("coins", 60);
    store->set_string("PlayerName", "Ada");
    store->delete_key("coins");
    // Deleting a key that does not exist is allowed and must leave the other entries alone.
    store->delete_key("never-written");
    EXPECT_FALSE(store->has_key("coins"));
    EXPECT_EQ(store->get_int("coins", 7), 7);
    EXPECT_EQ(store->get_string("PlayerName"), "Ada");
}

TEST(KeyValueStoreValues, DeleteAllRemovesEveryKeyAndLaterWritesStillCount) {
    auto store = KeyValueStore::in_memory();
    store->set_int("coins", 60);
    store->set_string("PlayerName", "Ada");
    store->delete_all();
    EXPECT_TRUE(store->entries().empty());
    EXPECT_FALSE(store->has_key("PlayerName"));
    // Clearing does not block later writes: this one must be the single entry left.
    store->set_int("level", 1);
    EXPECT_EQ(store->get_int("level"), 1);
    EXPECT_EQ(store->entries().size(), 1u);
}

TEST(KeyValueStoreValues, EntriesAreOrderedByKeyBytes) {
    auto store = KeyValueStore::in_memory();
    // The length keeps the NUL and the 'b'. Without it the string would be "a" and share a key
    // with the integer written below.
    const std::string with_nul("a\0b", 3);
    store->set_int("b", 2);
    store->set_int("\xff", 3);  // above every ASCII byte, not below as a signed char would be
    store->set_string(with_nul, "x");
    store->set_int("a", 1);
    std::vector<std::string> keys;
    for (const auto& [key, value] : store->entries()) keys.push_back(key);
    // "a" is a prefix of the NUL key and so comes first; that key still sorts before "b" because
    // its first byte is smaller, and 0xff comes last.
    EXPECT_EQ(keys, (std::vector<std::string>{"a", with_nul, "b", "\xff"}));
}

TEST(KeyValueStoreValues, PendingFollowsWritesUntilFlush) {
    auto store = KeyValueStore::in_memory();
    EXPECT_FALSE(store->has_pending());
    store->set_int("coins", 1);
    EXPECT_TRUE(store->has_pending());
    // A store in memory has no file, yet flushing succeeds, clears the pending state and keeps the
    // values readable.
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->has_pending());
    EXPECT_EQ(store->get_int("coins"), 1);
    store->delete_key("coins");
    EXPECT_TRUE(store->has_pending());
    EXPECT_TRUE(store->flush());
    // The store is already empty here, as its one key was deleted and flushed above, but clearing
    // it still counts as a pending change.
    store->delete_all();
    EXPECT_TRUE(store->has_pending());
    EXPECT_TRUE(store->flush());
    EXPECT_FALSE(store->has_pending());
}

}  // namespace
}  // namespace rf
