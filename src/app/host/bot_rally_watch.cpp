/*
 * Turns raw ball contacts and changes in the game's flags into strokes, landings, points and
 * running counts. After each physics step and at each frame end, observe compares a fresh snapshot
 * with the previous one; contacts tell who touched the ball and where it fell, and the flags tell
 * whether a touch was a stroke. One open stroke is kept at a time and is judged when the next
 * stroke begins or the ball goes dead. Nothing is recorded until attach has found the scene's
 * objects.
 */
#include "app/host/bot_rally_watch.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/game_names.h"
#include "platform/engine/body.h"
#include "platform/engine/engine.h"
#include "rally/AI_Player.h"
#include "rally/Human_Player.h"
#include "rally/PingPong_Ball.h"
#include "rally/Table_Net.h"
#include "scenes/match_scene_tuning.h"

namespace rf {

void RallyCounts::add(const RallyCounts& o) {
    points += o.points;
    player_points += o.player_points;
    serves += o.serves;
    serves_in += o.serves_in;
    ai_returns += o.ai_returns;
    ai_returns_in += o.ai_returns_in;
    player_returns += o.player_returns;
    player_returns_in += o.player_returns_in;
    net_faults += o.net_faults;
    ai_serves_in += o.ai_serves_in;
    serve_returns_in += o.serve_returns_in;
    ai_balls_middle += o.ai_balls_middle;
    ai_missed_middle += o.ai_missed_middle;
    ai_balls_wing += o.ai_balls_wing;
    ai_missed_wing += o.ai_missed_wing;
    player_returns_net += o.player_returns_net;
    player_returns_long += o.player_returns_long;
    player_returns_wide += o.player_returns_wide;
    player_won_ai_out += o.player_won_ai_out;
    player_won_ai_missed += o.player_won_ai_missed;
    rally_hits += o.rally_hits;
    // The two records merge by maximum while the rest add up: rallies of 9 and 14 hits give 14,
    // not 23.
    max_rally_hits = std::max(max_rally_hits, o.max_rally_hits);
    longest_rally_seconds = std::max(longest_rally_seconds, o.longest_rally_seconds);
}

namespace {

const char* name_of(Side s) { return s == Side::Player ? "player" : "computer"; }
Side other(Side s) { return s == Side::Player ? Side::Computer : Side::Player; }
Landing half_of(Side s) { return s == Side::Player ? Landing::PlayerHalf : Landing::ComputerHalf; }

/// The turn flag and modes, read after every step and frame; a change between two reads with
/// a paddle touch in between is a stroke.
struct Snapshot {
    bool move = false;
    bool user_serve_mode = true;
    bool ai_serve_mode = true;
    bool ball_live = false;
    int player_points = 0;
    int computer_points = 0;
};

struct Stroke {
    Side side = Side::Player;
    StrokeKind kind = StrokeKind::Serve;
    Landing first = Landing::None;
    bool reached_receiver = false;   // a serve: touched the receiver's half
    bool wide = false;               // its first floor or wall contact was beside the table
    // Set from the hit until the stroke is judged; landings are ignored while it is false, so a
    // stroke is counted once.
    bool open = false;
    bool answers_serve = false;      // a return of the other side's serve
};

}  // namespace

// The pointers are borrowed from the scene and observe does not look them up again, so attach has
// to run again once those objects are replaced.
struct RallyWatch::State {
    GameObject* ball = nullptr;
    GameObject* user = nullptr;
    GameObject* ai = nullptr;
    GameObject* net = nullptr;
    PingPong_Ball* ball_script = nullptr;
    Human_Player* user_script = nullptr;
    AI_Player* ai_script = nullptr;
    Snapshot prev;
    Stroke last;
    enum class Awaiting { None, Middle, Wing } awaiting = Awaiting::None;   // a ball for the computer
    int hits = 0;
    double rally_start = 0;   // the end of the previous rally: the stuck-match clock
    double served_at = -1;    // the serve of this rally, when it has been struck

    /// How long the rally has been played: from its serve, as a player counts it (the wait
    /// for the serve is not play); from the end of the last rally while nobody has served.
    double rally_seconds(double now) const { return now - (served_at >= 0 ? served_at : rally_start); }

