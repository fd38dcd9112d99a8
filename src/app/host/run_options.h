#pragma once
// The command line of the game executable.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace rf {

/// Where a bot that only follows the ball across stands along the table.
enum class ParkedAt { None, Near, Back };

struct RunOptions {
    bool headless = false;
    std::uint64_t seed = 1;
    std::string data_dir;        // empty: the platform's data folder (headless: a fresh temporary one)
    int first_scene = 0;
    std::string script;          // "-" for standard input
    bool stream = false;         // run standard input line by line as it arrives
    int bot_games = 0;           // > 0: play this many games with the bot and print statistics
    int difficulty = -1;         // -1: as the menu sets it
    int bot_skill = -1;          // -1: the bot's default (strong)
    bool novice = false;         // --player novice: the bot that plays like a newcomer
    ParkedAt parked = ParkedAt::None;   // --player parked-near / parked-back: a ball follower
    bool demo = false;
    std::string screenshot;      // write a PNG of frame `frames` and exit (desktop)
    int frames = 0;
    bool fullscreen = false;
    bool window = false;         // run the script in the desktop window instead of headless
    std::string date_service;    // base address of the date service; empty: the build's setting
    bool offline = false;        // report no internet reachability (the desktop otherwise asks its interfaces)
    /// How the simulated ad networks answer every load: "fill", "nofill" or "error".
    std::string ads = "fill";
    bool ads_skip = false;       // headless: rewarded videos are skipped instead of watched to the end
    bool help = false;           // print the options and exit
    bool version = false;        // print the version and exit
    bool house_ads = false;      // not a switch: the desktop shell shows ads the player watches and closes
};

/// Parses argv; on a bad argument fills `error` and returns nothing.
std::optional<RunOptions> parse_run_options(int argc, char** argv, std::string& error);
/// One option of the command line, as --help shows it.
struct OptionHelp {
    const char* name;    // "--seed"
    const char* value;   // "N", or "" for a switch
    const char* text;    // one line
};
/// Every option the parser accepts, in the order --help lists them.
const std::vector<OptionHelp>& run_option_help();
/// The usage text: a line per option.
const char* run_usage();

}  // namespace rf
