/*
 * Turns the sights of a short window into one estimate of motion. ball_motion collects the sights
 * that show a ball, then fits five quantities over time with separate straight lines, all read at
 * the newest sight's time, so the positions in the result describe the same moment.
 */
#include "ball_track.h"

#include <algorithm>
#include <cmath>

namespace mouse_player {
namespace {

struct Line {
    double at_end = 0, rate = 0;
};

// Least squares through (t[i], v[i]), read at t_end.
Line fit(const std::vector<double>& t, const std::vector<double>& v, double t_end) {
    const double n = double(t.size());
    double st = 0, sv = 0, stt = 0, stv = 0;
    for (std::size_t i = 0; i < t.size(); ++i) {
        st += t[i];
        sv += v[i];
        stt += t[i] * t[i];
        stv += t[i] * v[i];
    }
    const double d = n * stt - st * st;
    Line l;
    // Equal times make d zero, as a single sight does; the rate is then 0 and at_end the plain
    // mean.
    l.rate = std::abs(d) > 1e-12 ? (n * stv - st * sv) / d : 0;
    l.at_end = sv / n + l.rate * (t_end - st / n);
    return l;
}

}  // namespace

std::optional<BallMotion> ball_motion(const std::deque<Sight>& history, double until, double span, int min_sights) {
    std::vector<double> t, x, y, r, lateral, inverse_r;
    const Sight* last = nullptr;
    for (const Sight& s : history) {
        if (s.t > until || s.t <= until - span) continue;
        // Set before the ball is checked, so a newest sight without a ball yields nothing, however
        // many earlier ones had it.
        last = &s;
        if (!s.ball) continue;
        const double radius = std::max(1.f, ball_radius(*s.ball));
        t.push_back(s.t);
        x.push_back(s.ball->x);
        y.push_back(s.ball->y);
        r.push_back(radius);
        // Offset from the picture's centre in ball radii: x 740 in a 1280 wide picture with radius
        // 10 gives 10.
        lateral.push_back((s.ball->x - 0.5 * s.width) / radius);
        inverse_r.push_back(1 / radius);
    }
    if (!last || !last->ball || int(t.size()) < min_sights) return std::nullopt;
    const double end = last->t;
    BallMotion m;
    m.t = end;
    const Line fx = fit(t, x, end), fy = fit(t, y, end), fr = fit(t, r, end);
    const Line fl = fit(t, lateral, end), fi = fit(t, inverse_r, end);
    m.x = float(fx.at_end);
    m.y = float(fy.at_end);
    m.r = float(fr.at_end);
    m.vx = float(fx.rate);
    m.vy = float(fy.rate);
    m.lateral = float(fl.at_end);
    m.lateral_rate = float(fl.rate);
    m.inverse_r = float(fi.at_end);
    m.inverse_r_rate = float(fi.rate);
    const auto [x_low, x_high] = std::minmax_element(x.begin(), x.end());
    const auto [y_low, y_high] = std::minmax_element(y.begin(), y.end());
    m.still = *x_high - *x_low <= 2 && *y_high - *y_low <= 2;
    return m;
}

}  // namespace mouse_player
