/*
 * Plays whole games between a bot and the computer without a window and reports them as printed
 * points, summary lines or JSON. Each run builds a HeadlessGame from adjusted options, gives it a
 * bot, switches autoplay on and hangs a RallyWatch on the engine. One shared loop then advances
 * frames until the match is decided or given up, while the watch gathers the counts. The watch
 * refers to the game's engine, so it is created after the game and destroyed before it.
 */
#include "app/host/bot_runs.h"

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>

#include "app/host/bot_novice.h"
#include "app/host/bot_parked.h"
#include "app/host/bot_player.h"
#include "app/host/bot_rally_watch.h"
#include "app/host/headless_game.h"
#include "app/host/json_writer.h"
#include "app/host/run_options.h"
#include "common/game_names.h"
#include "match/GameManager.h"
#include "match/LevelManager.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "rally/GameController.h"

namespace rf {
namespace {

/// A rally that has gone this long without a point or a reset is stuck; the game is given up.
constexpr double kStuckSeconds = 120;
/// No game lasts longer than this much game time.
constexpr double kLongestGame = 3600;
/// A game held still this many frames (a level lost on time, say) is given up.
constexpr int kLongestHold = 600;

// The options hold the skill in whole hundredths, and a negative value means none was given: -1
// becomes 1.0, the strongest, and 75 becomes 0.75.
BotSkill skill_of(const RunOptions& options) {
    return BotSkill::at(options.bot_skill < 0 ? 1.f : float(options.bot_skill) / 100.f);
}

/// The match scene straight away, with the run's difficulty and without the one-time
/// instructions (they would hold the first game still until someone dismissed them).
RunOptions match_options(const RunOptions& options) {
    RunOptions o = options;
    o.headless = true;
    o.first_scene = game_names::match_scene;
    // These two settings are shared by the whole process, not carried in the options, so they must
    // be set before the HeadlessGame constructor loads the scene. A negative difficulty leaves the
    // present one in place.
    if (options.difficulty >= 0) GameManager::Instance().Dificullity = options.difficulty;
    LevelManager::InstructionCounter = 1;
    return o;
}

// player_won means something only when finished is true; an abandoned game leaves both false but
// still reports its seconds.
struct GameResult {
    bool finished = false;
    bool player_won = false;
    double seconds = 0;
};

/// Plays the loaded match until it is decided (or stuck), the bot at the pointer.
GameResult play_one(HeadlessGame& game, RallyWatch& watch) {
    Engine& e = game.engine();
    // This finds the objects of the scene now loaded and clears the counts, so callers must read
    // the counts before the next game.
    watch.attach();
    const double start = e.time();
    GameController* scoring = e.find_component<GameController>();
    GameResult result;
    int held = 0;
    while (scoring) {
        game.advance(1);
        // The end of the game is tested before the limits, so a game decided in the very frame
        // that reaches a limit still counts as finished.
        if (scoring->game_over) {
            result.finished = true;
            result.player_won = scoring->win_;
            break;
        }
        // Counts consecutive frames with the time scale at zero; one moving frame starts it again.
        // The limit of 600 frames is ten seconds' worth.
        held = e.time_scale() == 0 ? held + 1 : 0;
        if (held > kLongestHold) {
            std::fprintf(stderr, "rallyfield: the game was held still; game abandoned\n");
            break;
        }
        if (watch.seconds_since_rally_end() > kStuckSeconds || e.time() - start > kLongestGame) {
            std::fprintf(stderr, "rallyfield: a rally got stuck at %.1f s of game time; game abandoned\n",
                         e.time() - start);
            break;
        }
    }
    result.seconds = e.time() - start;
    return result;
}

// The first match wins: a parked follower, then the novice, then the skilled bot, which alone
// reads the skill. The lambda holds a shared_ptr because std::function needs a copyable target,
// and every copy must drive the same bot.
void attach_bot(HeadlessGame& game, const RunOptions& options) {
    if (options.parked != ParkedAt::None) {
        auto bot = std::make_shared<ParkedFollower>(options.parked == ParkedAt::Near);
        game.set_autoplayer([bot](Engine& e) { bot->act(e); });
        return;
    }
    if (options.novice) {
        auto bot = std::make_shared<NoviceBot>();
        game.set_autoplayer([bot](Engine& e) { bot->act(e); });
        return;
    }
    auto bot = std::make_shared<BotPlayer>(skill_of(options));
    game.set_autoplayer([bot](Engine& e) { bot->act(e); });
}

const char* side_name(Side s) { return s == Side::Player ? "player" : "computer"; }

constexpr int kDemoComparisonGames = 10;

// A percentage, with 0 for a share of nothing: 3 of 4 gives 75. The 100.0 keeps the division out
// of integers.
double share(int part, int whole) { return whole > 0 ? 100.0 * part / whole : 0.0; }

/// The figures a player cares about, on one line.
std::string figures_line(const RallyCounts& c) {
    char line[512];
    // The computer's play-back rates are counted as misses and turned round. With 3 of 12 middle
    // balls and 4 of 8 wing balls missed, the line shows 65 % overall, 75 % middle and 50 % wings;
    // with no balls at all it shows 100 %.
    std::snprintf(line, sizeof line,
                  "points won %.0f %%, serves in %.0f %%, computer's serves returned %.0f %%, the computer plays back "
                  "%.0f %% (middle %.0f %%, wings %.0f %%), net faults %.0f %% of points, mean rally %.1f strokes, "
                  "longest %.1f s",
                  share(c.player_points, c.points), share(c.serves_in, c.serves),
                  share(c.serve_returns_in, c.ai_serves_in),
                  100 - share(c.ai_missed_middle + c.ai_missed_wing, c.ai_balls_middle + c.ai_balls_wing),
                  100 - share(c.ai_missed_middle, c.ai_balls_middle), 100 - share(c.ai_missed_wing, c.ai_balls_wing),
                  share(c.net_faults, c.points), c.points > 0 ? double(c.rally_hits) / c.points : 0.0,
                  c.longest_rally_seconds);
    return line;
}

}  // namespace

void install_autoplayer(HeadlessGame& game, const RunOptions& options) { attach_bot(game, options); }

int run_demo(const RunOptions& options) {
    HeadlessGame game(match_options(options));
    if (says_profile_in_use(game)) return kExitProfileInUse;
    attach_bot(game, options);
    game.set_autoplay(true);
    RallyWatch watch(game.engine());
    if (options.novice)
        std::printf("Rallyfield: one game against the computer at difficulty %d, the novice bot playing, seed %llu\n",
                    GameManager::Instance().Dificullity, static_cast<unsigned long long>(options.seed));
    else
        std::printf("Rallyfield: one game against the computer at difficulty %d, the bot at skill %.2f, seed %llu\n",
                    GameManager::Instance().Dificullity, options.bot_skill < 0 ? 1.0 : options.bot_skill / 100.0,
                    static_cast<unsigned long long>(options.seed));
    // Set before play begins so that the first point is printed too. The flush makes each point
    // appear at once even when the output goes to a pipe.
    watch.on_point = [](const PointEvent& p) {
        std::printf("%2d-%-2d  %-8s  %s (%d %s, %.1f s)\n", p.player_points, p.computer_points, side_name(p.winner),
                    p.how.c_str(), p.rally_hits, p.rally_hits == 1 ? "stroke" : "strokes", p.rally_seconds);
        std::fflush(stdout);
    };
    const GameResult r = play_one(game, watch);
    const RallyCounts& c = watch.counts();
    if (!r.finished) {
        std::printf("The game did not finish.\n");
        return 1;
    }
    // Only the total and the player's points are counted, so the computer's are the difference.
    // Both sides at 10 or more means the score passed 10-10: 12-10 is marked as deuce, 11-9 is
    // not.
    const int player = c.player_points, computer = c.points - c.player_points;
    std::printf("Game over: player %d, computer %d%s. %s after %.0f s of play.\n", player, computer,
                player >= 10 && computer >= 10 ? " after deuce" : "",
                r.player_won ? "The player wins" : "The computer wins", r.seconds);
    std::printf("This game: %s\n", figures_line(c).c_str());

    // Both bots over a few games at the same difficulty, for comparison.
    std::printf("\nBoth bots over %d games at difficulty %d (seed %llu):\n", kDemoComparisonGames,
                GameManager::Instance().Dificullity, static_cast<unsigned long long>(options.seed));
    for (bool novice : {false, true}) {
        // Both bots start from the same seed, because each call builds its own HeadlessGame, which
        // reseeds the generator.
        RunOptions o = options;
        o.novice = novice;
        o.bot_games = kDemoComparisonGames;
        o.data_dir.clear();   // figures only: a fresh profile of their own, never the player's
        const BotGamesResult games = play_bot_games(o);
        std::printf("  %-7s %s\n", novice ? "novice" : "strong", figures_line(games.counts).c_str());
    }
    return 0;
}

BotGamesResult play_bot_games(const RunOptions& options) {
    const auto wall_start = std::chrono::steady_clock::now();
    HeadlessGame game(match_options(options));
    BotGamesResult result;
    if (game.profile_in_use()) {
        result.profile_in_use = true;
        return result;
    }
    attach_bot(game, options);
    game.set_autoplay(true);
    RallyWatch watch(game.engine());

    for (int g = 0; g < options.bot_games; ++g) {
        const auto game_start = std::chrono::steady_clock::now();
        // The constructor has already loaded the scene for the first game. Later games reload it
        // on the same engine, and that reload is part of their wall time.
        if (g > 0) game.engine().load_scene_now(game_names::match_scene);
        const GameResult r = play_one(game, watch);
        result.game_sim_seconds.push_back(r.seconds);
        result.game_wall_seconds.push_back(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - game_start).count());
        // An abandoned game adds its counts and seconds and raises games like a finished one, but
        // it cannot raise the games won.
        result.counts.add(watch.counts());
        result.sim_seconds += r.seconds;
        result.games += 1;
        result.player_games_won += r.finished && r.player_won;
    }
    result.wall_seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - wall_start).count();
    return result;
}

