#include "reward/date_reply.h"

namespace {

constexpr std::size_t kDateLength = 10;

/// The decimal number in `digits`, or -1 when any character is not a digit. Signs and spaces
/// are refused too: the layout has fixed-width, zero-padded parts.
int decimal(std::string_view digits) {
    int value = 0;
    for (const char c : digits) {
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');   // at most four digits: no overflow
    }
    return value;
}

}  // namespace

std::optional<CalendarDate> parse_date_reply(std::string_view reply) {
    // A service that writes its text as UTF-8 with a byte-order mark still means the same date.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    if (reply.substr(0, byte_order_mark.size()) == byte_order_mark) reply.remove_prefix(byte_order_mark.size());
    if (reply.size() < kDateLength) return std::nullopt;
    const CalendarDate date{decimal(reply.substr(0, 4)), decimal(reply.substr(5, 2)), decimal(reply.substr(8, 2))};
    if (!is_real_date(date)) return std::nullopt;
    return date;
}
