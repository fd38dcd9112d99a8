// The table-hit sound, the chat pictures and the level's instruction panel.
#include <set>

#include "match/match_flow_fixture.h"
#include "platform/base/random.h"
#include "scenes/content/chat_pictures.h"
#include "scenes/content/level_table.h"

namespace rf::test {
namespace {

using InMatchMessages = MatchFlowTest;

TEST_F(InMatchMessages, HitSoundPlaysTheTableOrTheGroundClip) {
    auto& lm = start_level(2);
    // Drops what the level start played, so the two entries below come from the two calls.
    audio().clear();
    lm.HitSound(0);
    lm.HitSound(1);
    ASSERT_EQ(audio().plays().size(), 2u);
    EXPECT_EQ(audio().plays()[0].clip, "table_hit");
    EXPECT_EQ(audio().plays()[1].clip, "ground_hit");
    EXPECT_FLOAT_EQ(audio().plays()[0].volume, 1.f);
}

TEST_F(InMatchMessages, APictureSentByThePlayerShowsForOneAndAHalfSeconds) {
    start_level(2);
    button("MessageButton").click();
    EXPECT_TRUE(showing("MessagePanel"));
    button("MessagePanel/Picture2").click();
    EXPECT_FALSE(showing("MessagePanel"));
    ASSERT_TRUE(showing("EmojiImage"));
    // Pictures are numbered from zero, so Picture2 is the third sprite. The sprites are shared, so
    // comparing pointers is enough.
    EXPECT_EQ(object("EmojiImage").get<Image>()->sprite, content::chat_picture_sprites()[2]);
    // 1.45 and then 1.51 seconds bracket the one and a half.
    game_seconds(1.45);
    EXPECT_TRUE(showing("EmojiImage"));
    game_seconds(0.06);
    EXPECT_FALSE(showing("EmojiImage"));
}

TEST_F(InMatchMessages, TheOpponentReactsGladAfterItsPointsAndSourAfterThePlayers) {
    auto& lm = start_level(2);
    const auto& pictures = content::chat_picture_sprites();
    for (bool computer_scored : {true, false}) {
        std::set<std::shared_ptr<const Sprite>> seen;
        // Many calls give both pictures of a pair the chance to turn up. With an even pick, one of
        // them would be absent from all 60 with a chance of 2 in 2^60.
        for (int i = 0; i < 60; ++i) {
            lm.OppMessage(computer_scored);
            seen.insert(object("OppEmojiImage").get<Image>()->sprite);
        }
        const std::set<std::shared_ptr<const Sprite>> expected =
            computer_scored ? std::set{pictures[0], pictures[1]} : std::set{pictures[3], pictures[4]};
        // Equality also rules out strangers: picture 2 belongs to neither mood.
        EXPECT_EQ(seen, expected) << "computer scored: " << computer_scored;
    }
    EXPECT_TRUE(showing("OppEmojiImage"));
}

TEST_F(InMatchMessages, TheFirstRemovalDueHidesBothPictures) {
    auto& lm = start_level(2);
    lm.OppMessage(true);
    game_seconds(1.0);
    lm.ONMessageSend(content::chat_picture_sprites()[5]);
    // The opponent's picture went up at 0 and the player's at 1.0, so at 1.51 the first removal
    // has run while the player's own would be due at 2.5.
    game_seconds(0.51);
    EXPECT_FALSE(showing("OppEmojiImage"));
    EXPECT_FALSE(showing("EmojiImage"));   // shown only half a second ago, gone with the first removal
}

TEST_F(InMatchMessages, APictureStillUpWhenTheLevelEndsStaysBehindThePanel) {
    auto& lm = start_level(2);
    lm.OppMessage(false);
    win_game();
    // The result panel stops game time shortly after the win, before the removal at 1.5 seconds
    // falls due, so neither this wait nor the frames after it take the picture down.
    game_seconds(3);
    frames(120);
    EXPECT_TRUE(showing("LevelComplete"));
    EXPECT_TRUE(showing("OppEmojiImage"));
}

TEST_F(InMatchMessages, TheInstructionPanelFreezesAndSilencesTheMatch) {
    const int level = 3;
    auto& lm = start_level(level);
    button("InstructionButton").click();
    EXPECT_TRUE(showing("Instruction_Panel"));
    EXPECT_EQ(lm.Game_Elements.InstructionText->text, content::level_table()[level - 1].Instruction);
    EXPECT_EQ(engine.time_scale(), 0.f);
    EXPECT_TRUE(audio().paused());
    // Exact equality is right for this double: at time scale 0 the frames add nothing to it.
    const double frozen_at = engine.time();
    const std::string clock = lm.Game_Elements.Timer_txt->text;
    // Frames still run while game time stands, so a clock driven by frames would show up here.
    frames(300);
    EXPECT_EQ(engine.time(), frozen_at);
    EXPECT_EQ(lm.Game_Elements.Timer_txt->text, clock);

    button("Instruction_Panel/Close").click();
    EXPECT_FALSE(showing("Instruction_Panel"));
    EXPECT_EQ(engine.time_scale(), 1.5f);
    EXPECT_FALSE(audio().paused());
}

TEST_F(InMatchMessages, TheInstructionPanelDoesNotOpenOverThePause) {
    auto& lm = start_level(2);
    lm.PauseGame();
    lm.ShowInstruction();
    EXPECT_FALSE(showing("Instruction_Panel"));
    // Closing must not restore the time scale when no panel was open, or the match would run on
    // behind the pause.
    lm.HideInstruction();   // nothing to close: the pause holds
    EXPECT_EQ(engine.time_scale(), 0.f);
}

}  // namespace
}  // namespace rf::test
