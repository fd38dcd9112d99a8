#pragma once
// Sound: PCM clips made by the scenes' asset code, sources that play them, and the back end
// that turns plays into sound (the desktop mixer) or into a record (headless and tests).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/component.h"

namespace rf {

struct AudioClip {
    std::string name;
    int sample_rate = 44100;
    mutable std::vector<std::int16_t> samples;   // mono; a clip with `make` fills them on first use
    /// Makes the samples when they are first wanted (synthesised sounds): a headless game plays
    /// no sound and never pays for them, and the desktop makes each as it first plays.
    mutable std::function<std::vector<std::int16_t>()> make;

    /// The samples, made first if they are still to be made. From one thread at a time.
    const std::vector<std::int16_t>& pcm() const {
        if (make) {
            samples = make();
            make = nullptr;
        }
        return samples;
    }
    double seconds() const { return sample_rate > 0 ? double(pcm().size()) / sample_rate : 0; }
};

using VoiceId = std::uint64_t;

class AudioBackend {
public:
    virtual ~AudioBackend() = default;
    /// Starts a clip; the returned voice can be stopped.
    virtual VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
    virtual void stop(VoiceId voice) = 0;
    /// Global pause of every voice (the game's pause screen).
    virtual void set_paused(bool paused) = 0;
    virtual bool paused() const = 0;
    /// The engine's unscaled time, given at the start of every frame; a back end that keeps a
    /// record of what was played stamps it with this.
    virtual void set_clock(double unscaled_seconds) { (void)unscaled_seconds; }
};

/// One played clip as the recording back end keeps it.
struct AudioPlay {
    std::string clip;
    float volume = 1;
    bool loop = false;
    double unscaled_time = 0;
};

/// Records what was played instead of sounding it.
class RecordingAudio : public AudioBackend {
public:
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId) override {}
    void set_paused(bool paused) override { paused_ = paused; }
    bool paused() const override { return paused_; }

    const std::vector<AudioPlay>& plays() const { return plays_; }
    void clear() { plays_.clear(); }
    void set_clock(double unscaled_seconds) override { now_ = unscaled_seconds; }

private:
    std::vector<AudioPlay> plays_;
    double now_ = 0;   // the engine's unscaled time
    VoiceId next_ = 1;
    bool paused_ = false;
};

class AudioSource : public Component {
public:
    std::shared_ptr<const AudioClip> clip;
    float volume = 1;
    bool loop = false;
    bool play_on_awake = false;

    void awake() override;
    void on_destroy() override;
    /// Plays `clip`, restarting it if it was playing.
    void play();
    void stop();
    /// Plays `c` once at `volume_scale` x this source's volume, over whatever is playing.
    void play_one_shot(const std::shared_ptr<const AudioClip>& c, float volume_scale = 1);

private:
    VoiceId voice_ = 0;
};

}  // namespace rf
