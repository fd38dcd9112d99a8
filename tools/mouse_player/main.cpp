// Plays the desktop game with the X pointer the way a person at the screen would: it looks
// only at the window's pixels and answers only with the mouse, a reaction time late and at a
// hand's speed. It starts the game itself (the command after "--"), one fresh profile per game,
// plays games until its time is up and prints what it counted.
//
//   rallyfield-mouse-player [OPTIONS] -- GAME [GAME ARGS...]
//   rallyfield-mouse-player --look PICTURE.png     what it finds in one picture
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "hand.h"
#include "png_file.h"
#include "referee.h"
#include "x_screen.h"

namespace mp = mouse_player;
namespace fs = std::filesystem;

namespace {

struct Options {
    double seconds = 300;
    std::string shots;                 // folder for pictures and traces; none without
    std::string data_root = "/tmp/rallyfield-mouse-player";
    mp::HandLimits limits;
    std::string look;
    double film_from = -1, film_to = -1;   // every third picture of this stretch of each game is kept
    std::vector<std::string> game;
};

void usage(std::FILE* to) {
    std::fprintf(to,
                 "usage: rallyfield-mouse-player [OPTION]... -- GAME [ARG]...\n"
                 "       rallyfield-mouse-player --look PICTURE.png\n"
                 "Plays the game's window with the X pointer, seeing only its pixels. Exits with 3\n"
                 "when no serve of the computer went back over the net.\n\n"
                 "  --seconds N       play games for this long (default 300)\n"
                 "  --shots DIR       keep pictures of what it saw and a trace of each game there\n"
                 "  --data-root DIR   each game's fresh profile folder goes under DIR (default %s)\n"
                 "  --reaction S      seconds from a picture to the hand's answer (default 0.25)\n"
                 "  --max-speed PX    pixels per second the pointer moves at most (default 2400)\n"
                 "  --aim-error PX    spread of the hand's aim (default 6)\n"
                 "  --seed N          seed of the aim's errors (default 1)\n"
                 "  --film FROM,TO    with --shots: keep every third picture from FROM to TO seconds of each game\n"
                 "  --look FILE       print what it finds in a PNG picture and exit\n",
                 Options{}.data_root.c_str());
}

Options parse(int argc, char** argv) {
    Options o;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // Takes the word after the option and moves i past it, so the loop does not read a value
        // as an option. A missing value throws, and so do std::stod, std::stof and std::stoul on
        // text that is no number; main answers these with the usage text and exit code 2.
        auto value = [&]() -> std::string {
            if (i + 1 >= argc) throw std::runtime_error(a + " wants a value");
            return argv[++i];
        };
        if (a == "--") {
            // Runs i to the end of argv, so what follows -- belongs to the game, even a word such
            // as --seconds.
            for (++i; i < argc; ++i) o.game.push_back(argv[i]);
        } else if (a == "--seconds") {
            o.seconds = std::stod(value());
        } else if (a == "--shots") {
            o.shots = value();
        } else if (a == "--data-root") {
            o.data_root = value();
        } else if (a == "--reaction") {
            o.limits.reaction = std::stod(value());
        } else if (a == "--max-speed") {
            o.limits.max_speed = std::stof(value());
        } else if (a == "--aim-error") {
            o.limits.aim_error = std::stof(value());
        } else if (a == "--seed") {
            o.limits.seed = unsigned(std::stoul(value()));
        } else if (a == "--film") {
            const std::string v = value();
            if (std::sscanf(v.c_str(), "%lf,%lf", &o.film_from, &o.film_to) != 2 || o.film_to < o.film_from)
                throw std::runtime_error("--film wants FROM,TO in seconds");
        } else if (a == "--look") {
            o.look = value();
        } else if (a == "--help") {
            usage(stdout);
            std::exit(0);
        } else {
            throw std::runtime_error("unknown option " + a);
        }
    }
    if (o.look.empty() && o.game.empty()) throw std::runtime_error("no game command after --");
    if (o.seconds <= 0) throw std::runtime_error("--seconds wants a positive number");
    return o;
}

// Gathers what the pixels show. The pointer and the button are not looked for in the picture;
// play_one fills them in from its own last move and from the screen.
mp::Sight look_at(const mp::Frame& frame, double t) {
    mp::Sight s;
    s.t = t;
    s.width = frame.width;
    s.height = frame.height;
    s.ball = mp::find_ball(frame);
    s.racket = mp::find_racket(frame);
    s.buttons = mp::find_buttons(frame);
    return s;
}

