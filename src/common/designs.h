#pragma once
// The racket and table designs, one row each: the name the shop shows, the price, the profile's
// flag that says it is owned, and how its picture is painted. Everything about a design is
// read from here (the shop, the profile, the pictures), so a new design is one new row.
#include <array>
#include <cstdint>
#include <span>
#include <string_view>

namespace designs {

enum class Kind { Table, Racket };

/// How a picture is painted over its base colour (the painting code is in scenes/content).
enum class Pattern {
    Plain,      ///< the base colour alone
    Grain,      ///< fine grain of accent dots
    Rim,        ///< an accent ring along the edge
    Rings,      ///< two accent rings around the centre
    Stripes,    ///< accent bands: `width` pixels wide every `step` pixels, across the diagonal
    Dots,       ///< a grid of accent dots
    Checks,     ///< checks of `step` pixels in base and accent
    Star,       ///< one large accent star in the middle
    Halves,     ///< the left half in base, the right half in accent
    WoodGrain,  ///< wavy grain between base and accent
    NightSky,   ///< accent pinprick stars and two golden stars on the base
};

struct Picture {
    Pattern pattern = Pattern::Plain;
    std::uint32_t base = 0;     ///< 0xRRGGBB
    std::uint32_t accent = 0;   ///< 0xRRGGBB
    int step = 0;               ///< Stripes: period; Checks: cell size
    int width = 0;              ///< Stripes: band width
};

struct Design {
    std::string_view name;        ///< in the shop: "Classic Red"
    std::string_view look;        ///< in the picture's name, "racket_0_classic_red"
    int price;                    ///< 0 for design 0, owned from the start and never sold
    std::string_view owned_flag;  ///< the profile's key: 1 when the player owns the design
    Picture picture;
};

inline constexpr std::array<Design, 8> rackets = {{
    {"Classic Red", "classic_red", 0, "isBuyRacket1", {Pattern::Grain, 0xc8102e, 0xa00d25}},
    {"Black Silver", "black_silver", 200, "isBuyRacket2", {Pattern::Rim, 0x141414, 0xb0b0b8}},
    {"Blue Rings", "blue_rings", 800, "isBuyRacket3", {Pattern::Rings, 0x1f4fd8, 0xffffff}},
    {"Green Stripes", "green_stripes", 1200, "isBuyRacket4", {Pattern::Stripes, 0x1a9e3a, 0xffe23a, 16, 6}},
    {"Orange Dots", "orange_dots", 2000, "isBuyRacket5", {Pattern::Dots, 0xff7a00, 0xffffff}},
    {"Purple Checks", "purple_checks", 2000, "isBuyRacket6", {Pattern::Checks, 0x6a1b9a, 0xf06292, 8}},
    {"Yellow Star", "yellow_star", 10000, "isBuyRacket7", {Pattern::Star, 0xffd600, 0x101010}},
    {"Cyan Magenta", "split_cyan_magenta", 20000, "isBuyRacket8", {Pattern::Halves, 0x00bcd4, 0xe91e63}},
}};

inline constexpr std::array<Design, 6> tables = {{
    {"Tournament Blue", "tournament_blue", 0, "isBuyTable1", {Pattern::Plain, 0x1565c0}},
    {"Park Green", "park_green", 200, "isBuyTable2", {Pattern::Plain, 0x2e7d32}},
    {"Carbon Black", "carbon_black", 800, "isBuyTable3", {Pattern::Checks, 0x1c1c1c, 0x2c2c2c, 4}},
    {"Sunset Red", "sunset_red", 4000, "isBuyTable4", {Pattern::Stripes, 0xc62828, 0x8e1b1b, 24, 8}},
    {"Oak Wood", "oak_wood", 6000, "isBuyTable5", {Pattern::WoodGrain, 0x8d5a2b, 0xc08a4d}},
    {"Galaxy Purple", "galaxy_purple", 8000, "isBuyTable6", {Pattern::NightSky, 0x2a0845, 0xfff8e1}},
}};

/// The designs of one kind, by index.
constexpr std::span<const Design> of(Kind kind) {
    return kind == Kind::Table ? std::span<const Design>(tables) : std::span<const Design>(rackets);
}

/// Whether `index` is a design of this kind (0 .. count - 1).
constexpr bool exists(Kind kind, int index) { return index >= 0 && std::size_t(index) < of(kind).size(); }

/// "table" or "racket", for log lines and picture names.
constexpr const char* noun(Kind kind) { return kind == Kind::Table ? "table" : "racket"; }

}  // namespace designs
