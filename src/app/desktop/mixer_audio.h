#pragma once
// Sound through SDL_mixer: each clip is converted once to the device's format and kept while
// the clip lives; every play takes a free mixer channel. The global pause pauses every
// channel, and a sound started while paused waits paused too.
#include <map>
#include <memory>
#include <vector>

#include "platform/engine/audio.h"

struct Mix_Chunk;

namespace rf {

/// The clip's mono 16-bit samples as PCM for a device of this rate, SDL sample format and
/// channel count; empty when SDL cannot convert them.
std::vector<unsigned char> convert_clip(const AudioClip& clip, int frequency, unsigned short format, int channels);

class MixerAudio : public AudioBackend {
public:
    /// Opens the audio device; null (with an error line) when there is none, in which case
    /// SDL's audio system is left started for SDL_Quit to end.
    static std::unique_ptr<MixerAudio> open();
    ~MixerAudio() override;

    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
    void stop(VoiceId voice) override;
    void set_paused(bool paused) override;
    bool paused() const override { return paused_; }

    /// Converted clips held, for live clips and for dead ones still sounding.
    std::size_t cached_clips() const { return chunks_.size() + retired_.size(); }
    /// Frees the conversions of clips that no longer exist and no channel plays.
    void sweep();

private:
    MixerAudio() = default;
    struct Converted {
        std::weak_ptr<const AudioClip> clip;
        std::vector<unsigned char> pcm;   // in the device's format
        Mix_Chunk* chunk = nullptr;
    };
    Converted* convert(const std::shared_ptr<const AudioClip>& clip);
    bool playing_chunk(const Mix_Chunk* chunk) const;

    std::map<const AudioClip*, std::unique_ptr<Converted>> chunks_;
    std::vector<std::unique_ptr<Converted>> retired_;   // clips gone, samples maybe still sounding
    std::vector<VoiceId> channel_voice_;   // which voice each channel plays
    VoiceId next_voice_ = 1;
    bool paused_ = false;
    int frequency_ = 0, channels_ = 0;
    unsigned short format_ = 0;
};

}  // namespace rf
