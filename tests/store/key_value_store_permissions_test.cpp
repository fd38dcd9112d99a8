// Files the game may read but not write, or not even read. Run in a child process that drops
// root first when needed, since root ignores file permissions.
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/store/key_value_store.h"
#include "platform/store/profile_lock.h"
#include "store_test_support.h"

namespace rf {
namespace {

namespace fs = std::filesystem;

// Checks a store whose file can be read but not written, and one whose file cannot be read. The
// parent sets up the file and its modes, the store then runs in a forked child without root
// rights, and the parent inspects the disk afterwards. Test expectations recorded in a child would
// be lost with it, so its checks are reported as small exit codes that differ from this one, which
// makes the parent skip the test.
constexpr int child_cannot_drop_root = 77;
constexpr uid_t unprivileged_id = 65534;

/// Runs `body` as a user that file permissions apply to.
int run_as_unprivileged_user(const std::function<int()>& body) {
    return test::run_in_child_process([&] {
        // The group has to change first: once setuid has given up root, the process may no longer
        // switch its group.
        if (geteuid() == 0 && (setgid(unprivileged_id) != 0 || setuid(unprivileged_id) != 0)) {
            return child_cannot_drop_root;
        }
        return body();
    });
}

using KeyValueStorePermissions = test::StoreTest;

TEST_F(KeyValueStorePermissions, AReadOnlyFileLoadsButKeepsChangesPending) {
    const auto path = store_path();
    // The temporary store is destroyed at the end of this statement, which saves the coins, so the
    // bytes read next are a finished save.
    KeyValueStore::open(path)->set_int("coins", 60);
    const std::string bytes = test::read_file(path);
    // mkdtemp makes a folder that just its owner can enter. This opens it for listing and
    // entering, but other users still cannot create or rename files in it.
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);

    int child = run_as_unprivileged_user([&] {
        auto store = KeyValueStore::open(path);
        auto errors = test::take_error_lines();
        if (errors.size() != 1 || errors[0].find("read-only") == std::string::npos) return 1;
        if (store->get_int("coins") != 60) return 2;
        store->set_int("coins", 61);
        if (!store->progress_unsaved()) return 6;
        if (store->flush()) return 3;
        if (!store->has_pending() || store->get_int("coins") != 61) return 4;
        // The failure was said once, at the start; retries say nothing until saving works.
        if (!test::take_error_lines().empty()) return 5;
        return 0;
    });
    if (child == child_cannot_drop_root) GTEST_SKIP() << "cannot drop root in this environment";
    ASSERT_EQ(child, 0);

    EXPECT_EQ(test::read_file(path), bytes);
    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1"));
}

TEST_F(KeyValueStorePermissions, AnUnreadableFileIsLeftInPlaceAndNeverWritten) {
    // No permission to read is the moment's trouble, not a damaged file: the profile stays where
    // it is, untouched, and the game plays without it rather than over it.
    const auto path = store_path();
    KeyValueStore::open(path)->set_int("coins", 60);
    const std::string bytes = test::read_file(path);
    fs::permissions(folder(), fs::perms::all);
    fs::permissions(path, fs::perms::none);

    int child = run_as_unprivileged_user([&] {
        auto store = KeyValueStore::open(path);
        auto errors = test::take_error_lines();
        if (errors.size() != 1 || errors[0].find("memory only") == std::string::npos) return 1;
        if (store->has_key("coins")) return 2;
        store->set_int("coins", 5);
        store->flush();
        if (!store->progress_unsaved()) return 3;
        return 0;
    });
    if (child == child_cannot_drop_root) GTEST_SKIP() << "cannot drop root in this environment";
    ASSERT_EQ(child, 0);

    EXPECT_FALSE(fs::exists(path.native() + ".corrupt-1"));
    fs::permissions(path, fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(test::read_file(path), bytes);
    EXPECT_EQ(KeyValueStore::open(path)->get_int("coins"), 60);
}

TEST_F(KeyValueStorePermissions, TheLockInAReadOnlyFolderNamesWhyItCannotBeMade) {
    fs::permissions(folder(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                  fs::perms::others_read | fs::perms::others_exec);
    int child = run_as_unprivileged_user([&] {
        const ProfileLock lock = ProfileLock::take(store_path());
        if (lock.state() != ProfileLock::State::unlockable) return 1;
        // The folder refused the new file; that there is no file to fall back on is no reason.
        if (lock.problem() != std::strerror(EACCES)) return 2;
        return 0;
    });
    if (child == child_cannot_drop_root) GTEST_SKIP() << "cannot drop root in this environment";
    EXPECT_EQ(child, 0);
}

}  // namespace
}  // namespace rf
