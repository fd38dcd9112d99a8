#pragma once
// What one key of the persistent store holds: an integer or a string of any bytes.
#include <functional>
#include <map>
#include <string>
#include <variant>

namespace rf {

using StoreValue = std::variant<int, std::string>;

/// Every key and its value, ordered by the key's bytes; looked up by string_view without copies.
using StoreValues = std::map<std::string, StoreValue, std::less<>>;

}  // namespace rf