    /// Counts the open stroke as in or not, by where it landed, and closes it.
    void judge_stroke(RallyCounts& counts) {
        // May be called when there is nothing to judge: before the first serve, or after the
        // stroke was already closed.
        if (!last.open) return;
        if (last.kind == StrokeKind::Serve) {
            // A serve is judged by reaching the receiver's half at some time, not by its first
            // contact, which may be the server's own half. The bool adds 0 or 1.
            counts.serves_in += last.reached_receiver;
            if (last.side == Side::Computer) counts.ai_serves_in += last.reached_receiver;
        }
        else if (last.first == half_of(other(last.side))) {
            (last.side == Side::Player ? counts.player_returns_in : counts.ai_returns_in) += 1;
            if (last.side == Side::Player && last.answers_serve) counts.serve_returns_in += 1;
        } else if (last.side == Side::Player) {
            // Failed returns are sorted for the player alone. One that never landed, or fell on
            // the player's own half, counts as a return but enters none of these three.
            if (last.first == Landing::Net) counts.player_returns_net += 1;
            else if (last.first == Landing::Floor) (last.wide ? counts.player_returns_wide : counts.player_returns_long) += 1;
        }
        last.open = false;
    }
    /// The ball the computer was to play back: played (`returned`) or not.
    void settle_awaiting(RallyCounts& counts, bool returned) {
        // Clearing the wait below makes a second call harmless, so a ball answered by the computer
        // is not counted as missed when the rally ends.
        if (awaiting == Awaiting::None) return;
        const bool wing = awaiting == Awaiting::Wing;
        (wing ? counts.ai_balls_wing : counts.ai_balls_middle) += 1;
        if (!returned) (wing ? counts.ai_missed_wing : counts.ai_missed_middle) += 1;
        awaiting = Awaiting::None;
    }
    void begin_stroke(RallyCounts& counts, Side side, StrokeKind kind, double now) {
        // The rally clock starts here: with the last rally over at 5 s, a serve at 12 s and a
        // point at 20 s, the rally lasted 8 s, not 15.
        if (kind == StrokeKind::Serve) served_at = now;
        if (side == Side::Computer) settle_awaiting(counts, true);
        // Has to be worked out before judge_stroke closes the old stroke and before `last` is
        // overwritten, as it needs the serve still open. A computer serve that touched the
        // player's half and is then hit by the player gives true.
        const bool answers = kind == StrokeKind::Return && last.open && last.kind == StrokeKind::Serve &&
                             last.side == other(side) && last.reached_receiver;
        judge_stroke(counts);
        if (kind == StrokeKind::Serve) counts.serves += 1;
        else (side == Side::Player ? counts.player_returns : counts.ai_returns) += 1;
        last = Stroke{side, kind, Landing::None, false, false, true, answers};
        hits += 1;
    }
    void landed(Landing where) {
        if (!last.open) return;
        // The first contact decides how a return is judged, so one that meets the net and then
        // drops over still counts as a net ball.
        if (last.first == Landing::None) {
            last.first = where;
            if (where == Landing::Floor) {
                const Vec3 p = ball->position();
                last.wide = std::fabs(p.x) > match_tuning::table.half_width;
            }
            // The place of the bounce sorts the ball: with a half-width of 4, a bounce at x = -2.5
            // is a wing ball and one at 1.5 is a middle ball.
            if (where == Landing::ComputerHalf && last.side == Side::Player && last.kind == StrokeKind::Return)
                awaiting = std::fabs(ball->position().x) > match_tuning::table.half_width / 2 ? Awaiting::Wing
                                                                                              : Awaiting::Middle;
        }
        // Outside the first-contact test on purpose: a serve that bounces on its own half first
        // reaches the receiver with a later contact.
        if (where == half_of(other(last.side))) last.reached_receiver = true;
    }

