// The match dresses itself from the profile (designs, coins) and at random (flags, the
// opponent's racket).
#include <algorithm>
#include <set>

#include "match/match_flow_fixture.h"
#include "platform/base/random.h"
#include "platform/engine/renderable.h"
#include "profile/Preferences.h"
#include "scenes/content/designs.h"
#include "scenes/content/flags.h"

namespace rf::test {
namespace {

using MatchDressing = MatchFlowTest;

// Starts matches through the shared match fixture and compares the logos, materials and flags on
// show with the design tables. The profile's choices are checked exactly, while the random ones
// are sampled over many seeded matches, so the tests can ask for variety without depending on one
// draw. The logo helper reports an index only when exactly one logo is visible.
int shown_index(const std::vector<GameObject*>& logos) {
    int shown = -1, count = 0;
    for (std::size_t i = 0; i < logos.size(); ++i)
        if (logos[i]->active_in_hierarchy()) shown = int(i), ++count;
    return count == 1 ? shown : -1;
}

TEST_F(MatchDressing, ThePlayersRacketAndTableFollowTheProfile) {
    // Racket and table get different numbers, so mixing up the two choices would fail.
    Preferences::Instance().SelectRacket(3);
    Preferences::Instance().SelectTable(4);
    Preferences::Instance().Coins(321);
    auto& lm = start_level(2);
    EXPECT_EQ(shown_index(lm.RacketLogo), 3);
    EXPECT_EQ(shown_index(lm.TableLogo), 4);
    EXPECT_EQ(rig.user_racket_material->texture, content::racket_design_textures()[3]);
    EXPECT_EQ(rig.table_material->texture, content::table_design_textures()[4]);
    EXPECT_EQ(lm.Coins->text, "321");
}

TEST_F(MatchDressing, TheOpponentsLogoAndTextureAreDrawnApart) {
    // Over a few matches the logo and the texture must each vary, and not always together.
    std::set<int> logos, textures;
    bool differed = false;
    for (int seed = 1; seed <= 12; ++seed) {
        // A fixed seed for each match makes the draws repeatable from run to run.
        random().reseed(std::uint64_t(seed));
        auto& lm = start_level(2);
        const int logo = shown_index(lm.AI_RacketLogo);
        const auto& all = content::racket_design_textures();
        // A texture missing from the table gives an index equal to the table's size, which the
        // check below rejects.
        const int texture = int(std::find(all.begin(), all.end(), rig.ai_racket_material->texture) - all.begin());
        ASSERT_GE(logo, 0);
        ASSERT_LT(texture, int(all.size()));
        logos.insert(logo);
        textures.insert(texture);
        // One match where the two indices differ is enough to show that the texture does not
        // simply follow the logo.
        differed = differed || logo != texture;
    }
    EXPECT_GT(logos.size(), 2u);
    EXPECT_GT(textures.size(), 2u);
    EXPECT_TRUE(differed);
}

TEST_F(MatchDressing, FlagsComeFromTheFirstNinePictures) {
    const auto& flags = content::flag_sprites();
    const std::vector<std::shared_ptr<const Sprite>> first_nine(flags.begin(), flags.begin() + 9);
    std::set<std::string> seen;
    for (int seed = 1; seed <= 40; ++seed) {
        random().reseed(std::uint64_t(seed));
        auto& lm = start_level(2);
        for (auto* image : {lm.MyFlag, lm.OppFlag}) {
            ASSERT_NE(std::find(first_nine.begin(), first_nine.end(), image->sprite), first_nine.end());
            seen.insert(image->sprite->name);
        }
    }
    // Forty matches with two flags each make 80 draws, and between them all nine pictures must
    // turn up.
    EXPECT_EQ(seen.size(), 9u);
}

}  // namespace
}  // namespace rf::test