// Draws the one-pixel outline of a box, end rows and columns included. Each pixel is checked
// against the picture, so a box may stick out over the edge, as the margins in save_marked let it.
void mark(mp::Frame& f, int x0, int y0, int x1, int y1, std::uint32_t colour) {
    for (int x = x0; x <= x1; ++x)
        for (int y : {y0, y1})
            if (x >= 0 && x < f.width && y >= 0 && y < f.height) f.pixels[std::size_t(y) * std::size_t(f.width) + std::size_t(x)] = colour;
    for (int y = y0; y <= y1; ++y)
        for (int x : {x0, x1})
            if (x >= 0 && x < f.width && y >= 0 && y < f.height) f.pixels[std::size_t(y) * std::size_t(f.width) + std::size_t(x)] = colour;
}

/// The picture with what was found in it outlined: the ball green, the racket yellow, the
/// pointer a small magenta square.
void save_marked(const mp::Frame& frame, const mp::Sight& s, const std::string& path) {
    // Drawn on a copy: play_one goes on using the frame it passed in, and may save it again under
    // another name.
    mp::Frame f = frame;
    if (s.ball) mark(f, s.ball->left - 3, s.ball->top - 3, s.ball->right + 3, s.ball->bottom + 3, 0x00ff00);
    if (s.racket) mark(f, s.racket->left, s.racket->top, s.racket->right, s.racket->bottom, 0xffff00);
    const int px = int(std::lround(s.pointer_x)), py = int(std::lround(s.pointer_y));
    mark(f, px - 4, py - 4, px + 4, py + 4, 0xff00ff);
    if (!mp::write_png(f, path)) std::fprintf(stderr, "mouse player: cannot write %s\n", path.c_str());
}

int look(const std::string& path) {
    mp::Frame frame;
    if (!mp::read_png(path, frame)) {
        std::fprintf(stderr, "mouse player: cannot read %s\n", path.c_str());
        return 2;
    }
    const mp::Sight s = look_at(frame, 0);
    if (s.ball) std::printf("ball at %.1f %.1f radius %.1f (%d pixels)\n", s.ball->x, s.ball->y, mp::ball_radius(*s.ball), s.ball->count);
    else std::printf("no ball\n");
    if (s.racket) std::printf("racket at %.1f %.1f, %d x %d\n", s.racket->x, s.racket->y, s.racket->box_width(), s.racket->box_height());
    else std::printf("no racket\n");
    for (const auto& b : s.buttons.main) std::printf("button at %.0f %.0f, %d x %d\n", b.x, b.y, b.box_width(), b.box_height());
    for (const auto& b : s.buttons.quiet) std::printf("quiet button at %.0f %.0f, %d x %d\n", b.x, b.y, b.box_width(), b.box_height());
    std::printf("result panel: %s\n", s.buttons.is_result_panel() ? "yes" : "no");
    return 0;
}

// The argument array is built before fork and points into command, whose strings must live until
// execvp has taken them. execvp wants char* but does not write through it, hence the const_cast.
pid_t launch(const std::vector<std::string>& command) {
    std::vector<char*> args;
    for (const std::string& a : command) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    const pid_t pid = fork();
    if (pid == 0) {
        execvp(args[0], args.data());
        std::perror("mouse player: cannot start the game");
        // _exit leaves without flushing the output buffers copied from the parent, which could
        // otherwise print its pending text twice.
        _exit(127);
    }
    return pid;
}

void stop(pid_t pid) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) return;
    kill(pid, SIGTERM);
    // Fifty tries 100 ms apart give the game about five seconds to end on SIGTERM. SIGKILL cannot
    // be caught, so the wait after it may block until the process is reaped.
    for (int i = 0; i < 50; ++i) {
        if (waitpid(pid, nullptr, WNOHANG) == pid) return;
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
}

using Clock = std::chrono::steady_clock;
double seconds_since(Clock::time_point t0) { return std::chrono::duration<double>(Clock::now() - t0).count(); }

struct GameResult {
    mp::Tally tally;
    // From just before the launch until after the game is stopped, so starting up and shutting
    // down count too; it stays 0 when the window never showed.
    double seconds = 0;
    int sights = 0;
};

