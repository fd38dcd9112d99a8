// The game's sound as it leaves the mixer. SDL's disk driver writes the mixed output to a file
// instead of a sound card; the test plays a rally with the bot, pauses and resumes, then reads
// the file back: the rally is heard, every racket and table hit starts a sound of its own
// with its own spectrum and nothing else starts one (a click would), the pause is silent and
// the music plays again after it. The looping clips are checked at their seams as made.
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "app/desktop/mixer_audio.h"
#include "app/host/bot_runs.h"
#include "app/host/headless_game.h"
#include "app/host/script_driver.h"
#include "desktop_test_support.h"
#include "scenes/content/sounds.h"

namespace rf {
namespace {

constexpr int kRate = 44100;
constexpr long long kFramesPerGameFrame = kRate / 60;   // 735
constexpr int kBuffer = 1024;                            // the mixer's device buffer, in frames

/// The mixer's output position: frames mixed so far, counted after every buffer.
std::atomic<long long> g_mixed{0};
void count_mixed(void*, Uint8*, int bytes) { g_mixed += bytes / 4; }   // 16-bit stereo

/// What the game asked of the sound back end, with where the output stood.
struct SoundEvent {
    std::string what;      // a clip's name, or "pause" / "resume"
    long long from = 0;    // where the output stood as the game asked: it starts there
    long long to = 0;      // ... or by the time the mixer had it (a first play converts the clip)
    long long length = 0;  // the clip's frames
    bool loop = false;
};

/// The desktop mixer, with every play and pause noted against the mixer's position.
class NotingAudio : public AudioBackend {
public:
    explicit NotingAudio(std::unique_ptr<MixerAudio> mixer) : mixer_(std::move(mixer)) {}
    VoiceId play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override {
        const long long from = g_mixed;
        const VoiceId voice = mixer_->play(clip, volume, loop);
        events.push_back({clip ? clip->name : "", from, g_mixed, clip ? static_cast<long long>(clip->pcm().size()) : 0, loop});
        return voice;
    }
    void stop(VoiceId voice) override { mixer_->stop(voice); }
    void set_paused(bool paused) override {
        if (paused == mixer_->paused()) return mixer_->set_paused(paused);
        const long long from = g_mixed;
        mixer_->set_paused(paused);
        events.push_back({paused ? "pause" : "resume", from, g_mixed, 0, false});
    }
    bool paused() const override { return mixer_->paused(); }

