// A save made in one process is what the next process finds, even when the first one dies
// without warning or a save fails half way through writing the file.
#include <sys/resource.h>

#include <csignal>
#include <string>

#include "platform/store/key_value_store.h"
#include "store_test_support.h"

namespace rf {
namespace {

using KeyValueStoreProcesses = test::StoreTest;

TEST_F(KeyValueStoreProcesses, ANewProcessFindsWhatTheLastOneFlushed) {
    {
        auto store = KeyValueStore::open(store_path());
        store->set_int("coins", 60);
        ASSERT_TRUE(store->flush());
    }
    const auto path = store_path();
    int child = test::run_in_child_process([&] {
        auto store = KeyValueStore::open(path);
        if (store->get_int("coins") != 60) return 1;
        store->set_int("coins", 120);
        store->set_string("PlayerName", "Ada");
        if (!store->flush()) return 2;
        store->set_int("coins", 999);
        _exit(0);  // killed before the next save: this write must not appear
        return 0;
    });
    ASSERT_EQ(child, 0);

    auto store = KeyValueStore::open(path);
    EXPECT_EQ(store->get_int("coins"), 120);
    EXPECT_EQ(store->get_string("PlayerName"), "Ada");
    EXPECT_TRUE(test::take_error_lines().empty());
}

TEST_F(KeyValueStoreProcesses, ASaveThatFailsPartWayLeavesThePreviousSaveWhole) {
    const auto path = store_path();
    {
        auto store = KeyValueStore::open(path);
        for (int i = 0; i < 25; ++i) store->set_int("key" + std::to_string(i), 1);
        ASSERT_TRUE(store->flush());
    }
    const auto size_before = std::filesystem::file_size(path);
    ASSERT_LT(size_before, 32u * 1024);

    int child = test::run_in_child_process([&] {
        // Files may not grow past 64 KB: the journal of the old pages fits, the new value does not,
        // so the write fails after the first pages of the database have been overwritten.
        std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit{64 * 1024, 64 * 1024};
        if (setrlimit(RLIMIT_FSIZE, &limit) != 0) return 10;
        auto store = KeyValueStore::open(path);
        for (int i = 0; i < 25; ++i) store->set_int("key" + std::to_string(i), 2);
        store->set_string("zz-big", std::string(256 * 1024, 'x'));
        if (store->flush()) return 1;
        if (!store->has_pending()) return 2;
        if (store->get_int("key0") != 2) return 3;
        if (test::take_error_lines().empty()) return 4;
        return 0;
    });
    ASSERT_EQ(child, 0);

    auto store = KeyValueStore::open(path);
    EXPECT_TRUE(test::take_error_lines().empty());
    EXPECT_FALSE(store->has_key("zz-big"));
    ASSERT_EQ(store->entries().size(), 25u);
    for (const auto& [key, value] : store->entries()) EXPECT_EQ(value, StoreValue(1)) << key;
}

}  // namespace
}  // namespace rf
