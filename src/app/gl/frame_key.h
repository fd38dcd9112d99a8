#pragma once
// A frame's key: the bytes of what it draws, compared with the last drawn frame's so that a
// frame that would draw the same picture is not drawn again.
#include <cstdint>
#include <type_traits>
#include <vector>

namespace rf {

/// Appends the bytes of `value` (a plain value: no pointers to follow, no padding that holds
/// a picture) to `key`.
template <class T>
void append_bytes(std::vector<std::uint8_t>& key, const T& value) {
    static_assert(std::is_trivially_copyable_v<T>);
    const auto* p = reinterpret_cast<const std::uint8_t*>(&value);
    key.insert(key.end(), p, p + sizeof value);
}

}  // namespace rf