    Snapshot take() const {
        Snapshot s;
        s.move = AI_Player::move;
        s.user_serve_mode = user_script->firstServe;
        s.ai_serve_mode = ai_script->firstServe;
        s.ball_live = ball_script->reset;
        s.player_points = user_script->points;
        s.computer_points = ai_script->points;
        return s;
    }
};

// The old frame-end callback is saved before it is replaced, and runs first, so what it changes is
// seen in the same frame. Both callbacks hold `this`, so the watch must stay at one address while
// they are installed.
RallyWatch::RallyWatch(Engine& engine) : engine_(engine), previous_frame_end_(engine.on_frame_end) {
    engine_.on_physics_step = [this] { after_step(); };
    engine_.on_frame_end = [this] {
        if (previous_frame_end_) previous_frame_end_();
        after_frame();
    };
}

RallyWatch::~RallyWatch() {
    engine_.on_physics_step = nullptr;
    // Puts back the callback saved at construction, so watches stacked on one engine have to be
    // destroyed in reverse order.
    engine_.on_frame_end = previous_frame_end_;
}

bool RallyWatch::attach() {
    auto s = std::make_unique<State>();
    s->ball = engine_.find_with_tag(game_names::ball_tag);
    s->ball_script = s->ball ? s->ball->get<PingPong_Ball>() : nullptr;
    s->user_script = engine_.find_component<Human_Player>();
    s->ai_script = engine_.find_component<AI_Player>();
    auto* net = engine_.find_component<Table_Net>();
    if (!s->ball_script || !s->user_script || !s->ai_script || !net) {
        // Dropping the state makes observe do nothing until a later attach succeeds; the counts
        // gathered so far are kept.
        state_.reset();
        return false;
    }
    s->user = &s->user_script->object();
    s->ai = &s->ai_script->object();
    s->net = &net->object();
    // The starting snapshot takes in the present score, so attaching at 3 to 2 does not report
    // five points.
    s->prev = s->take();
    s->rally_start = engine_.time();
    state_ = std::move(s);
    counts_ = {};
    return true;
}

// Unlike a point's rally time this includes the wait for the serve, so it keeps growing when
// nobody serves. It is 0 while unattached.
double RallyWatch::seconds_since_rally_end() const {
    return state_ ? engine_.time() - state_->rally_start : 0;
}

namespace {

/// What a point is called, from the last stroke and where it first landed.
std::string how_won(const Stroke& last, Side winner, bool by_net) {
    // The tests run from the surest cause down. Once the net and a closed stroke are ruled out, a
    // last stroke by the winner means the loser missed it; otherwise the loser's own stroke
    // failed, and its first landing names the fault.
    const Side loser = other(winner);
    const std::string shot = last.kind == StrokeKind::Serve ? "serve" : "return";
    if (by_net) return std::string("the ") + name_of(loser) + " hit the net";
    if (!last.open) return std::string("the ") + name_of(loser) + " lost the ball";
    if (last.side == winner) return std::string("the ") + name_of(loser) + " missed the " + name_of(winner) + "'s " + shot;
    switch (last.first) {
    case Landing::Floor:
        return std::string("the ") + name_of(loser) + "'s " + shot + (last.wide ? " went wide" : " went long");
    case Landing::PlayerHalf:
    case Landing::ComputerHalf:
        // Touching its own half first does not spoil a serve that went on to the receiver, so such
        // a serve is excluded here.
        if (last.first == half_of(loser) && !(last.kind == StrokeKind::Serve && last.reached_receiver))
            return std::string("the ") + name_of(loser) + "'s " + shot + " stayed on its own half";
        return std::string("the ") + name_of(loser) + "'s " + shot + " was not played back";
    case Landing::Net:
    case Landing::None:
        break;
    }
    return std::string("the ") + name_of(loser) + "'s " + shot + " died";
}

}  // namespace

void RallyWatch::after_step() { observe(true); }

void RallyWatch::after_frame() {
    // Between frames only the net's delayed reset changes the rally.
    observe(false);
}

void RallyWatch::observe(bool step_contacts) {
    if (!state_) return;
    State& s = *state_;
    const Snapshot before = s.prev;

    bool touched_user = false, touched_ai = false, touched_net = false;
    std::vector<Landing> met;
    // Contacts are read after physics steps alone, so the frame-end call cannot count a step's
    // contacts a second time.
    if (step_contacts) {
        for (const auto& c : engine_.physics().began()) {
            GameObject* a = engine_.object_by_id(engine_.physics().user(c.a));
            GameObject* b = engine_.object_by_id(engine_.physics().user(c.b));
            // The ball may be either body of the pair; pairs without it, or whose other object is
            // not found, are skipped.
            GameObject* o = a == s.ball ? b : b == s.ball ? a : nullptr;
            if (!o) continue;
            if (o == s.user) touched_user = true;
            else if (o == s.ai) touched_ai = true;
            else if (o == s.net) touched_net = true, met.push_back(Landing::Net);
            else if (o->name() == game_names::user_table) met.push_back(Landing::PlayerHalf);
            else if (o->name() == game_names::ai_table) met.push_back(Landing::ComputerHalf);
            else if (o->tag() == game_names::wall_tag) met.push_back(Landing::Floor);
        }
    }
    const Snapshot now = s.take();

    // A touch counts when it also hands the turn to the computer, so a second touch in the same
    // turn adds no stroke. The serve mode comes from before the step, since the hit itself may end
    // it.
    if (touched_user && !before.move && now.move)
        s.begin_stroke(counts_, Side::Player, before.user_serve_mode ? StrokeKind::Serve : StrokeKind::Return,
                       engine_.time());
    if (touched_ai) {
        // In rally mode every touch is a return; in serve mode only a touch in its turn serves.
        if (!before.ai_serve_mode) s.begin_stroke(counts_, Side::Computer, StrokeKind::Return, engine_.time());
        else if (before.move && !now.move) s.begin_stroke(counts_, Side::Computer, StrokeKind::Serve, engine_.time());
    }
    // Landings follow the strokes, so a bounce in the same step as a hit belongs to the new
    // stroke.
    for (Landing where : met) s.landed(where);

    auto award = [&](Side winner) {
        PointEvent e;
        e.winner = winner;
        e.player_points = now.player_points;
        e.computer_points = now.computer_points;
        e.net_fault = touched_net;
        e.how = how_won(s.last, winner, touched_net);
        e.rally_hits = s.hits;
        e.rally_seconds = s.rally_seconds(engine_.time());
        counts_.points += 1;
        counts_.player_points += winner == Side::Player;
        if (winner == Side::Player) {
            // The computer's fault when its own stroke was the last one; otherwise it missed ours.
            if (touched_net || (s.last.open && s.last.side == Side::Computer)) counts_.player_won_ai_out += 1;
            else counts_.player_won_ai_missed += 1;
        }
        counts_.net_faults += touched_net;
        counts_.rally_hits += s.hits;
        counts_.max_rally_hits = std::max(counts_.max_rally_hits, s.hits);
        // The listener runs in the middle of the update, before the rally is reset. It must not
        // call attach, which would destroy the state still used below.
        if (on_point) on_point(e);
    };
    const bool scored = now.player_points != before.player_points || now.computer_points != before.computer_points;
    // A ball still awaited when the rally ends was missed. This comes before the awards so that
    // on_point sees the updated counts.
    if (scored || (before.ball_live && !now.ball_live)) s.settle_awaiting(counts_, false);
    if (now.player_points > before.player_points) award(Side::Player);
    if (now.computer_points > before.computer_points) award(Side::Computer);
    // Judged after the awards, because how_won and the fault test need the stroke still open.
    if (before.ball_live && !now.ball_live) s.judge_stroke(counts_);
    // The score and the ball's flag may change in different calls. The second pass then finds no
    // hits and measures from the rally end just stored, so it does not lengthen the record.
    if (scored || (before.ball_live && !now.ball_live)) {
        counts_.longest_rally_seconds = std::max(counts_.longest_rally_seconds, s.rally_seconds(engine_.time()));
        s.rally_start = engine_.time();
        s.served_at = -1;
        s.hits = 0;
    }
    // Stored last, so that the next call compares against this one and a change is handled once.
    s.prev = now;
}

}  // namespace rf
