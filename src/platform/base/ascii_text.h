#pragma once
// Letters compared as ASCII, whatever the locale: how address schemes and number words are
// matched.
#include <cstddef>
#include <string_view>

namespace rf {

/// Whether `a` and `b` are the same text with ASCII letters compared without case.
constexpr bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c; };
    for (std::size_t i = 0; i < a.size(); ++i)
        if (lower(a[i]) != lower(b[i])) return false;
    return true;
}

}  // namespace rf