int run_bot_games(const RunOptions& options) {
    const BotGamesResult r = play_bot_games(options);
    // The HeadlessGame is gone by now, so the folder comes from the options. The message goes to
    // stderr, leaving standard output to the JSON.
    if (r.profile_in_use) {
        std::fprintf(stderr, "rallyfield: the game is already running with the profile in %s; close it first\n",
                     escaped_line(options.data_dir).c_str());
        return kExitProfileInUse;
    }
    const RallyCounts& c = r.counts;
    JsonWriter j;
    j.begin_object();
    j.key("games").value(r.games);
    j.key("player_games_won").value(r.player_games_won);
    j.key("points").value(c.points);
    j.key("player_points").value(c.player_points);
    j.key("serves").value(c.serves);
    j.key("serves_in").value(c.serves_in);
    j.key("ai_returns").value(c.ai_returns);
    j.key("ai_returns_in").value(c.ai_returns_in);
    j.key("player_returns").value(c.player_returns);
    j.key("player_returns_in").value(c.player_returns_in);
    j.key("net_faults").value(c.net_faults);
    j.key("ai_serves_in").value(c.ai_serves_in);
    j.key("serve_returns_in").value(c.serve_returns_in);
    j.key("ai_balls_middle").value(c.ai_balls_middle);
    j.key("ai_missed_middle").value(c.ai_missed_middle);
    j.key("ai_balls_wing").value(c.ai_balls_wing);
    j.key("ai_missed_wing").value(c.ai_missed_wing);
    j.key("player_returns_net").value(c.player_returns_net);
    j.key("player_returns_long").value(c.player_returns_long);
    j.key("player_returns_wide").value(c.player_returns_wide);
    j.key("player_won_ai_out").value(c.player_won_ai_out);
    j.key("player_won_ai_missed").value(c.player_won_ai_missed);
    // 90 strokes in 20 points are written as 4.5000; a run without points gives 0.0000 instead of
    // dividing by zero.
    j.key("mean_rally_hits").value(c.points > 0 ? double(c.rally_hits) / c.points : 0.0);
    j.key("max_rally_hits").value(c.max_rally_hits);
    j.key("longest_rally_seconds").value(c.longest_rally_seconds);
    j.key("sim_seconds").value(r.sim_seconds);
    j.key("wall_seconds").value(r.wall_seconds);
    j.end_object();
    std::printf("%s\n", j.str().c_str());
    return 0;
}

}  // namespace rf
