// Rallyfield: a table-tennis game against the computer.
//
//   rallyfield                       the desktop game (window, mouse, sound)
//   rallyfield --headless --script F the game without a window, driven by a script
//   rallyfield --headless --demo     one game played by the bot, point by point
//   rallyfield --headless --bot-games N   statistics over N games played by the bot
//   rallyfield --headless --stream   the game without a window, each line of standard input run as it arrives
//   rallyfield --window --script F   the desktop game driven by a script, drawn in its window
#include <cstdio>
#include <iostream>

#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/run_options.h"
#include "app/host/script_driver.h"
#include "app/shell.h"
#include "rally_version.h"

namespace {

// The exit status of a run whose progress could not be saved (a read-only data folder, say).
constexpr int kProgressUnsaved = 4;

/// The last save of a run: a run that played but could not keep its progress does not end as
/// if all went well.
int saved_or_not(rf::HeadlessGame& game, int code) {
    if (game.save_before_exit()) return code;
    std::fprintf(stderr, "rallyfield: progress could not be saved in %s\n",
                 rf::escaped_line(game.data_folder().string()).c_str());
    return code == 0 ? kProgressUnsaved : code;
}


int run_script_file(const rf::RunOptions& options) {
    std::vector<rf::ScriptCommand> commands;
    if (!rf::load_script(options.script, commands)) return 2;
    rf::HeadlessGame game(options);
    if (rf::says_profile_in_use(game)) return rf::kExitProfileInUse;
    rf::install_autoplayer(game, options);
    auto result = rf::run_script(game, commands, std::cout);
    if (!result.ok) {
        std::fprintf(stderr, "rallyfield: script %s\n", rf::escaped_line(result.message).c_str());
        return saved_or_not(game, 2);
    }
    return saved_or_not(game, 0);
}

int run_stream(const rf::RunOptions& options) {
    rf::HeadlessGame game(options);
    if (rf::says_profile_in_use(game)) return rf::kExitProfileInUse;
    rf::install_autoplayer(game, options);
    auto result = rf::run_stream(game, std::cin, std::cout);
    if (!result.ok) {
        std::fprintf(stderr, "rallyfield: stream %s\n", rf::escaped_line(result.message).c_str());
        return saved_or_not(game, 2);
    }
    return saved_or_not(game, 0);
}

int run_headless(const rf::RunOptions& options) {
    if (options.bot_games > 0) return rf::run_bot_games(options);
    if (options.demo) return rf::run_demo(options);
    if (options.stream) return run_stream(options);
    if (!options.script.empty()) return run_script_file(options);
    rf::HeadlessGame game(options);
    if (rf::says_profile_in_use(game)) return rf::kExitProfileInUse;
    game.advance(options.frames);
    return saved_or_not(game, 0);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = rf::parse_run_options(argc, argv, error);
    if (!options) {
        std::fprintf(stderr, "rallyfield: %s\nTry 'rallyfield --help' for the options.\n", rf::escaped_line(error).c_str());
        return 2;
    }
    if (options->help) {
        std::fputs(rf::run_usage(), stdout);
        return 0;
    }
    if (options->version) {
        std::printf("rallyfield %s\n", rf::build::kVersion);
        return 0;
    }
    if (options->headless || options->demo || options->bot_games > 0 || options->stream ||
        (!options->script.empty() && !options->window))
        return run_headless(*options);
    return rf::run_shell(*options);
}
