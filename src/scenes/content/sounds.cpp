#include "scenes/content/sounds.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string>
#include <vector>

#include "scenes/content/content_cache.h"
#include "scenes/content/paint.h"

namespace rf::content {
namespace {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

/// A clip under construction: samples as doubles in -1..1, mixed additively. A looping clip
/// wraps what rings past its end into its start, as the loop will play it.
struct Mix {
    std::vector<double> s;
    bool loops = false;
    explicit Mix(double seconds, bool looping = false) : s(std::size_t(seconds * kRate), 0.0), loops(looping) {}

    /// A tone from `start` for `length` s with an attack, an exponential decay and a release
    /// that takes it smoothly to silence over its last `release` s: a tone cut off mid-swing
    /// is heard as a click.
    /// The wave turns by a fixed angle and the decay shrinks by a fixed factor per sample, so
    /// each sample costs a few multiplications instead of two sines and an exponential (the
    /// match's music is 8 s of chords, and it is made while the match loads).
    void tone(double start, double length, double hz, double gain, double decay, double attack = 0.005,
              double overtone = 0.0, double release = 0.01) {
        const std::size_t first = std::size_t(start * kRate);
        const std::size_t count = std::size_t(length * kRate);
        const std::size_t tail = std::clamp<std::size_t>(std::size_t(release * kRate), 1, std::max<std::size_t>(count, 1));
        const double step_cos = std::cos(kTau * hz / kRate), step_sin = std::sin(kTau * hz / kRate);
        const double fade = std::exp(-decay / kRate);
        double c = 1, sn = 0, falloff = 1;   // cos and sin of the phase; exp(-t * decay)
        for (std::size_t i = 0; i < count; ++i) {
            std::size_t at = first + i;
            if (at >= s.size()) {
                if (!loops || at >= 2 * s.size()) break;
                at -= s.size();
            }
            const double t = double(i) / kRate;
            double env = std::min(1.0, t / attack) * falloff;
            if (const std::size_t left = count - i; left <= tail) {
                const double r = double(left - 1) / double(tail);   // 1 -> 0 over the tail, 0 at the last sample
                env *= r * r * (3 - 2 * r);
            }
            const double wave = sn + overtone * 2 * sn * c;   // sin(2x) = 2 sin(x) cos(x)
            s[at] += gain * env * wave;
            const double next_c = c * step_cos - sn * step_sin;
            sn = sn * step_cos + c * step_sin;
            c = next_c;
            falloff *= fade;
        }
    }
    /// A burst of fixed noise, for the attack of a hit.
    void click(double length, double gain, double decay, std::uint32_t seed) {
        const std::size_t count = std::min(s.size(), std::size_t(length * kRate));
        const double fade = std::exp(-decay / kRate);
        double falloff = 1;
        for (std::size_t i = 0; i < count; ++i) {
            s[i] += gain * falloff * (noise(int(i), 0, seed) * 2 - 1);
            falloff *= fade;
        }
    }
    ClipRef done(const char* name) const {
        auto clip = std::make_shared<AudioClip>();
        clip->name = name;
        clip->sample_rate = kRate;
        clip->samples.reserve(s.size());
        for (double v : s) clip->samples.push_back(std::int16_t(std::clamp(v, -1.0, 1.0) * 32000));
        return clip;
    }
};

double note(int semitones_from_a4) { return 440.0 * std::pow(2.0, semitones_from_a4 / 12.0); }

ClipRef make_table_hit() {
    Mix m(0.06);
    m.click(0.01, 0.5, 400, 11);
    m.tone(0, 0.06, 1900, 0.5, 90);
    return m.done("table_hit");
}

ClipRef make_racket_hit() {
    Mix m(0.09);
    m.click(0.012, 0.4, 300, 12);
    m.tone(0, 0.09, 820, 0.6, 55, 0.002, 0.3);
    return m.done("racket_hit");
}

ClipRef make_ground_hit() {
    Mix m(0.12);
    m.click(0.02, 0.3, 200, 13);
    m.tone(0, 0.12, 180, 0.7, 35);
    return m.done("ground_hit");
}

ClipRef make_two_notes(const char* name, int first, int second) {
    Mix m(0.35);
    m.tone(0, 0.17, note(first), 0.45, 10, 0.005, 0.2);
    m.tone(0.15, 0.2, note(second), 0.45, 9, 0.005, 0.2);
    return m.done(name);
}

ClipRef make_level_complete() {
    Mix m(1.2);
    double at = 0;
    for (int n : {3, 7, 10, 15}) {   // C, E, G, C above A4
        m.tone(at, 1.2 - at, note(n), 0.3, 3.5, 0.01, 0.25);
        at += 0.14;
    }
    return m.done("level_complete");
}

ClipRef make_level_failed() {
    Mix m(1.3);
    double at = 0;
    for (int n : {3, 0, -2, -9}) {   // C, A, G, C an octave down
        m.tone(at, 1.3 - at, note(n), 0.35, 3.0, 0.02, 0.15);
        at += 0.28;
    }
    return m.done("level_failed");
}

ClipRef make_countdown() {
    Mix m(1.0, true);
    m.tone(0, 0.12, 1320, 0.45, 25, 0.003);
    return m.done("countdown");
}

ClipRef make_music() {
    // Four bars of two seconds: C, A minor, F, G, a soft pad with a plucked bass. Each chord
    // rings on into the next bar while it fades, and the last one into the first, so neither
    // a bar line nor the loop's seam cuts a note off.
    constexpr double kBar = 2.0, kRingOn = 0.4;
    Mix m(4 * kBar, true);
    const int chords[4][3] = {{3, 7, 10}, {0, 3, 7}, {-4, 0, 3}, {-2, 2, 5}};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        for (int n : chords[bar]) m.tone(start, kBar + kRingOn, note(n - 12), 0.08, 0.6, 0.25, 0.0, kRingOn);
        for (int beat = 0; beat < 4; ++beat)
            m.tone(start + beat * kBar / 4, kBar / 4, note(chords[bar][0] - 24), 0.16, 6, 0.005, 0.0, 0.03);
    }
    return m.done("background_music");
}

ClipRef make_menu_music() {
    // Four bars of three seconds: F, D minor, B flat, C, pad only with one low note a bar, so
    // it sits under the menu's reading; rung on across the bar lines and the seam as above.
    constexpr double kBar = 3.0, kRingOn = 0.6;
    Mix m(4 * kBar, true);
    const int chords[4][3] = {{-4, 0, 3}, {-7, -4, 0}, {-11, -7, -4}, {-9, -5, -2}};
    for (int bar = 0; bar < 4; ++bar) {
        const double start = bar * kBar;
        for (int n : chords[bar]) m.tone(start, kBar + kRingOn, note(n - 12), 0.07, 0.4, 0.6, 0.0, kRingOn);
        m.tone(start, kBar, note(chords[bar][0] - 24), 0.12, 1.5, 0.02, 0.0, 0.3);
    }
    return m.done("menu_music");
}

/// The clip `make` gives, named now, its samples synthesised when they are first wanted.
ClipRef lazily(const char* name, ClipRef (*make)()) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sample_rate = kRate;
    // The match's music takes a while to make: a run keeps what it made for the next.
    clip->make = [make, name] { return cached_samples(std::string("sound_") + name, [make] { return make()->samples; }); };
    return clip;
}

}  // namespace

ClipRef table_hit_sound() { static const ClipRef c = lazily("table_hit", make_table_hit); return c; }
ClipRef racket_hit_sound() { static const ClipRef c = lazily("racket_hit", make_racket_hit); return c; }
ClipRef ground_hit_sound() { static const ClipRef c = lazily("ground_hit", make_ground_hit); return c; }
ClipRef player_point_sound() {
    static const ClipRef c = lazily("player_point", [] { return make_two_notes("player_point", 3, 10); });
    return c;
}
ClipRef computer_point_sound() {
    static const ClipRef c = lazily("computer_point", [] { return make_two_notes("computer_point", 7, -2); });
    return c;
}
ClipRef level_complete_sound() { static const ClipRef c = lazily("level_complete", make_level_complete); return c; }
ClipRef level_failed_sound() { static const ClipRef c = lazily("level_failed", make_level_failed); return c; }
ClipRef countdown_sound() { static const ClipRef c = lazily("countdown", make_countdown); return c; }
ClipRef background_music() { static const ClipRef c = lazily("background_music", make_music); return c; }
ClipRef menu_music() { static const ClipRef c = lazily("menu_music", make_menu_music); return c; }

}  // namespace rf::content
