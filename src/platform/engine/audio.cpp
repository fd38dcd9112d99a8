/*
 * Records plays instead of sounding them, and gives each source one tracked voice that a replay
 * replaces and destruction stops.
 */
#include "platform/engine/audio.h"

#include "platform/engine/engine.h"

namespace rf {

VoiceId RecordingAudio::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    // A long headless run keeps only the recent plays.
    constexpr std::size_t kMaxKept = 4096;
    if (plays_.size() >= kMaxKept) plays_.erase(plays_.begin(), plays_.begin() + kMaxKept / 2);
    plays_.push_back({clip ? clip->name : std::string(), volume, loop, now_});
    return next_++;
}

void AudioSource::awake() {
    if (play_on_awake) play();
}

void AudioSource::on_destroy() { stop(); }

void AudioSource::play() {
    if (!clip) return;
    // voice_ holds one id; overwriting it without stopping would leave a looping clip playing
    // unreachable.
    stop();
    voice_ = engine().audio().play(clip, volume, loop);
}

void AudioSource::stop() {
    if (voice_) engine().audio().stop(voice_);
    voice_ = 0;
}

// The returned id is dropped, so stop() does not reach this sound.
void AudioSource::play_one_shot(const std::shared_ptr<const AudioClip>& c, float volume_scale) {
    if (c) engine().audio().play(c, volume * volume_scale, false);
}

}  // namespace rf
