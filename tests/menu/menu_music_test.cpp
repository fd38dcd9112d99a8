// The menu's music: its own calm loop, started with the menu at the match's music volume, and
// a loop that joins without a click.
#include <cmath>
#include <cstdlib>

#include "menu_fixture.h"
#include "platform/engine/audio.h"
#include "scenes/content/sounds.h"

namespace rf::test {
namespace {

TEST_F(MenuScene, TheMenuPlaysItsOwnLoopAtTheMatchsMusicVolume) {
    open_as("Ann", 10);
    frames(2);
    auto& audio = static_cast<RecordingAudio&>(engine.audio());
    int plays = 0;
    for (const AudioPlay& p : audio.plays()) {
        if (p.clip != "menu_music") continue;
        ++plays;
        EXPECT_TRUE(p.loop);
        EXPECT_FLOAT_EQ(p.volume, content::kMusicVolume);
    }
    EXPECT_EQ(plays, 1);
    EXPECT_FALSE(audio.paused());
}

TEST(MenuMusic, IsCalmAndItsLoopJoinsSmoothly) {
    const auto& pcm = content::menu_music()->pcm();
    ASSERT_GT(pcm.size(), 44100u * 8);
    // Softer than the match's music, and no jump at the seam bigger than within the clip.
    double sum = 0, match_sum = 0;
    for (auto s : pcm) sum += double(s) * s;
    for (auto s : content::background_music()->pcm()) match_sum += double(s) * s;
    const double rms = std::sqrt(sum / double(pcm.size()));
    const double match_rms = std::sqrt(match_sum / double(content::background_music()->pcm().size()));
    EXPECT_LT(rms, match_rms);
    EXPECT_GT(rms, 100) << "it is heard";
    int biggest_step = 0;
    for (std::size_t i = 1; i < pcm.size(); ++i) biggest_step = std::max(biggest_step, std::abs(pcm[i] - pcm[i - 1]));
    EXPECT_LE(std::abs(pcm.front() - pcm.back()), biggest_step);
}

}  // namespace
}  // namespace rf::test
