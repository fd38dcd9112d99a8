// The profile's save: every property set writes all its keys and flushes the store, and the
// opponent search does that once per coin it takes, so this is the cost of one such step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <array>
#include <filesystem>
#include <string>

#include "platform/base/log.h"
#include "platform/store/key_value_store.h"

namespace {

constexpr std::array<const char*, 25> profile_keys = {
    "level",        "coins",        "rateUs",       "israte",       "isSelectTable", "isSelectRacket",
    "isBuyTable1",  "isBuyTable2",  "isBuyTable3",  "isBuyTable4",  "isBuyTable5",   "isBuyTable6",
    "isBuyRacket1", "isBuyRacket2", "isBuyRacket3", "isBuyRacket4", "isBuyRacket5",  "isBuyRacket6",
    "isBuyRacket7", "isBuyRacket8", "Winning",      "year",         "month",         "day",
    "firstcoin"};

void BM_StoreFullSaveOf25IntKeysThenFlush(benchmark::State& state) {
    std::string folder = (std::filesystem::temp_directory_path() / "rally-store-bench-XXXXXX").string();
    if (!mkdtemp(folder.data())) {
        state.SkipWithError("cannot make a temporary folder");
        return;
    }
    {
        auto store = rf::KeyValueStore::open(std::filesystem::path(folder) / "store.db");
        int round = 0;
        for (auto _ : state) {
            // A new value each round, as when the opponent search takes one coin per step.
            for (int i = 0; i < int(profile_keys.size()); ++i) store->set_int(profile_keys[i], round + i);
            if (!store->flush()) {
                state.SkipWithError("flush failed");
                break;
            }
            ++round;
        }
    }
    rf::log_take();
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}
BENCHMARK(BM_StoreFullSaveOf25IntKeysThenFlush)->Unit(benchmark::kMicrosecond);

}  // namespace