/// Plays one game until its result panel is up, the game ends or `left` seconds have passed.
GameResult play_one(const Options& o, int number, double left) {
    const std::string data = (fs::path(o.data_root) / ("game-" + std::to_string(number))).string();
    fs::remove_all(data);
    fs::create_directories(data);
    std::vector<std::string> command = o.game;
    command.push_back("--data");
    command.push_back(data);
    const std::string tag = "game " + std::to_string(number);
    auto shot = [&](const std::string& what) {
        return o.shots.empty() ? std::string() : (fs::path(o.shots) / ("game" + std::to_string(number) + "-" + what + ".png")).string();
    };
    std::ofstream trace;
    if (!o.shots.empty()) {
        trace.open(fs::path(o.shots) / ("game" + std::to_string(number) + "-trace.tsv"));
        trace << "t\tball_x\tball_y\tball_r\tracket_x\tracket_y\tpointer_x\tpointer_y\tpressed\tdoing\tscore_change_player\tscore_change_computer\n";
    }

    // Made before the launch, so if it throws, no game has been started that would need stopping.
    mp::XScreen screen;
    const auto t0 = Clock::now();
    const pid_t pid = launch(command);
    GameResult result;
    // Looks ten times a second for up to 30 seconds. Giving up returns a result without counts,
    // which main still counts as a game played.
    while (!screen.find_window("Rallyfield")) {
        if (seconds_since(t0) > 30 || waitpid(pid, nullptr, WNOHANG) == pid) {
            std::printf("%s: the game's window never showed\n", tag.c_str());
            stop(pid);
            return result;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
    }
    mp::HandLimits limits = o.limits;
    // Each game gets its own errors of aim, and draws from the same sequence on a repeated run:
    // with --seed 1, game 1 uses 2 and game 2 uses 3.
    limits.seed += unsigned(number);
    mp::Hand hand(limits);
    mp::Referee referee;
    // Where the pointer was last told to go, kept as floats: moves below half a pixel add up here
    // across pictures rather than being lost in rounding.
    float px = 0, py = 0;
    bool placed = false;
    std::map<std::string, int> shots_of;
    mp::Frame frame;
    double over_at = -1;
    const double film_from = o.film_from, film_to = o.film_to;
    for (;;) {
        const double t = seconds_since(t0);
        if (waitpid(pid, nullptr, WNOHANG) == pid) {
            std::printf("%s: the game ended by itself\n", tag.c_str());
            break;
        }
        // Without a picture there is nothing to judge, but the time limit still has to be checked
        // here, or a window that gives none would hold the loop for as long as the game runs.
        if (!screen.grab(frame)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            if (t > left) break;
            continue;
        }
        if (!placed) {
            px = float(frame.width) / 2;
            py = float(frame.height) / 2;
            screen.move_pointer(int(px), int(py));
            placed = true;
        }
        mp::Sight sight = look_at(frame, t);
        sight.pointer_x = px;
        sight.pointer_y = py;
        sight.pressed = screen.pressed();
        result.sights += 1;

        for (const std::string& line : referee.watch(sight, frame)) {
            std::printf("%s %6.2f s: %s\n", tag.c_str(), t, line.c_str());
            // A few pictures of each kind of moment, outlined with what the player made of them.
            std::string kind = line.substr(0, line.find_first_of(":("));
            // Turns the line's opening words into part of a file name: a line such as "net hit
            // (5)" would be cut to "net hit ", become net-hit- and then lose its last dash.
            for (char& c : kind) c = c == ' ' ? '-' : c;
            while (!kind.empty() && kind.back() == '-') kind.pop_back();
            // The test raises the count before the name is made, so each kind gets at most three
            // pictures, numbered 1 to 3.
            if (!o.shots.empty() && shots_of[kind]++ < 3)
                save_marked(frame, sight, shot(kind + "-" + std::to_string(shots_of[kind])));
        }
        std::fflush(stdout);

        // film_from stays -1 without --film, which turns this off. The name carries milliseconds,
        // so 12.5 s gives film-12500.
        if (!o.shots.empty() && film_from >= 0 && t >= film_from && t <= film_to && result.sights % 3 == 0)
            save_marked(frame, sight, shot("film-" + std::to_string(int(t * 1000))));
        // Called once for each picture, after the referee: the hand keeps this sight in its
        // history and answers from an older one, at least a reaction time back.
        const mp::HandMove move = hand.step(sight);
        if (trace.is_open()) {
            // Pointer and button are written as they were for this picture, before the move; the
            // doing is already the one just decided. An unseen ball or racket leaves empty cells,
            // so the columns stay in line.
            trace << t << '\t';
            if (sight.ball) trace << sight.ball->x << '\t' << sight.ball->y << '\t' << mp::ball_radius(*sight.ball) << '\t';
            else trace << "\t\t\t";
            if (sight.racket) trace << sight.racket->x << '\t' << sight.racket->y << '\t';
            else trace << "\t\t";
            trace << px << '\t' << py << '\t' << sight.pressed << '\t' << mp::Hand::name(hand.doing()) << '\t'
                  << referee.score_change(0) << '\t' << referee.score_change(1) << '\n';
        }
        // Letting go comes before the move, so the racket is not dragged along; pressing comes
        // after it, so the button goes down at the new place. A release that comes with a press is
        // left to the click below.
        if (move.release && !move.press && screen.pressed()) screen.release();
        if (std::lround(move.x) != std::lround(px) || std::lround(move.y) != std::lround(py))
            screen.move_pointer(int(std::lround(move.x)), int(std::lround(move.y)));
        px = move.x;
        py = move.y;
        if (move.press) {
            screen.press();
            // Press and release together are a click, held for 40 ms so the game has time to see
            // the button down. A press alone takes the racket and holds on until a later release.
            if (move.release) {
                std::this_thread::sleep_for(std::chrono::milliseconds(40));
                screen.release();
            }
        }

        // The first picture with the game over sets the time, and the loop goes on for a second
        // more: over at 95.0 s, it stops at the first picture after 96.0 s.
        if (referee.tally().game_over && over_at < 0) over_at = t;
        if (over_at >= 0 && t - over_at > 1) {
            if (!o.shots.empty()) {
                save_marked(frame, sight, shot("end"));
                std::printf("%s: its result panel, with the final score, is in %s\n", tag.c_str(), shot("end").c_str());
            }
            break;
        }
        if (t > left) {
            if (!o.shots.empty()) save_marked(frame, sight, shot("time-up"));
            break;
        }
    }
    // The button is let go before the game is stopped, so it is not left held down on the screen
    // afterwards.
    if (screen.pressed()) screen.release();
    stop(pid);
    result.tally = referee.tally();
    result.seconds = seconds_since(t0);
    return result;
}

void print_tally(const char* what, const mp::Tally& t, double seconds, int sights) {
    std::printf("%s: %.0f s, %d pictures (%.0f a second); computer's serves seen %d, met %d, returned over the net %d; "
                "player's serves %d; player's hits %d, over the net %d; computer's returns %d; points won %d, lost %d%s\n",
                what, seconds, sights, seconds > 0 ? sights / seconds : 0, t.computer_serves, t.serves_met,
                t.serve_returns_over, t.player_serves, t.player_hits, t.hits_over, t.computer_returns, t.player_points,
                t.computer_points, t.game_over ? "; game over" : "");
}

}  // namespace

