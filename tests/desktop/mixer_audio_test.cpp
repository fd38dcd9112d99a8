// Sound through the mixer, on SDL's silent audio driver: clips converted to the device's
// format, plays and stops by voice, the global pause holding new sounds too, and the samples
// of clips that are gone let go once they have finished sounding.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>

#include "app/desktop/mixer_audio.h"
#include "desktop_test_support.h"

namespace rf {
namespace {

std::shared_ptr<AudioClip> tone(int sample_rate, double seconds, const char* name = "tone") {
    auto clip = std::make_shared<AudioClip>();
    clip->name = name;
    clip->sample_rate = sample_rate;
    clip->samples.resize(std::size_t(sample_rate * seconds));
    for (std::size_t i = 0; i < clip->samples.size(); ++i)
        clip->samples[i] = std::int16_t(8000 * std::sin(double(i) * 0.05));
    return clip;
}

TEST(ClipConversion, ResamplesMonoClipsToTheDevicesRateAndChannels) {
    struct Case {
        int clip_rate, device_rate, channels;
    };
    for (const Case& c : {Case{44100, 44100, 2}, Case{22050, 44100, 2}, Case{48000, 44100, 1}}) {
        const auto clip = tone(c.clip_rate, 1.0);
        const auto pcm = convert_clip(*clip, c.device_rate, AUDIO_S16SYS, c.channels);
        const double expected = double(c.device_rate) * c.channels * 2;   // one second of 16-bit frames
        EXPECT_NEAR(double(pcm.size()), expected, expected * 0.01) << c.clip_rate << " -> " << c.device_rate;
        EXPECT_EQ(pcm.size() % std::size_t(2 * c.channels), 0u);
    }
}

TEST(ClipConversion, AnEmptyOrBrokenClipGivesNothing) {
    AudioClip empty;
    EXPECT_TRUE(convert_clip(empty, 44100, AUDIO_S16SYS, 2).empty());
    AudioClip no_rate = *tone(44100, 0.1);
    no_rate.sample_rate = 0;
    EXPECT_TRUE(convert_clip(no_rate, 44100, AUDIO_S16SYS, 2).empty());
}

class MixerAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::use_offscreen_video();
        audio = MixerAudio::open();
        ASSERT_TRUE(audio) << "the dummy audio driver should always open";
    }
    void TearDown() override { audio.reset(); }
    /// How many mixer channels are sounding.
    int playing_channels() const {
        int n = 0;
        for (int ch = 0; ch < Mix_AllocateChannels(-1); ++ch) n += Mix_Playing(ch) != 0;
        return n;
    }
    std::unique_ptr<MixerAudio> audio;
};

TEST_F(MixerAudioTest, PlaysAndStopsVoices) {
    const auto clip = tone(22050, 2.0);
    const VoiceId a = audio->play(clip, 1, false);
    const VoiceId b = audio->play(clip, 0.5f, true);
    EXPECT_NE(a, b);
    EXPECT_EQ(playing_channels(), 2);
    EXPECT_EQ(audio->cached_clips(), 1u);   // converted once for both plays
    audio->stop(b);
    EXPECT_EQ(playing_channels(), 1);
    audio->stop(b);   // stopping twice is harmless
    audio->stop(a);
    EXPECT_EQ(playing_channels(), 0);
}

TEST_F(MixerAudioTest, ThePausePausesEverySoundAndSoundsStartedDuringIt) {
    const auto clip = tone(44100, 2.0);
    audio->play(clip, 1, true);
    audio->set_paused(true);
    EXPECT_TRUE(audio->paused());
    audio->play(clip, 1, false);   // a hit sound while the pause panel shows stays silent
    EXPECT_EQ(Mix_Paused(-1), 2);
    audio->set_paused(false);
    EXPECT_EQ(Mix_Paused(-1), 0);
    EXPECT_EQ(playing_channels(), 2);
}

TEST_F(MixerAudioTest, AGoneClipIsLetGoOnceItHasStopped) {
    auto clip = tone(44100, 5.0);
    const VoiceId voice = audio->play(clip, 1, true);
    clip.reset();   // its scene ended while it plays
    audio->sweep();
    EXPECT_EQ(audio->cached_clips(), 1u);   // still sounding: the samples stay
    audio->stop(voice);
    audio->sweep();
    EXPECT_EQ(audio->cached_clips(), 0u);
}

TEST_F(MixerAudioTest, NullAndEmptyClipsPlayNothing) {
    EXPECT_NE(audio->play(nullptr, 1, false), 0u);
    EXPECT_NE(audio->play(std::make_shared<AudioClip>(), 1, false), 0u);
    EXPECT_EQ(playing_channels(), 0);
}

}  // namespace
}  // namespace rf
