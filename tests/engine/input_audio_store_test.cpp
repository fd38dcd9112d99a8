/*
 * Checks input, audio, animator flags and the saved store on an engine without a window or sound.
 * Input and the store go by frames: a key or click shows in the next frame, and pending writes are
 * flushed as a frame ends. Audio plays and animator flags can be read straight after the call.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include "engine/probe.h"
#include "platform/engine/animator.h"
#include "platform/engine/audio.h"
#include "platform/engine/store_service.h"

namespace rf::test {
namespace {

// Down and up each last a single frame. Held stays true from the press until the frame that
// reports the release, where it is already false.
TEST(Input, KeysGoDownAreHeldAndGoUpOnFrameEdges) {
    EngineFixture f;
    auto& in = f.engine.input();
    in.press_key("Escape");
    f.frames(1);
    EXPECT_TRUE(in.key_down("Escape"));
    EXPECT_TRUE(in.key_held("Escape"));
    f.frames(1);
    EXPECT_FALSE(in.key_down("Escape"));
    EXPECT_TRUE(in.key_held("Escape"));
    in.release_key("Escape");
    f.frames(1);
    EXPECT_TRUE(in.key_up("Escape"));
    EXPECT_FALSE(in.key_held("Escape"));
    f.frames(1);
    EXPECT_FALSE(in.key_up("Escape"));
}

TEST(Input, AClickWithinOneFrameIsStillSeenAsHeld) {
    EngineFixture f;
    auto& in = f.engine.input();
    in.set_pointer(100, 200);
    in.set_pointer_button(true);
    in.set_pointer_button(false);
    f.frames(1);
    EXPECT_TRUE(in.pointer().pressed);
    // By the time the frame runs the button is up again, so held is reported for this one frame to
    // keep a quick click from being missed.
    EXPECT_TRUE(in.pointer().held);
    EXPECT_TRUE(in.pointer().released);
    EXPECT_EQ(in.pointer().x, 100);
    f.frames(1);
    EXPECT_FALSE(in.pointer().held);
}

TEST(Audio, SourcesAndOneShotsAreRecordedHeadless) {
    EngineFixture f;
    auto clip = std::make_shared<AudioClip>(AudioClip{"table hit", 22050, std::vector<std::int16_t>(100), {}});
    auto& source = f.engine.create("ball").add<AudioSource>();
    source.clip = clip;
    source.volume = 0.5f;
    source.play();
    source.play_one_shot(clip, 0.5f);
    // The cast works only when the engine uses the recording backend, so the test stops here
    // before a null recorder is read.
    auto* recorder = dynamic_cast<RecordingAudio*>(&f.engine.audio());
    ASSERT_NE(recorder, nullptr);
    ASSERT_EQ(recorder->plays().size(), 2u);
    EXPECT_EQ(recorder->plays()[0].clip, "table hit");
    // A one-shot's volume is multiplied by its source's: 0.5 * 0.5 = 0.25.
    EXPECT_FLOAT_EQ(recorder->plays()[1].volume, 0.25f);
    f.engine.audio().set_paused(true);
    EXPECT_TRUE(f.engine.audio().paused());
}

TEST(Audio, ASynthesisedClipIsMadeOnlyWhenItsSamplesAreWantedAndOnce) {
    int made = 0;
    auto clip = std::make_shared<AudioClip>();
    clip->name = "chime";
    clip->sample_rate = 100;
    clip->make = [&made] {
        ++made;
        return std::vector<std::int16_t>(50, 7);
    };
    // Played headless, it is only recorded: nothing is synthesised.
    EngineFixture f;
    auto& source = f.engine.create("speaker").add<AudioSource>();
    source.clip = clip;
    source.play();
    f.frames(1);
    EXPECT_EQ(made, 0);
    // 50 samples at a rate of 100 a second last half a second. The count is checked after
    // seconds() and both pcm() calls, so one synthesis must have served them all.
    EXPECT_EQ(clip->seconds(), 0.5);
    EXPECT_EQ(clip->pcm().size(), 50u);
    EXPECT_EQ(clip->pcm()[49], 7);
    EXPECT_EQ(made, 1);
}

TEST(Animator, RaisedParametersAreListedInOrder) {
    EngineFixture f;
    auto& a = f.engine.create("Sitting Disbelief").add<Animator>();
    a.set_bool("isWin", true);
    a.set_bool("isLose", false);
    a.set_bool("clap", true);
    // The list is sorted by name, not by when a flag was set, and leaves out the lowered isLose. A
    // flag never set reads as false.
    EXPECT_EQ(a.raised(), (std::vector<std::string>{"clap", "isWin"}));
    EXPECT_FALSE(a.get_bool("never set"));
}

TEST(Store, PendingWritesAreFlushedAtTheEndOfTheFrame) {
    // The process id keeps test runs at the same time out of each other's directory.
    auto dir = std::filesystem::temp_directory_path() / ("rf-engine-store-" + std::to_string(::getpid()));
    std::filesystem::remove_all(dir);
    set_store(KeyValueStore::open(dir / "profile.db"));
    {
        EngineFixture f;
        store().set_int("Coins", 250);
        EXPECT_TRUE(store().has_pending());
        f.frames(1);
        EXPECT_FALSE(store().has_pending());
    }
    // A second store on the same file shows that the value reached the disk and not just the first
    // store's memory.
    auto reopened = KeyValueStore::open(dir / "profile.db");
    EXPECT_EQ(reopened->get_int("Coins"), 250);
    // The store is reached through a free function, not the engine, so it must be put back or
    // later tests would inherit it.
    set_store(nullptr);
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace rf::test
