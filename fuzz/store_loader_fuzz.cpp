// The store's loader on any file: opening never crashes, a file it cannot use is moved aside,
// and whatever it opens can be written and read back.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "platform/base/log.h"
#include "platform/store/key_value_store.h"

namespace {

std::filesystem::path scratch_folder() {
    // RAM-backed when the machine has it: each input is a fresh file on disk.
    std::filesystem::path base = std::filesystem::exists("/dev/shm") ? std::filesystem::path("/dev/shm")
                                                                      : std::filesystem::temp_directory_path();
    std::filesystem::path folder = base / ("rally-fuzz-store-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const std::filesystem::path folder = scratch_folder();
    static bool quiet = (rf::log_set_echo(false), true);
    (void)quiet;
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
    std::filesystem::create_directories(folder, ignored);
    const std::filesystem::path path = folder / "profile.db";
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    bool saved = false;
    {
        auto store = rf::KeyValueStore::open(path);
        for (const auto& entry : store->entries()) (void)entry;
        store->set_int("coins", 777);
        store->set_string("PlayerName", "Ada");
        saved = store->flush() && store->saves_to_disk();
    }
    // Whatever the file held, once the store said it saved, the next open finds the save.
    if (saved && rf::KeyValueStore::open(path)->get_int("coins") != 777) std::abort();
    rf::log_take();
    return 0;
}
