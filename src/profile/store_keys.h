#pragma once
// Every key the game keeps in the persistent store, in one table. The profile's keys are
// loaded and saved together by Preferences; the others are read and written directly by the
// part of the game named beside them.
#include <array>
#include <string_view>

namespace store_keys {

// --- The profile (Preferences), all integers -------------------------------------------------
inline constexpr std::string_view level = "level";                 // highest unlocked level, 1-based
inline constexpr std::string_view coins = "coins";                 // coin balance
inline constexpr std::string_view rateUs = "rateUs";               // rating flag, only loaded and saved
inline constexpr std::string_view israte = "israte";               // rating flag, cleared by "rate later"
inline constexpr std::string_view isSelectTable = "isSelectTable";   // table design in use, 0-5
inline constexpr std::string_view isSelectRacket = "isSelectRacket"; // racket design in use, 0-7
inline constexpr std::array<std::string_view, 6> isBuyTable = {
    "isBuyTable1", "isBuyTable2", "isBuyTable3", "isBuyTable4", "isBuyTable5", "isBuyTable6"};
inline constexpr std::array<std::string_view, 8> isBuyRacket = {
    "isBuyRacket1", "isBuyRacket2", "isBuyRacket3", "isBuyRacket4",
    "isBuyRacket5", "isBuyRacket6", "isBuyRacket7", "isBuyRacket8"};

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

/// One profile key with the value it has when the store lacks it.
struct ProfileKey {
    std::string_view key;
    int fallback;
};

/// The profile's keys with their defaults: a fresh installation owns table and racket design 0.
inline constexpr std::array<ProfileKey, 20> profile_keys = {{
    {level, 1}, {coins, 0}, {rateUs, 1}, {israte, 0}, {isSelectTable, 0}, {isSelectRacket, 0},
    {isBuyTable[0], 1}, {isBuyTable[1], 0}, {isBuyTable[2], 0}, {isBuyTable[3], 0},
    {isBuyTable[4], 0}, {isBuyTable[5], 0},
    {isBuyRacket[0], 1}, {isBuyRacket[1], 0}, {isBuyRacket[2], 0}, {isBuyRacket[3], 0},
    {isBuyRacket[4], 0}, {isBuyRacket[5], 0}, {isBuyRacket[6], 0}, {isBuyRacket[7], 0},
}};

}  // namespace store_keys
