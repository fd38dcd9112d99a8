// The date service's reply is whatever the network brings: reading it never fails, and any date
// it accepts is a real day that the first ten characters spell out (after one byte-order mark).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "reward/date_reply.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view received(reinterpret_cast<const char*>(data), size);
    const auto date = parse_date_reply(received);
    if (!date) return 0;
    // One byte-order mark in front is skipped; the date is what follows it.
    constexpr std::string_view byte_order_mark = "\xEF\xBB\xBF";
    std::string_view reply = received;
    if (reply.substr(0, byte_order_mark.size()) == byte_order_mark) reply.remove_prefix(byte_order_mark.size());
    if (reply.size() < 10 || !is_real_date(*date)) std::abort();
    auto digits = [&](std::size_t at, std::size_t count) {
        int value = 0;
        for (std::size_t i = at; i < at + count; ++i) {
            if (reply[i] < '0' || reply[i] > '9') std::abort();
            value = value * 10 + (reply[i] - '0');
        }
        return value;
    };
    if (digits(0, 4) != date->year || digits(5, 2) != date->month || digits(8, 2) != date->day) std::abort();
    // Whatever follows the tenth character changes nothing.
    if (parse_date_reply(reply.substr(0, 10)) != date) std::abort();
    return 0;
}
