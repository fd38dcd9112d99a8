#include "app/desktop/mixer_audio.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <SDL_mixer.h>

#include "app/desktop/library_pins.h"
#include "platform/base/log.h"

namespace rf {
namespace {
constexpr int kChannels = 32;   // one-shots overlap: hits, points and music at once
}  // namespace

std::vector<unsigned char> convert_clip(const AudioClip& clip, int frequency, unsigned short format, int channels) {
    std::vector<unsigned char> pcm;
    const std::vector<std::int16_t>& samples = clip.pcm();
    if (samples.empty() || clip.sample_rate <= 0) return pcm;
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, clip.sample_rate, SDL_AudioFormat(format), Uint8(channels), frequency) < 0) {
        log_error(std::string("cannot convert sound '") + clip.name + "': " + SDL_GetError());
        return pcm;
    }
    const std::size_t bytes = samples.size() * sizeof(std::int16_t);
    pcm.resize(bytes * std::size_t(std::max(cvt.len_mult, 1)));
    std::memcpy(pcm.data(), samples.data(), bytes);
    cvt.len = int(bytes);
    cvt.buf = pcm.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        log_error(std::string("cannot convert sound '") + clip.name + "': " + SDL_GetError());
        return {};
    }
    pcm.resize(std::size_t(cvt.needed ? cvt.len_cvt : cvt.len));
    return pcm;
}

std::unique_ptr<MixerAudio> MixerAudio::open() {
    const auto libraries_before = loaded_libraries();
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log_error(std::string("no sound: ") + SDL_GetError());
        return nullptr;
    }
    if (Mix_OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
        // The sound system stays up until SDL_Quit: closing it now waits for SDL's device
        // watcher thread to wake from its sleep, a tenth of a second on the way to the first
        // picture of a machine without a sound card.
        log_error(std::string("no sound: ") + Mix_GetError());
        return nullptr;
    }
    pin_libraries_loaded_since(libraries_before);   // the sound back end's plugins, as with GL
    std::unique_ptr<MixerAudio> audio(new MixerAudio());
    int frequency = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    audio->frequency_ = frequency;
    audio->format_ = format;
    audio->channels_ = channels;
    Mix_AllocateChannels(kChannels);
    audio->channel_voice_.assign(kChannels, 0);
    return audio;
}

MixerAudio::~MixerAudio() {
    Mix_HaltChannel(-1);
    for (auto& [key, converted] : chunks_) Mix_FreeChunk(converted->chunk);
    for (auto& converted : retired_) Mix_FreeChunk(converted->chunk);
    chunks_.clear();
    retired_.clear();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

MixerAudio::Converted* MixerAudio::convert(const std::shared_ptr<const AudioClip>& clip) {
    auto it = chunks_.find(clip.get());
    if (it != chunks_.end()) {
        if (!it->second->clip.expired()) return it->second.get();
        // A new clip at a dead one's address: the old conversion may still be sounding.
        retired_.push_back(std::move(it->second));
        chunks_.erase(it);
    }
    auto converted = std::make_unique<Converted>();
    converted->clip = clip;
    converted->pcm = convert_clip(*clip, frequency_, format_, channels_);
    if (converted->pcm.empty()) return nullptr;
    converted->chunk = Mix_QuickLoad_RAW(converted->pcm.data(), Uint32(converted->pcm.size()));
    if (!converted->chunk) return nullptr;
    return chunks_.emplace(clip.get(), std::move(converted)).first->second.get();
}

bool MixerAudio::playing_chunk(const Mix_Chunk* chunk) const {
    for (int ch = 0; ch < int(channel_voice_.size()); ++ch)
        if (Mix_Playing(ch) && Mix_GetChunk(ch) == chunk) return true;
    return false;
}

VoiceId MixerAudio::play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) {
    const VoiceId voice = next_voice_++;
    Converted* converted = clip ? convert(clip) : nullptr;
    if (!converted) return voice;
    // The channel is chosen and given its volume before the sound starts: the device mixes on
    // its own thread, and a sound started first would sound a moment at full volume, or during
    // the pause before it is paused.
    const int free_channel = Mix_GroupAvailable(-1);
    if (free_channel < 0 || free_channel >= int(channel_voice_.size())) return voice;   // every channel busy: this one is dropped
    const int level = int(std::clamp(volume, 0.f, 1.f) * MIX_MAX_VOLUME + 0.5f);
    Mix_Volume(free_channel, paused_ ? 0 : level);
    const int channel = Mix_PlayChannel(free_channel, converted->chunk, loop ? -1 : 0);
    if (channel < 0) return voice;
    if (paused_) Mix_Pause(channel);
    Mix_Volume(channel, level);
    channel_voice_[std::size_t(channel)] = voice;
    return voice;
}

void MixerAudio::stop(VoiceId voice) {
    for (int ch = 0; ch < int(channel_voice_.size()); ++ch)
        if (channel_voice_[std::size_t(ch)] == voice) {
            Mix_HaltChannel(ch);
            channel_voice_[std::size_t(ch)] = 0;
        }
}

void MixerAudio::set_paused(bool paused) {
    paused_ = paused;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}

void MixerAudio::sweep() {
    for (auto it = chunks_.begin(); it != chunks_.end();) {
        if (it->second->clip.expired()) {
            retired_.push_back(std::move(it->second));
            it = chunks_.erase(it);
        } else {
            ++it;
        }
    }
    // A sound whose clip is gone plays to its end before its samples are freed.
    std::erase_if(retired_, [&](const std::unique_ptr<Converted>& c) {
        if (playing_chunk(c->chunk)) return false;
        Mix_FreeChunk(c->chunk);
        return true;
    });
}

}  // namespace rf
