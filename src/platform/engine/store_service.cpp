/*
 * Holds the process-wide store in a function-local static, created in memory on first use.
 */
#include "platform/engine/store_service.h"

namespace rf {
namespace {
std::unique_ptr<KeyValueStore>& slot() {
    static std::unique_ptr<KeyValueStore> current = KeyValueStore::in_memory();
    return current;
}
}  // namespace

KeyValueStore& store() { return *slot(); }

void set_store(std::unique_ptr<KeyValueStore> s) {
    // References obtained earlier from store() dangle after the swap.
    if (slot()) slot()->flush();
    slot() = s ? std::move(s) : KeyValueStore::in_memory();
}

}  // namespace rf
