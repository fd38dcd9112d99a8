#include "app/headless/run_options.h"

#include <charconv>
#include <string_view>

#include "match/game_names.h"

namespace rf {
namespace {
// Accepts text that is a number from its first to its last character. std::from_chars skips no
// blanks and takes no plus sign, so " 5" and "+5" fail, as does a value too large for T.
template <class T>
bool parse_number(std::string_view text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    // For "12x" the conversion itself succeeds with 12 and stops at the x; the end test is what
    // rejects it. `out` may already be written then, so callers must look at the result first.
    return ec == std::errc() && end == text.data() + text.size();
}
}  // namespace

const char* run_usage() {
    return "usage: rallyfield [--headless] [--seed N] [--data DIR] [--scene N] [--script FILE|-]\n"
           "                  [--bot-games N] [--difficulty 0|1|2] [--skill 0..1] [--demo]\n"
           "                  [--screenshot FILE --frames N] [--fullscreen] [--window] [--offline]\n"
           "                  [--date-service ADDRESS]\n"
           "                  [--ads fill|nofill|error] [--ads-skip]\n";
}

std::optional<RunOptions> parse_run_options(int argc, char** argv, std::string& error) {
    RunOptions o;
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto next = [&](std::string_view& v) {
            if (i + 1 >= argc) {
                error = std::string(a) + " needs a value";
                return false;
            }
            v = argv[++i];
            return true;
        };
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
        if (a == "--headless") o.headless = true;
        else if (a == "--demo") o.demo = true;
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
            o.bot_skill = int(s * 100 + 0.5);
        }
        else if (a == "--data") { if (!next(v)) return std::nullopt; o.data_dir = v; }
        else if (a == "--script") { if (!next(v)) return std::nullopt; o.script = v; }
        else if (a == "--screenshot") { if (!next(v)) return std::nullopt; o.screenshot = v; }
        else if (a == "--date-service") { if (!next(v)) return std::nullopt; o.date_service = v; }
        else {
            error = "unknown argument '" + std::string(a) + "'";
            return std::nullopt;
        }
    }
    return o;
}

}  // namespace rf
