#pragma once
// Every key the game keeps in the persistent store, in one table. The profile's keys are
// loaded and saved together by Preferences; the others are read and written directly by the
// part of the game named beside them.
#include <array>
#include <climits>
#include <cstddef>
#include <string_view>

#include "common/designs.h"

namespace store_keys {

// The sizes the profile's values must fit: the level table and the two design tables.
inline constexpr int level_count = 10;
inline constexpr int table_designs = int(designs::tables.size());
inline constexpr int racket_designs = int(designs::rackets.size());

// The longest name the name entry takes, in characters; a longer stored name is cut to it.
inline constexpr int name_characters = 16;
// A key the game does not know is kept as it is unless its text is longer than this many
// bytes: nothing of the game's is ever that long, and a file grown huge must not fill memory.
inline constexpr std::size_t unknown_value_bytes = 256;

// --- The profile (Preferences), all integers -------------------------------------------------
inline constexpr std::string_view level = "level";                 // highest unlocked level, 1-based
inline constexpr std::string_view coins = "coins";                 // coin balance
inline constexpr std::string_view rateUs = "rateUs";               // rating flag, only loaded and saved
inline constexpr std::string_view israte = "israte";               // rating flag, cleared by "rate later"
inline constexpr std::string_view isSelectTable = "isSelectTable";   // table design in use, 0-5
inline constexpr std::string_view isSelectRacket = "isSelectRacket"; // racket design in use, 0-7
// ... and one ownership flag per design, named in its row of common/designs.h.

// --- Written directly by other parts of the game ---------------------------------------------
inline constexpr std::string_view Winning = "Winning";       // int, levels won (end of a won level)
inline constexpr std::string_view PlayerName = "PlayerName"; // string, the player's name (main menu)
inline constexpr std::string_view firstcoin = "firstcoin";   // int, starting coins granted (main menu)
inline constexpr std::string_view year = "year";             // int, date of the last daily reward
inline constexpr std::string_view month = "month";
inline constexpr std::string_view day = "day";
inline constexpr std::string_view rewardPending = "rewardPending";  // int, 1: a daily reward announced, not yet paid
inline constexpr std::string_view mm = "mm";                 // int, rewarded-video running total
inline constexpr std::string_view wait = "wait";             // int, set to 0 by the ad dispatcher
inline constexpr std::string_view bonusSeconds = "bonusSeconds"; // int, seconds bought in the item store for
                                                                 // the next timed level; the match uses them up

/// The keys an item of the item store may grant (its ItemKey).
inline constexpr std::array<std::string_view, 1> item_keys = {bonusSeconds};

/// What a stored value outside its key's range is repaired to.
enum class Repair {
    nearest_end,  ///< the nearer end of the range: a level past the last is the last level
    fallback,     ///< the key's default, for values whose neighbours mean something else: a flag
                  ///< of 7 was "not owned" to every reader, and design 42 is no design next to 5
};

/// One integer key with the value it has when the store lacks it, the range a stored value must
/// lie in, and how a value outside it is repaired when the store is loaded.
struct ProfileKey {
    std::string_view key;
    int fallback;
    int min;
    int max;
    Repair repair = Repair::nearest_end;
};

inline constexpr int flag_min = 0;
inline constexpr int flag_max = 1;

/// The profile's own values, before the designs' flags.
inline constexpr std::array<ProfileKey, 6> profile_values = {{
    {level, 1, 1, level_count},
    {coins, 0, 0, INT_MAX},
    {rateUs, 1, flag_min, flag_max, Repair::fallback},
    {israte, 0, flag_min, flag_max, Repair::fallback},
    {isSelectTable, 0, 0, table_designs - 1, Repair::fallback},
    {isSelectRacket, 0, 0, racket_designs - 1, Repair::fallback},
}};

/// A design's ownership flag: design 0 is owned from the start.
constexpr ProfileKey owned_flag_key(const designs::Design& design, std::size_t index) {
    return {design.owned_flag, index == 0 ? 1 : 0, flag_min, flag_max, Repair::fallback};
}

/// Every key of the profile with its default and range, in the order Preferences keeps them:
/// its values, then the tables' flags, then the rackets'. A fresh installation owns table and
/// racket design 0.
inline constexpr auto profile_keys = [] {
    std::array<ProfileKey, profile_values.size() + designs::tables.size() + designs::rackets.size()> keys{};
    std::size_t n = 0;
    for (const auto& key : profile_values) keys[n++] = key;
    for (std::size_t i = 0; i < designs::tables.size(); ++i) keys[n++] = owned_flag_key(designs::tables[i], i);
    for (std::size_t i = 0; i < designs::rackets.size(); ++i) keys[n++] = owned_flag_key(designs::rackets[i], i);
    return keys;
}();

/// Where `key` sits in profile_keys; a key that is not there stops the build.
consteval std::size_t profile_slot(std::string_view key) {
    for (std::size_t i = 0; i < profile_keys.size(); ++i)
        if (profile_keys[i].key == key) return i;
    throw "not a key of the profile";
}

/// The integer keys written outside the profile, with their ranges, checked on load like the
/// profile's. A new integer key gets its line here.
inline constexpr std::array<ProfileKey, 9> other_int_keys = {{
    {Winning, 0, 0, INT_MAX},
    {firstcoin, 1, flag_min, flag_max, Repair::fallback},
    {year, 0, 0, 9999},
    {month, 0, 0, 12},
    {day, 0, 0, 31},
    {rewardPending, 0, flag_min, flag_max, Repair::fallback},
    {mm, 0, 0, INT_MAX},
    {wait, 0, 0, INT_MAX},
    {bonusSeconds, 0, 0, INT_MAX},
}};

}  // namespace store_keys