    std::vector<SoundEvent> events;

private:
    std::unique_ptr<MixerAudio> mixer_;
};

/// Raw 16-bit stereo as the disk driver writes it, mixed down to mono in -1..1.
std::vector<float> read_output(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<std::int16_t> raw;
    std::int16_t frame[2];
    while (in.read(reinterpret_cast<char*>(frame), sizeof frame)) raw.push_back(std::int16_t((frame[0] + frame[1]) / 2));
    std::vector<float> mono(raw.size());
    std::transform(raw.begin(), raw.end(), mono.begin(), [](std::int16_t v) { return v / 32768.f; });
    return mono;
}

float peak(const std::vector<float>& pcm, long long from, long long to) {
    float p = 0;
    for (long long i = std::max(0LL, from); i < std::min<long long>(to, pcm.size()); ++i) p = std::max(p, std::abs(pcm[i]));
    return p;
}

/// The second difference: the wave's bend. Tones as low as the music's barely bend from one
/// sample to the next; a hit's bright attack or a step in the wave (a click) bends at once.
float bend(const std::vector<float>& x, std::size_t i) { return x[i] - 2 * x[i - 1] + x[i - 2]; }

constexpr int kBlock = 64;             // frames per onset-detection block (1.5 ms)
constexpr int kBefore = 3;             // blocks a new sound must rise over
constexpr float kRise = 4;             // ... by this factor
constexpr float kOnsetBend = 0.002f;   // ten times the music's own bend, a tenth of the softest hit's

/// Where sounds start: a block whose bend passes the threshold and is several times the bend
/// of the blocks just before it (a hit's attack rises from the last hit's tail as well).
std::vector<long long> onsets(const std::vector<float>& pcm) {
    std::vector<long long> found;
    std::vector<float> before(kBefore, 0.f);
    for (std::size_t b = 0; (b + 1) * kBlock <= pcm.size(); ++b) {
        float p = 0;
        for (std::size_t i = std::max<std::size_t>(b * kBlock, 2); i < (b + 1) * kBlock; ++i) p = std::max(p, std::abs(bend(pcm, i)));
        const float recent = *std::max_element(before.begin(), before.end());
        if (p >= kOnsetBend && p > kRise * recent) found.push_back(static_cast<long long>(b * kBlock));
        before.erase(before.begin());
        before.push_back(p);
    }
    return found;
}

/// The power of `hz` over `length` frames from `from` (Goertzel).
double power_at(const std::vector<float>& pcm, long long from, int length, double hz) {
    const double k = 2 * std::cos(6.283185307179586 * hz / kRate);
    double s1 = 0, s2 = 0;
    for (long long i = from; i < from + length && i < static_cast<long long>(pcm.size()); ++i) {
        const double s0 = pcm[std::size_t(i)] + k * s1 - s2;
        s2 = s1;
        s1 = s0;
    }
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

/// The tones the hits are made of: the table rings at 1900 Hz, the racket knocks at 820.
constexpr double kTableHz = 1900, kRacketHz = 820;

bool is_hit(const SoundEvent& e) { return e.what == "racket_hit" || e.what == "table_hit" || e.what == "ground_hit"; }

struct Onset {
    long long at;
    const SoundEvent* cause = nullptr;
};

class GameSound : public ::testing::Test {
protected:
    void SetUp() override {
        out_ = folder_.path() / "mixed.raw";
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        setenv("SDL_AUDIODRIVER", "disk", 1);
        setenv("SDL_DISKAUDIOFILE", out_.c_str(), 1);
        // A buffer of 23 ms written every 4 ms: the output runs about six times faster than
        // real time, and the game below keeps pace with it.
        setenv("SDL_DISKAUDIODELAY", "4", 1);
    }
    test::TempFolder folder_;
    std::filesystem::path out_;
};

TEST_F(GameSound, ARallyIsHeardHitByHitThePauseIsSilentAndTheMusicComesBack) {
    RunOptions options;
    options.first_scene = 2;
    options.data_dir = (folder_.path() / "data").string();
    NotingAudio* noted = nullptr;
    std::vector<float> pcm;
    {
        auto game = std::make_unique<HeadlessGame>(options, [&](Engine& engine) {
            engine.app().platform = Platform::Desktop;
            auto mixer = MixerAudio::open();
            ASSERT_TRUE(mixer) << "SDL's disk audio driver should always open";
            g_mixed = 0;
            Mix_SetPostMix(count_mixed, nullptr);
            auto audio = std::make_unique<NotingAudio>(std::move(mixer));
            noted = audio.get();
            engine.set_audio(std::move(audio));
        });
        ASSERT_TRUE(noted);
        // Each game frame lasts until the output has moved on by a frame's time, so the sounds
        // keep the game's spacing however fast either side runs. The output moves a buffer
        // (23 ms) at a time, so a frame usually lasts one buffer: that only spaces the sounds
        // a little further apart. A late frame is never made up by hurrying the next ones,
        // which would crowd them together.
        long long frame_ended = g_mixed;
        game->engine().on_frame_end = [&] {
            const auto give_up = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (g_mixed < frame_ended + kFramesPerGameFrame && std::chrono::steady_clock::now() < give_up)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            frame_ended = g_mixed;
        };
        install_autoplayer(*game, options);
        const std::string script =
            "frames 2\n"
            "click Instructions/GotIt\n"
            "click GameTutorial/Step1/OK\n"
            "autoplay on\n"
            "seconds 10\n"
            "click PauseButton\n"
            "seconds 1.5\n"
            "click GamePause/Resume\n"
            "seconds 1\n";
        std::istringstream in(script);
        std::vector<ScriptCommand> commands;
        ScriptResult parsed;
        ASSERT_TRUE(parse_script(in, commands, parsed)) << parsed.message;
        std::ostringstream log;
        const ScriptResult result = run_script(*game, commands, log);
        ASSERT_TRUE(result.ok) << result.message << "\n" << log.str();
        game->engine().on_frame_end = nullptr;
        const long long script_end = g_mixed;   // what follows is the match being taken down
        const std::vector<SoundEvent> kept = noted->events;
        // The game goes with its mixer, and the file is complete once the device is closed.
        noted = nullptr;
        game.reset();
        pcm = read_output(out_);
        ASSERT_FALSE(pcm.empty()) << "nothing was written to " << out_;
        const auto find = [&](const std::string& what) {
            return std::find_if(kept.begin(), kept.end(), [&](const SoundEvent& e) { return e.what == what; });
        };
        // The device wrote some buffers of silence before the count began, about as many as the
        // file holds beyond the count: of the offsets near that, the one that puts the most hits
        // on an onset is where the count began.
        const std::vector<long long> everything = onsets(pcm);
        const long long surplus = static_cast<long long>(pcm.size()) - g_mixed;
        long long uncounted = 0;
        int best = -1;
        for (long long offset = surplus - 4 * kBuffer; offset <= surplus + 4 * kBuffer; offset += kBuffer) {
            if (offset < 0) continue;
            int fits = 0;
            for (const SoundEvent& e : kept)
                fits += is_hit(e) && std::any_of(everything.begin(), everything.end(), [&](long long at) {
                            return at - offset >= e.from - kBlock && at - offset <= e.to + kBuffer;
                        });
            if (fits > best) best = fits, uncounted = offset;
        }
        EXPECT_EQ(peak(pcm, 0, uncounted), 0.f) << "sound before the game played any";
        pcm.erase(pcm.begin(), pcm.begin() + std::min<long long>(uncounted, pcm.size()));

        const auto music = find("background_music");
        const auto pause = find("pause");
        const auto resume = std::find_if(pause, kept.end(), [](const SoundEvent& e) { return e.what == "resume"; });
        ASSERT_NE(music, kept.end()) << "the match's music never started";
        ASSERT_NE(pause, kept.end());
        ASSERT_NE(resume, kept.end());
        ASSERT_GT(static_cast<long long>(pcm.size()), resume->to + kRate / 2) << "the output stops short";

        // The rally is heard.
        EXPECT_GT(peak(pcm, music->from, pause->from), 0.1f);
        int racket = 0, table = 0;
        for (const SoundEvent& e : kept) {
            racket += e.what == "racket_hit" && e.from < pause->from;
            table += e.what == "table_hit" && e.from < pause->from;
        }
        EXPECT_GE(racket, 4) << "the bot's rally should have several returns";
        EXPECT_GE(table, 4);

        // Every onset in the output has a cause: a sound the game started just then, the later
        // notes of a chime, or the pause and its end, which stop and restart whatever was
        // sounding. The music's low notes never bend enough to count: a click in it would.
        std::vector<Onset> heard;
        for (long long at : onsets(pcm)) {
            if (at >= script_end) break;
            Onset o{at};
            for (const SoundEvent& e : kept) {
                const bool chime = e.length > 0 && !e.loop && !is_hit(e);
                const long long reach = chime ? e.length : 2 * kBuffer;
                if (at < e.from - kBlock || at > e.to + reach) continue;
                // A hit over a chime still ringing is the hit's onset.
                if (!o.cause || is_hit(e) > is_hit(*o.cause) || (is_hit(e) == is_hit(*o.cause) && e.from > o.cause->from)) o.cause = &e;
            }
            heard.push_back(o);
        }
        for (const Onset& o : heard)
            EXPECT_TRUE(o.cause) << "a sound starts at " << double(o.at) / kRate << " s that the game did not play: a click";

        // What was played and what was heard, for a failure's message.
        std::ostringstream story;
        for (const SoundEvent& e : kept) story << double(e.from) / kRate << " s " << e.what << "\n";
        story << "onsets:";
        for (const Onset& o : heard) story << " " << double(o.at) / kRate;
        SCOPED_TRACE(story.str());

        // Every hit starts a sound of its own, and its spectrum says which hit it was.
        for (const SoundEvent& e : kept) {
            if (e.what != "racket_hit" && e.what != "table_hit") continue;
            // The ball and the match both sound a table contact: the two plays are one onset.
            const auto own = std::find_if(heard.begin(), heard.end(), [&](const Onset& o) {
                return o.cause && o.cause->what == e.what && o.at >= e.from - kBlock && o.at <= e.to + 2 * kBuffer;
            });
            // A bounce and a stroke within one buffer of each other (the computer meeting the
            // ball just after it bounced) start in neighbouring buffers: one buffer cannot tell
            // their spectra apart, nor which onset is whose, so such a hit only has to be heard.
            const bool coincident = std::any_of(kept.begin(), kept.end(), [&](const SoundEvent& o) {
                return is_hit(o) && o.what != e.what && std::llabs(o.from - e.from) <= kBuffer;
            });
            if (coincident) {
                EXPECT_TRUE(std::any_of(heard.begin(), heard.end(), [&](const Onset& o) {
                    return o.cause && is_hit(*o.cause) && o.at >= e.from - kBlock && o.at <= e.to + 2 * kBuffer;
                })) << e.what << " at " << double(e.from) / kRate << " s is not heard";
                continue;
            }
            ASSERT_NE(own, heard.end()) << e.what << " at " << double(e.from) / kRate << " s is not heard";
            const double table_power = power_at(pcm, own->at, kBuffer, kTableHz);
            const double racket_power = power_at(pcm, own->at, kBuffer, kRacketHz);
            if (e.what == "table_hit")
                EXPECT_GT(table_power, 4 * racket_power) << "the table hit at " << double(e.from) / kRate << " s";
            else
                EXPECT_GT(racket_power, 4 * table_power) << "the racket hit at " << double(e.from) / kRate << " s";
        }

        // The pause silences everything once the buffer that was mixing is out, and the
        // music plays again after it.
        EXPECT_EQ(peak(pcm, pause->to + kBuffer, resume->from), 0.f)
            << "sound during the pause, from " << double(pause->to) / kRate << " s to " << double(resume->from) / kRate << " s";
        EXPECT_GT(peak(pcm, resume->to + kBuffer, resume->to + kRate / 2), 0.005f);
    }
}

TEST_F(GameSound, TheGameExecutableSoundsARally) {
    // The executable as a player starts it, with its own mixer: a script runs its frames as
    // fast as it can, so only loudness is measured here, not timing.
    const auto script = folder_.path() / "script.txt";
    std::ofstream(script) << "frames 2\nclick Instructions/GotIt\nclick GameTutorial/Step1/OK\nautoplay on\nseconds 6\n";
    const test::GameRun run = test::run_game(
        "--scene 2 --window --data '" + (folder_.path() / "data").string() + "' --script '" + script.string() + "'",
        "env SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=disk SDL_DISKAUDIODELAY=4 SDL_DISKAUDIOFILE='" + out_.string() + "'");
    ASSERT_EQ(run.exit_code, 0) << run.output;
    const std::vector<float> pcm = read_output(out_);
    ASSERT_GT(pcm.size(), std::size_t(kRate / 10)) << run.output;
    EXPECT_GT(peak(pcm, 0, static_cast<long long>(pcm.size())), 0.1f) << "the rally made no sound";
}

/// The loop played twice over, around its seam: what a player hears as it starts again.
struct Seam {
    float jump;          // the step from the last sample to the first
    float typical_step;  // the clip's step between neighbours at the 99.9th percentile
    float seam_bend;     // the largest bend within a few samples of the seam
    float typical_bend;  // the clip's bend at the 99.9th percentile
};

float percentile_999(std::vector<float> v) {
    const auto at = v.begin() + std::ptrdiff_t(v.size() * 999 / 1000);
    std::nth_element(v.begin(), at, v.end());
    return *at;
}

Seam seam_of(const AudioClip& clip) {
    std::vector<float> x(clip.pcm().size());
    std::transform(clip.pcm().begin(), clip.pcm().end(), x.begin(), [](std::int16_t v) { return v / 32768.f; });
    std::vector<float> twice(x);
    twice.insert(twice.end(), x.begin(), x.end());
    const std::size_t n = x.size();
    Seam s{std::abs(x.front() - x.back()), 0, 0, 0};
    for (std::size_t i = n - 8; i < n + 8; ++i) s.seam_bend = std::max(s.seam_bend, std::abs(bend(twice, i)));
    std::vector<float> steps, bends;
    for (std::size_t i = 2; i < n; ++i) {
        steps.push_back(std::abs(x[i] - x[i - 1]));
        bends.push_back(std::abs(bend(x, i)));
    }
    s.typical_step = percentile_999(std::move(steps));
    s.typical_bend = percentile_999(std::move(bends));
    return s;
}

TEST(LoopingSounds, StartAgainWithoutAClick) {
    for (const auto& clip : {content::background_music(), content::countdown_sound()}) {
        SCOPED_TRACE(clip->name);
        const Seam s = seam_of(*clip);
        EXPECT_LE(s.jump, 1.5f * s.typical_step + 1.f / 32768) << "the seam steps further than the clip's wave does";
        EXPECT_LE(s.seam_bend, 2 * s.typical_bend + 1.f / 32768) << "the wave bends at the seam as it does nowhere else";
    }
}

TEST(MusicSound, NoBarLineCutsANoteOff) {
    // The music is smooth: no bend anywhere stands far above the bend the tones themselves make.
    const auto& clip = *content::background_music();
    std::vector<float> x(clip.pcm().size());
    std::transform(clip.pcm().begin(), clip.pcm().end(), x.begin(), [](std::int16_t v) { return v / 32768.f; });
    float largest = 0;
    std::size_t where = 0;
    for (std::size_t i = 2; i < x.size(); ++i)
        if (std::abs(bend(x, i)) > largest) largest = std::abs(bend(x, i)), where = i;
    EXPECT_LT(largest, 0.002f) << "a step at " << double(where) / kRate << " s";
}

TEST(OneShotSounds, EndInSilence) {
    for (const auto& clip : {content::table_hit_sound(), content::racket_hit_sound(), content::ground_hit_sound(),
                             content::player_point_sound(), content::computer_point_sound(),
                             content::level_complete_sound(), content::level_failed_sound()}) {
        SCOPED_TRACE(clip->name);
        int loudest = 0;
        for (auto v : clip->pcm()) loudest = std::max(loudest, std::abs(int(v)));
        EXPECT_LT(std::abs(int(clip->pcm().back())), loudest / 100) << "the sound is cut off at its end";
    }
}

}  // namespace
}  // namespace rf
