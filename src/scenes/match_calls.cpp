/*
 * Watches the ball and both scores each frame and raises two timed lines from what changed since
 * the last frame. The serve line follows the ball's change from live to not live, the call line a
 * change in the points' total. Both share one way of showing, which stores an end time that update
 * later checks to hide them.
 */
#include "scenes/match_calls.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "rally/AI_Player.h"
#include "rally/GameController.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"

namespace {
constexpr int kGamePoint = 10;   // a side at this many points wins with the next, unless it is level
}

// With both sides at 10 or more only the difference counts: 10-10 is deuce, 11-10 an advantage.
// Below that, 10-7 is a game point, while 11-7 gives an empty string.
const char* MatchCalls::CallFor(int p, int c) {
    if (p >= kGamePoint && c >= kGamePoint) {
        if (p == c) return "Deuce";
        return p > c ? "Advantage: you" : "Advantage: computer";
    }
    if (p == kGamePoint && c < kGamePoint) return "Game point";
    if (c == kGamePoint && p < kGamePoint) return "Game point to the computer";
    return "";
}

void MatchCalls::start() {
    for (rf::Text* line : {serve_line, call_line})
        if (line) line->object().set_active(false);
}

void MatchCalls::Show(rf::Text* line, const char* text, double seconds, double& until) {
    if (!line) return;
    line->text = text;
    line->object().set_active(true);
    // The end time belongs to the caller's line, so showing a line again restarts its full
    // duration.
    until = engine().time() + seconds;
}

void MatchCalls::update() {
    if (!ball || !player || !computer) return;
    const double now = engine().time();
    // Scoring may be null; the game then never counts as over here.
    const bool over = scoring && scoring->game_over;
    const bool live = ball->reset;
    if (was_live_ && !live && !over)
        Show(serve_line, ball->ai_serve ? "Computer serves" : "Your serve", serve_seconds, serve_until_);
    was_live_ = live;

    const int total = player->points + computer->points;
    // The total starts at 0, so a fresh 0-0 makes no call.
    if (total != last_total_) {
        last_total_ = total;
        const char* call = CallFor(player->points, computer->points);
        if (*call && !over) Show(call_line, call, call_seconds, call_until_);
    }
    // The serve's line goes once the serve is struck.
    if (serve_line && serve_line->object().active_self() && (now >= serve_until_ || over || live))
        serve_line->object().set_active(false);
    // Unlike the serve's line, this one stays up while the ball is live.
    if (call_line && call_line->object().active_self() && (now >= call_until_ || over)) call_line->object().set_active(false);
}

void MatchCalls::check_wiring(rf::Wiring& wiring) const {
    wiring.require(ball, "MatchCalls.ball");
    wiring.require(player, "MatchCalls.player");
    wiring.require(computer, "MatchCalls.computer");
    wiring.require(serve_line, "MatchCalls.serve_line");
    wiring.require(call_line, "MatchCalls.call_line");
}
