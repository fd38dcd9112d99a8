/*
 * Supplies the fixed rules and wording of the tour: the levels, their button captions, the
 * tutorial steps and the first match's instructions. The tables and texts are built on the first
 * call and live until the process ends, so callers may hold the returned references. Captions are
 * worked out from the level rows at each call.
 */
#include "scenes/content/level_table.h"

namespace rf::content {
namespace {

// Sets these four fields; anything else in Level_Data stays as its default construction leaves it.
Level_Data row(int objectives, bool timed, float seconds, std::string instruction) {
    Level_Data d;
    d.Objective = objectives;
    d.isTimeBased = timed;
    d.LevelTime = seconds;
    d.Instruction = std::move(instruction);
    return d;
}

// Position is the level number less one, so the tutorial row must stay first to match
// kTutorialLevel. The times in the texts are typed by hand and must follow the seconds beside
// them: 330 is 5:30.
std::vector<Level_Data> make_levels() {
    return {
        row(2, false, 0,
            "Welcome to the table! Follow the three tutorial steps, then win one game to 11 points. "
            "The level is won when both are done."),
        row(1, false, 0, "Win one game to 11 points. At 10-10 you need two points in a row."),
        row(1, true, 420, "Beat the clock: win the game before 7:00 runs out."),
        row(1, false, 0, "Serve changes every two points. Keep the ball low over the net and win the game."),
        row(1, true, 360, "Beat the clock: win the game before 6:00 runs out."),
        row(1, false, 0, "A ball that touches the net loses the point for the one who hit it. Win the game."),
        row(1, true, 330, "Beat the clock: win the game before 5:30 runs out."),
        row(1, false, 0, "Swing across the ball to send it wide of your opponent. Win the game."),
        row(1, true, 300, "Beat the clock: win the game before 5:00 runs out."),
        row(1, true, 270, "The final: win the game before 4:30 runs out to finish the tour."),
    };
}

}  // namespace

const std::vector<Level_Data>& level_table() {
    static const auto levels = make_levels();
    return levels;
}

std::string level_objective_caption(int level) {
    const auto& levels = level_table();
    // Checked before the subtraction below, where level 0 would wrap round to a huge index.
    if (level < 1 || level > int(levels.size())) return {};
    const Level_Data& row = levels[std::size_t(level - 1)];
    // Tested before the clock, since the tutorial row is untimed too and would otherwise read "No
    // time limit".
    if (level == kTutorialLevel) return "Tutorial + game";
    if (!row.isTimeBased) return "No time limit";
    // Rounds to the nearest second. 330 splits into 5 and 30 for "Timed 5:30"; 420 leaves 0, which
    // takes the extra zero for "Timed 7:00".
    const int seconds = int(row.LevelTime + 0.5f);
    const int rest = seconds % 60;
    return "Timed " + std::to_string(seconds / 60) + (rest < 10 ? ":0" : ":") + std::to_string(rest);
}

// Both lists hold the same steps in the same order, and only the first is worded differently. Keep
// their lengths equal so that a step's index means the same in either.
const std::vector<std::string>& tutorial_steps(bool mouse_words) {
    static const std::vector<std::string> phone = {
        "Drag your finger across the screen: your racket follows it.",
        "When the ball waits on your side, touch it with the racket to serve.",
        "Meet the ball as it comes back and swing through it to return it. Win 11 points to take the game!",
    };
    static const std::vector<std::string> mouse = {
        "Hold the mouse button and drag: your racket follows the pointer.",
        "When the ball waits on your side, touch it with the racket to serve.",
        "Meet the ball as it comes back and swing through it to return it. Win 11 points to take the game!",
    };
    return mouse_words ? mouse : phone;
}

// The two texts give the same rules and differ only in how to drag and how to pause, so a changed
// rule must be edited in both.
const std::string& first_match_instructions(bool mouse_words) {
    static const std::string phone =
        "Drag to move your racket and touch the ball to hit it. The first to 11 points wins the game, "
        "with a two-point lead. Tap the pause button, or press back, to pause.";
    static const std::string mouse =
        "Drag with the mouse to move your racket and touch the ball to hit it. The first to 11 points "
        "wins the game, with a two-point lead. Click the pause button, or press Esc, to pause.";
    return mouse_words ? mouse : phone;
}

}  // namespace rf::content
