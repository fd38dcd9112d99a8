/*
 * Brings a loaded store back within the limits of store_keys, in place. check_stored_values runs
 * each table entry through repair, which turns a text into a number with number_in where it can
 * and then applies the entry's range; the player's name and oversized unknown texts follow. Each
 * helper reports what it changed, and the sum is the result. Values already in order are neither
 * written nor logged.
 */
#include "profile/stored_ranges.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <string_view>

#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "profile/store_keys.h"

namespace {

/// The number a text spells ("600", "-3", "600.7", with spaces around), rounded to the nearest
/// integer and held to the int range; nothing when it spells no number.
std::optional<int> number_in(std::string_view text) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    double whole = 0;
    double fraction = 0, scale = 1;
    bool digits = false, point = false;
    for (const char c : text) {
        if (c == '.' && !point) {
            point = true;
        } else if (c >= '0' && c <= '9') {
            digits = true;
            if (point) {
                scale /= 10;
                // For "600.7" whole is 600 and scale drops to 0.1 at the 7, adding 0.7; the
                // rounding below then gives 601.
                fraction += (c - '0') * scale;
            } else {
                whole = whole * 10 + (c - '0');   // a double: any number of digits only grows large
            }
        } else {
            return std::nullopt;
        }
    }
    // A text without a digit, such as "", "-" or ".", gets through the loop and must be refused
    // here, or it would count as 0.
    if (!digits) return std::nullopt;
    const double value = std::round((negative ? -1 : 1) * (whole + fraction));
    // The clamp has to come before the cast, because converting a double outside the int range is
    // undefined behaviour.
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

bool repair(rf::KeyValueStore& store, const store_keys::ProfileKey& entry) {
    if (!store.has_key(entry.key)) return false;
    const std::string key(entry.key);
    constexpr int no_number = INT_MIN;
    int value = store.get_int(entry.key, no_number);
    // get_int gives back its default when the key holds no integer, so two different defaults tell
    // that case apart: a text yields INT_MIN, then 0, whereas a stored INT_MIN yields itself twice
    // and goes on to the range check.
    if (value == no_number && store.get_int(entry.key, 0) != no_number) {
        // A string where a number belongs: the number it spells, else the default.
        const std::string text = store.get_string(entry.key);
        const std::optional<int> spelled = number_in(text);
        if (!spelled) {
            rf::log_error("profile: \"" + key + "\" holds a text instead of a number; set to " +
                          std::to_string(entry.fallback));
            store.set_int(entry.key, entry.fallback);
            return true;
        }
        value = *spelled;
        // In range, the number still has to be written back, since the store holds it as a text.
        // Out of range it falls through to the check below: "12" for level becomes 10.
        if (value >= entry.min && value <= entry.max) {
            rf::log_error("profile: \"" + key + "\" holds the number " + std::to_string(value) +
                          " as a text; stored as a number");
            store.set_int(entry.key, value);
            return true;
        }
    }
    if (value >= entry.min && value <= entry.max) return false;
    const int nearest = value < entry.min ? entry.min : entry.max;
    // A level of 0 becomes 1 and a level of 42 becomes 10, while a table design of 42 goes back to
    // design 0.
    const int repaired = entry.repair == store_keys::Repair::nearest_end ? nearest : entry.fallback;
    rf::log_error("profile: \"" + key + "\" was " + std::to_string(value) + ", outside " + std::to_string(entry.min) +
                  " to " + std::to_string(entry.max) + "; set to " + std::to_string(repaired));
    store.set_int(entry.key, repaired);
    return true;
}

/// Bytes of the first `characters` UTF-8 characters of `text` (a stray byte counts as one).
std::size_t utf8_prefix(std::string_view text, int characters) {
    std::size_t i = 0;
    for (int count = 0; i < text.size() && count < characters; ++count) {
        const auto c = static_cast<unsigned char>(text[i]);
        std::size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
        // A character broken off at the end of the text counts byte by byte, which keeps the
        // result within the text's size.
        if (i + length > text.size()) length = 1;
        i += length;
    }
    return i;
}

bool cut_long_name(rf::KeyValueStore& store) {
    if (!store.has_key(store_keys::PlayerName)) return false;
    const std::string name = store.get_string(store_keys::PlayerName);
    const std::size_t keep = utf8_prefix(name, store_keys::name_characters);
    if (keep >= name.size()) return false;
    rf::log_error("profile: the stored name is longer than " + std::to_string(store_keys::name_characters) +
                  " characters (" + std::to_string(name.size()) + " bytes); cut to \"" + name.substr(0, keep) + "\"");
    store.set_string(store_keys::PlayerName, name.substr(0, keep));
    return true;
}

bool known_key(std::string_view key) {
    if (key == store_keys::PlayerName) return true;
    for (const auto& entry : store_keys::profile_keys)
        if (entry.key == key) return true;
    for (const auto& entry : store_keys::other_int_keys)
        if (entry.key == key) return true;
    return false;
}

int drop_large_unknown_keys(rf::KeyValueStore& store) {
    int dropped = 0;
    for (const auto& [key, value] : store.entries()) {
        const std::string* text = std::get_if<std::string>(&value);
        // Integers give a null text and stay whatever their key; a text of exactly 256 bytes stays
        // too.
        if (!text || text->size() <= store_keys::unknown_value_bytes || known_key(key)) continue;
        rf::log_error("profile: dropped the unknown key \"" + key.substr(0, 40) + "\", whose " +
                      std::to_string(text->size()) + " bytes are more than any of the game's values");
        store.delete_key(key);
        ++dropped;
    }
    return dropped;
}

}  // namespace

int check_stored_values(rf::KeyValueStore& store) {
    int repaired = 0;
    for (const auto& entry : store_keys::profile_keys) repaired += repair(store, entry) ? 1 : 0;
    for (const auto& entry : store_keys::other_int_keys) repaired += repair(store, entry) ? 1 : 0;
    repaired += cut_long_name(store) ? 1 : 0;
    repaired += drop_large_unknown_keys(store);
    return repaired;
}