// Exit codes: 0 for a good run, a picture looked at or --help; 1 for an exception while playing; 2
// for bad options or an unreadable picture; 3 when total.serve_returns_over stays 0.
int main(int argc, char** argv) {
    Options o;
    try {
        o = parse(argc, argv);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mouse player: %s\n", e.what());
        usage(stderr);
        return 2;
    }
    if (!o.look.empty()) return look(o.look);
    if (!o.shots.empty()) fs::create_directories(o.shots);
    try {
        const auto t0 = Clock::now();
        mp::Tally total;
        // With --seconds 300 a new game starts only before 270 s. The games == 0 test lets the
        // first one start even with --seconds 20, where the difference is already negative.
        int sights = 0, games = 0, finished = 0;
        // A new game only while there is time for a good part of one.
        while (seconds_since(t0) < o.seconds - 30 || games == 0) {
            games += 1;
            const GameResult r = play_one(o, games, o.seconds - seconds_since(t0));
            print_tally(("game " + std::to_string(games)).c_str(), r.tally, r.seconds, r.sights);
            finished += r.tally.game_over;
            sights += r.sights;
            // The counts are added up one by one, so a new counter in Tally needs its own line
            // here. game_over is left out, since finished counts the ended games.
            const mp::Tally& t = r.tally;
            total.computer_serves += t.computer_serves;
            total.serves_met += t.serves_met;
            total.serve_returns_over += t.serve_returns_over;
            total.player_serves += t.player_serves;
            total.player_hits += t.player_hits;
            total.hits_over += t.hits_over;
            total.computer_returns += t.computer_returns;
            total.player_points += t.player_points;
            total.computer_points += t.computer_points;
        }
        std::printf("games played %d, finished %d\n", games, finished);
        print_tally("all games", total, seconds_since(t0), sights);
        // As a check: the computer's serve must have been seen and sent back over the net.
        if (total.serve_returns_over == 0) {
            std::printf("no serve of the computer went back over the net\n");
            return 3;
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "mouse player: %s\n", e.what());
        return 1;
    }
    return 0;
}
