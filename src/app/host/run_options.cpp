/*
 * Turns the command line into a RunOptions and builds the help text. The parser walks the
 * arguments once, from left to right; small lambdas fetch and check an option's value, and the
 * first bad argument ends the parse with a message in error. The help comes from a separate table
 * that the parser does not read, so a new option has to be added both to the table and to the
 * chain of comparisons.
 */
#include "app/host/run_options.h"

#include <algorithm>
#include <charconv>
#include <string_view>

#include "common/game_names.h"
#include "platform/base/number_text.h"

namespace rf {
namespace {
// The whole text must be a number. "12x" reads as 12 but stops before the end, so it is refused;
// empty text and values too large for a long long fail through the error code. After a failure out
// may already have been changed, so callers must not use it.
bool parse_number(std::string_view text, long long& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size();
}
bool parse_number(std::string_view text, double& out) { return parse_decimal(text, out); }
}  // namespace

// Built on the first call and kept for the life of the program, so the reference stays valid. The
// order here is the order in the help, and an empty second field marks an option that takes no
// value.
const std::vector<OptionHelp>& run_option_help() {
    static const std::vector<OptionHelp> options = {
        {"--headless", "", "run without a window, frame by frame (scripts, bots, tests)"},
        {"--seed", "N", "seed of the run's random generator (default 1)"},
        {"--data", "DIR", "folder of the profile (default: the XDG data folder; headless: a fresh one)"},
        {"--scene", "N", "first scene: 0 main menu, 1 level selection, 2 the match"},
        {"--script", "FILE|-", "drive the game with a script (- reads standard input)"},
        {"--stream", "", "headless: run each line of standard input as it arrives, dumps written at once"},
        {"--bot-games", "N", "the bot plays N games headless; prints their statistics"},
        {"--difficulty", "0|1|2", "the computer's strength instead of the menu's choice"},
        {"--skill", "0..1", "the bot's strength, from 0 (weak) to 1 (strong)"},
        {"--player", "strong|novice|parked-near|parked-back",
         "the bot at the racket: strong (default), one that plays like a newcomer, or one that only follows the ball "
         "across, parked as near the net as the racket may go or behind its end"},
        {"--demo", "", "the bot plays one game headless, printing each point"},
        {"--screenshot", "FILE", "write a PNG of the frame given by --frames, then exit"},
        {"--frames", "N", "run N frames (with --screenshot: the frame to capture)"},
        {"--fullscreen", "", "open the window full screen"},
        {"--window", "", "run a --script in the desktop window instead of headless"},
        {"--offline", "", "play as if this machine had no network"},
        {"--date-service", "URL", "base address of the date service the daily reward asks"},
        {"--ads", "fill|nofill|error", "how the simulated ad networks answer every load (default fill)"},
        {"--ads-skip", "", "headless: rewarded videos are skipped instead of watched to the end"},
        {"--help", "", "show this help and exit"},
        {"--version", "", "print the game's version and exit"},
    };
    return options;
}

const char* run_usage() {
    static const std::string text = [] {
        std::string out =
            "usage: rallyfield [OPTION]...\n"
            "Table tennis against the computer. Without options the game opens its window.\n\n";
        for (const auto& o : run_option_help()) {
            std::string left = "  " + std::string(o.name);
            if (*o.value) left += " " + std::string(o.value);
            // Pads the left column to 30 characters, and always by at least one. "  --seed N"
            // grows from 10 to 30, while the --player entry is already 48 long and becomes 49, so
            // its text still stands apart.
            left.resize(std::max<std::size_t>(left.size() + 1, 30), ' ');
            out += left + o.text + "\n";
        }
        return out;
    }();
    return text.c_str();
}

// Starts at 1 because argv[0] is the program. An option given twice keeps its last value, and
// error is written only when the result is nullopt.
std::optional<RunOptions> parse_run_options(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        // Moves i on to the value, so the main loop does not read it again as an option. The value
        // is taken whatever it looks like, which is what lets --script accept a plain "-".
        auto next = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
        // Works for integer fields of different types: the range is checked as a long long before
        // the cast, so the limits passed in must fit the field. "--difficulty 3" fails with
        // "--difficulty wants a whole number from 0 to 2, not '3'".
        auto number = [&](auto& out, long long lo, long long hi) {
            std::string_view v;
            if (!next(v)) return false;
            long long n = 0;
            if (!parse_number(v, n) || n < lo || n > hi) {
                error = std::string(a) + " wants a whole number from " + std::to_string(lo) + " to " +
                        std::to_string(hi) + ", not '" + std::string(v) + "'";
                return false;
            }
            out = static_cast<std::remove_reference_t<decltype(out)>>(n);
            return true;
        };
        std::string_view v;
        if (a == "--help") o.help = true;
        else if (a == "--version") o.version = true;
        else if (a == "--headless") o.headless = true;
        else if (a == "--demo") o.demo = true;
        else if (a == "--stream") o.stream = true;
        else if (a == "--fullscreen") o.fullscreen = true;
        else if (a == "--window") o.window = true;
        else if (a == "--offline") o.offline = true;
        else if (a == "--ads-skip") o.ads_skip = true;
        else if (a == "--ads") {
            if (!next(v)) return std::nullopt;
            if (v != "fill" && v != "nofill" && v != "error") {
                error = "--ads wants fill, nofill or error, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            o.ads = v;
        }
        else if (a == "--seed") { if (!number(o.seed, 0, (1ll << 62))) return std::nullopt; }
        else if (a == "--scene") { if (!number(o.first_scene, game_names::main_menu_scene, game_names::match_scene)) return std::nullopt; }
        else if (a == "--bot-games") { if (!number(o.bot_games, 1, 100000)) return std::nullopt; }
        else if (a == "--difficulty") { if (!number(o.difficulty, 0, 2)) return std::nullopt; }
        else if (a == "--frames") { if (!number(o.frames, 0, 10000000)) return std::nullopt; }
        else if (a == "--skill") {
            if (!next(v)) return std::nullopt;
            double s = 0;
            if (!parse_number(v, s) || s < 0 || s > 1) {
                error = "--skill wants a number from 0 (weak) to 1 (strong), not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // Stored as whole hundredths. Adding 0.5 rounds to the nearest: 0.29 * 100 comes out
            // just under 29 in floating point and would be cut to 28 without it. Finer steps are
            // lost, so 0.754 becomes 75.
            o.bot_skill = int(s * 100 + 0.5);
        }
        else if (a == "--player") {
            if (!next(v)) return std::nullopt;
            if (v != "strong" && v != "novice" && v != "parked-near" && v != "parked-back") {
                error = "--player wants strong, novice, parked-near or parked-back, not '" + std::string(v) + "'";
                return std::nullopt;
            }
            // Both fields are written each time, so a later --player fully replaces an earlier
            // one: "novice" followed by "parked-near" leaves novice false and parked at Near.
            o.novice = v == "novice";
            o.parked = v == "parked-near" ? ParkedAt::Near : v == "parked-back" ? ParkedAt::Back : ParkedAt::None;
        }
        else if (a == "--data") { if (!next(v)) return std::nullopt; o.data_dir = v; }
        else if (a == "--script") { if (!next(v)) return std::nullopt; o.script = v; }
        else if (a == "--screenshot") { if (!next(v)) return std::nullopt; o.screenshot = v; }
        else if (a == "--date-service") { if (!next(v)) return std::nullopt; o.date_service = v; }
        else {
            // Words that are not options end up here too, since no argument is accepted without an
            // option before it.
            error = "unknown argument '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace rf
