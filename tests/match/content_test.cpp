// The match's content: enough pictures, told apart at a glance, sounds that are sound, made
// once and shared, and a level table that every level can be won from by playing.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>

#include "scenes/content/chat_pictures.h"
#include "scenes/content/designs.h"
#include "scenes/content/flags.h"
#include "profile/store_keys.h"
#include "scenes/content/level_table.h"
#include "scenes/content/paint.h"
#include "scenes/content/preload.h"
#include "scenes/content/sounds.h"

namespace rf::test {
namespace {

/// Mean colour and the share of pixels far from it: a picture's look in four numbers.
struct Look {
    float r = 0, g = 0, b = 0, spread = 0;
};
Look look_of(const Texture& t) {
    Look l;
    const float n = float(t.width * t.height);
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            Color c = t.pixel(x, y);
            l.r += c.r * c.a / n, l.g += c.g * c.a / n, l.b += c.b * c.a / n;
        }
    for (int y = 0; y < t.height; ++y)
        for (int x = 0; x < t.width; ++x) {
            Color c = t.pixel(x, y);
            if (std::fabs(c.r - l.r) + std::fabs(c.g - l.g) + std::fabs(c.b - l.b) > 0.4f) l.spread += 1 / n;
        }
    return l;
}
float distance(const Look& a, const Look& b) {
    return std::fabs(a.r - b.r) + std::fabs(a.g - b.g) + std::fabs(a.b - b.b) + std::fabs(a.spread - b.spread);
}

template <class List>
void expect_distinct_at_a_glance(const List& textures, const char* what) {
    for (std::size_t i = 0; i < textures.size(); ++i)
        for (std::size_t j = i + 1; j < textures.size(); ++j)
            EXPECT_GT(distance(look_of(*textures[i]), look_of(*textures[j])), 0.15f)
                << what << " " << i << " and " << j << " look alike";
}

std::vector<std::shared_ptr<const Texture>> textures_of(const std::vector<std::shared_ptr<const Sprite>>& sprites) {
    std::vector<std::shared_ptr<const Texture>> out;
    for (auto& s : sprites) out.push_back(s->texture);
    return out;
}

TEST(Content, EnoughPicturesForTheMatchAndTheShop) {
    EXPECT_EQ(content::racket_design_textures().size(), 8u);
    EXPECT_EQ(content::racket_design_sprites().size(), 8u);
    EXPECT_EQ(content::table_design_textures().size(), 6u);
    EXPECT_EQ(content::table_design_sprites().size(), 6u);
    EXPECT_GE(content::flag_sprites().size(), 9u);
    EXPECT_GE(content::chat_picture_sprites().size(), 5u);
}

TEST(Content, PicturesAreToldApartAtAGlance) {
    expect_distinct_at_a_glance(content::racket_design_textures(), "racket");
    expect_distinct_at_a_glance(content::table_design_textures(), "table");
    expect_distinct_at_a_glance(textures_of(content::flag_sprites()), "flag");
    expect_distinct_at_a_glance(textures_of(content::chat_picture_sprites()), "chat picture");
}

TEST(Content, ChatPicturesHaveSmoothEdges) {
    // A face's round rim fades in over partly covered pixels all the way round instead of
    // stepping from clear to solid: there are about as many of them as the rim is long.
    for (const auto& sprite : content::chat_picture_sprites()) {
        const Texture& t = *sprite->texture;
        EXPECT_GE(t.width, 96) << sprite->name;
        int soft = 0;
        for (int y = 0; y < t.height; ++y)
            for (int x = 0; x < t.width; ++x)
                if (const float a = t.pixel(x, y).a; a > 0.05f && a < 0.95f) ++soft;
        EXPECT_GT(soft, t.width) << sprite->name << " has a hard edge";
    }
}

TEST(Content, DownsamplingWeighsColourByCoverage) {
    Texture fine("fine", 4, 4);
    content::fill_rect(fine, 0, 0, 2, 4, content::rgb(0xff0000));   // the left half covered
    const Texture out = content::downsample(fine, 4);
    ASSERT_EQ(out.width, 1);
    const Color c = out.pixel(0, 0);
    EXPECT_NEAR(c.a, 0.5f, 0.01f);
    EXPECT_NEAR(c.r, 1.f, 0.01f);   // red at half cover, not a darker red
    EXPECT_NEAR(c.g, 0.f, 0.01f);
}

TEST(Content, EveryPictureHasItsOwnNameAndPixels) {
    std::set<std::string> names;
    for (const auto* list : {&content::racket_design_sprites(), &content::table_design_sprites(),
                             &content::flag_sprites(), &content::chat_picture_sprites()})
        for (const auto& s : *list) {
            ASSERT_TRUE(s && s->texture);
            EXPECT_TRUE(names.insert(s->name).second) << s->name;
            EXPECT_EQ(s->texture->rgba.size(), std::size_t(s->texture->width) * s->texture->height * 4);
            EXPECT_GT(s->texture->width, 0);
        }
}

TEST(Content, AssetsAreMadeOnceAndShared) {
    EXPECT_EQ(&content::flag_sprites(), &content::flag_sprites());
    EXPECT_EQ(content::racket_design_textures()[2], content::racket_design_textures()[2]);
    EXPECT_EQ(content::background_music(), content::background_music());
    for (auto& job : content::match_content_jobs()) job();   // warm caches: nothing changes
    EXPECT_EQ(content::table_hit_sound(), content::table_hit_sound());
}

TEST(Content, SoundsAreAudibleUnclippedAndAsLongAsTheirUse) {
    struct Case {
        content::ClipRef clip;
        const char* name;
        double min_seconds, max_seconds;
    } cases[] = {
        {content::table_hit_sound(), "table_hit", 0.02, 0.15},
        {content::racket_hit_sound(), "racket_hit", 0.02, 0.15},
        {content::ground_hit_sound(), "ground_hit", 0.02, 0.25},
        {content::player_point_sound(), "player_point", 0.2, 0.6},
        {content::computer_point_sound(), "computer_point", 0.2, 0.6},
        {content::level_complete_sound(), "level_complete", 0.8, 2.5},
        {content::level_failed_sound(), "level_failed", 0.8, 2.5},
        {content::countdown_sound(), "countdown", 0.9, 1.1},   // loops once a second
        {content::background_music(), "background_music", 4, 30},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.clip);
        EXPECT_EQ(c.clip->name, c.name);
        EXPECT_EQ(c.clip->sample_rate, 44100);
        EXPECT_GE(c.clip->seconds(), c.min_seconds);
        EXPECT_LE(c.clip->seconds(), c.max_seconds);
        int peak = 0;
        for (auto s : c.clip->pcm()) peak = std::max(peak, std::abs(int(s)));
        EXPECT_GT(peak, 3000);
        EXPECT_LT(peak, 32767);
    }
    EXPECT_NE(content::player_point_sound()->pcm(), content::computer_point_sound()->pcm());
}

