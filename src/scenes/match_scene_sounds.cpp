/*
 * Synthesises four short sounds from decaying sine waves: each public function builds its clip
 * through tone() on the first call, keeps it in a static local and hands out that same read-only
 * clip from then on.
 */
#include "scenes/match_scene_sounds.h"

#include <cmath>
#include <string>

namespace rf::match_sounds {
namespace {

constexpr int kRate = 22050;   // samples per second

/// A tone of `hz` that dies away over `seconds`, with a second tone `glide_hz` mixed in.
std::shared_ptr<const AudioClip> tone(std::string name, float hz, float glide_hz, float seconds, float loudness) {
    auto clip = std::make_shared<AudioClip>();
    clip->name = std::move(name);
    clip->sample_rate = kRate;
    const int count = int(seconds * kRate);
    clip->samples.resize(std::size_t(count));
    for (int i = 0; i < count; ++i) {
        const float t = float(i) / kRate;
        // The fade falls to exp(-6), about 0.0025, at the clip's end, so the sound stops without a
        // click.
        const float fade = std::exp(-6.f * t / seconds);
        // The weights add up to 1, so the wave stays within -1 to 1 and the 16-bit sample below
        // cannot overflow while loudness is at most 1.
        const float wave = 0.7f * std::sin(6.2831853f * hz * t) + 0.3f * std::sin(6.2831853f * glide_hz * t);
        clip->samples[std::size_t(i)] = std::int16_t(32767.f * loudness * fade * wave);
    }
    return clip;
}

}  // namespace

std::shared_ptr<const AudioClip> table_bounce() {
    static const auto clip = tone("table_bounce", 1400, 2900, 0.06f, 0.6f);
    return clip;
}
std::shared_ptr<const AudioClip> racket_hit() {
    static const auto clip = tone("racket_hit", 900, 1800, 0.08f, 0.7f);
    return clip;
}
std::shared_ptr<const AudioClip> player_point() {
    static const auto clip = tone("player_point", 660, 990, 0.35f, 0.5f);
    return clip;
}
std::shared_ptr<const AudioClip> computer_point() {
    static const auto clip = tone("computer_point", 330, 247, 0.35f, 0.5f);
    return clip;
}

}  // namespace rf::match_sounds
