#pragma once
// The process-wide persistent store. The runner opens it in the data folder before the first
// scene; until then (and in tests that open none) it is an in-memory store.
#include <memory>

#include "platform/store/key_value_store.h"

namespace rf {

KeyValueStore& store();
/// Replaces the process-wide store, flushing the old one.
void set_store(std::unique_ptr<KeyValueStore> store);

}  // namespace rf