TEST(Content, TheProfileRangesFitTheLevelAndDesignTables) {
    // The profile repairs stored values to these sizes: they must be the game's own.
    EXPECT_EQ(static_cast<int>(content::level_table().size()), store_keys::level_count);
    EXPECT_EQ(content::kTableDesigns, store_keys::table_designs);
    EXPECT_EQ(content::kRacketDesigns, store_keys::racket_designs);
}

TEST(Content, EveryLevelIsWonByPlayingItsGame) {
    const auto& levels = content::level_table();
    ASSERT_GE(levels.size(), 10u);
    int timed = 0;
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const auto& row = levels[i];
        SCOPED_TRACE("level " + std::to_string(i + 1));
        EXPECT_FALSE(row.Instruction.empty());
        // One game per match: the won game is the one objective, plus the tutorial where it runs.
        EXPECT_EQ(row.Objective, int(i + 1) == content::kTutorialLevel ? 2 : 1);
        if (row.isTimeBased) {
            ++timed;
            EXPECT_EQ(row.LevelTime, std::floor(row.LevelTime));   // the loss falls on a whole second
            EXPECT_GT(row.LevelTime, 60);
        }
    }
    EXPECT_GT(timed, 0);
    EXPECT_LT(timed, int(levels.size()));
    EXPECT_FALSE(levels[std::size_t(content::kTutorialLevel - 1)].isTimeBased);
    EXPECT_GE(content::tutorial_steps().size(), 2u);
}

}  // namespace
}  // namespace rf::test
