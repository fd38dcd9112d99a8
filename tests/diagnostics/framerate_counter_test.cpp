// The frame-rate overlay's text: the blocks it shows, the colour against the target, the
// smoothing from 0, the saturation, and the toggle that empties and restores it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "diagnostics/EasyFramerateCounter.h"
#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace {

constexpr double kSixtieth = 1.0 / 60.0;

// The texts are compared whole, so the odd spacing counts: a space follows "cores", and "VRAM
// :2048" has its space before the colon.
const char* const kPcBlock = "CPU: Test Processor 8 cores \nRAM: 16000 MB\nGPU: Test Graphics VRAM :2048";
const char* const kQualityBlock = "Quality Settings: Medium\nDisplay: 1920 x 1080 @ 60Hz";

// Drives the counter through engine frames and reads the result from the Text it writes to. The
// device facts are set by hand before any frame runs, so the expected text does not depend on the
// machine.
class FramerateCounter : public ::testing::Test {
protected:
    void SetUp() override {
        rf::DeviceInfo& device = engine.app().device;
        device.processor_type = "Test Processor";
        device.processor_count = 8;
        device.system_memory_mb = 16000;
        device.graphics_device = "Test Graphics";
        device.graphics_memory_mb = 2048;
        device.quality_levels = {"Low", "Medium", "High"};
        // An index into quality_levels, counted from 0: 1 is "Medium".
        device.quality_level = 1;
        device.display_width = 1920;
        device.display_height = 1080;
        device.display_refresh_hz = 60;

        auto& object = engine.create("FramerateCounter");
        text = &object.add<rf::Text>();
        counter = &object.add<EasyFramerateCounter>();
        counter->FramerateCounterText = text;
        counter->keyCode = "F3";
    }

    // Runs frames of the given length in seconds; 0 is allowed and is used for the saturation
    // test.
    void frames(int count, double seconds = kSixtieth) {
        for (int i = 0; i < count; ++i) engine.frame(seconds);
    }
    /// Releases the toggle key; the next frame sees it.
    void release_toggle() {
        engine.input().press_key("F3");
        engine.input().release_key("F3");
    }

    rf::Engine engine;
    rf::Text* text = nullptr;
    EasyFramerateCounter* counter = nullptr;
};

struct BlocksCase {
    const char* name;
    bool pc, quality;
    std::string expected;
};

void PrintTo(const BlocksCase& c, std::ostream* out) { *out << c.name; }

class FramerateBlocks : public FramerateCounter, public ::testing::WithParamInterface<BlocksCase> {};

TEST_P(FramerateBlocks, ShowsTheChosenBlocksInOrder) {
    // The choice is made before the first frame, so the first text already follows it. The
    // expected strings also fix the separators: the device block alone has no blank line after it,
    // the quality block has one on both sides.
    counter->PcSpecs = GetParam().pc;
    counter->QualitySpecs = GetParam().quality;
    frames(1);
    EXPECT_EQ(text->text, GetParam().expected);
}

// The smoothed time starts at 0 and moves a tenth of the way to the new frame time: after one
// frame it is 1/600 s, which reads just under 600 and is cut to 599.
const std::string kFirstFrame = "FPS: <color=#00ff00ff>599</color>";

INSTANTIATE_TEST_SUITE_P(
    Blocks, FramerateBlocks,
    ::testing::Values(BlocksCase{"Both", true, true, std::string(kPcBlock) + "\n\n" + kQualityBlock + "\n\n" + kFirstFrame},
                      BlocksCase{"DeviceOnly", true, false, std::string(kPcBlock) + kFirstFrame},
                      BlocksCase{"QualityOnly", false, true, "\n\n" + std::string(kQualityBlock) + "\n\n" + kFirstFrame},
                      BlocksCase{"Neither", false, false, kFirstFrame}),
    [](const auto& info) { return std::string(info.param.name); });

// The target is not rounded: against 59.5, 59 is below and 60 above. Yellow needs an exact match,
// as with 30 and 30.
TEST(FramerateColour, ComparesTheWholeNumberWithTheTarget) {
    EXPECT_STREQ(EasyFramerateCounter::ColourTag(30, 30), "<color=#ffff00ff>");
    EXPECT_STREQ(EasyFramerateCounter::ColourTag(29, 30), "<color=#ff0000ff>");
    EXPECT_STREQ(EasyFramerateCounter::ColourTag(31, 30), "<color=#00ff00ff>");
    EXPECT_STREQ(EasyFramerateCounter::ColourTag(59, 59.5f), "<color=#ff0000ff>");
    EXPECT_STREQ(EasyFramerateCounter::ColourTag(60, 59.5f), "<color=#00ff00ff>");
}

TEST_F(FramerateCounter, ASteadyThirtyIsYellowAgainstTheDefaultTarget) {
    counter->PcSpecs = counter->QualitySpecs = false;
    // After 200 frames the part still missing, 0.9 to the power 200, is too small to show, so the
    // reading has come down to exactly 30.
    frames(200, 1.0 / 30.0);
    EXPECT_EQ(text->text, "FPS: <color=#ffff00ff>30</color>");
}

TEST_F(FramerateCounter, SmoothingFromZeroReadsHighAtFirst) {
    counter->PcSpecs = counter->QualitySpecs = false;
    // After n frames the smoothed time is 1 - 0.9^n of a sixtieth. For n = 10 that is 0.651, and
    // 60 / 0.651 gives 92; for n = 30 it is 0.958, which gives 62.
    const std::pair<int, const char*> expected[] = {{1, "599"}, {10, "92"}, {30, "62"}, {40, "60"}, {100, "60"}};
    int done = 0;
    for (const auto& [frame, shown] : expected) {
        // The frame numbers are totals, so only the difference is run: 9 more frames to get from 1
        // to 10.
        frames(frame - done);
        done = frame;
        EXPECT_EQ(text->text, std::string("FPS: <color=#00ff00ff>") + shown + "</color>") << "after frame " << frame;
    }
}

TEST_F(FramerateCounter, CountsRealFramesWhateverTheGamesPace) {
    counter->PcSpecs = counter->QualitySpecs = false;
    engine.set_time_scale(0);   // a pause: game time stands still, frames still come
    frames(40);
    EXPECT_EQ(text->text, "FPS: <color=#00ff00ff>60</color>");
}

TEST_F(FramerateCounter, AFrameTimeOfZeroSaturates) {
    counter->PcSpecs = counter->QualitySpecs = false;
    // A zero frame time leaves the smoothed time at 0, and its rate has no finite value. The
    // largest int is shown instead, as it is for 1e-12, whose rate of 1e12 does not fit an int
    // either.
    frames(1, 0);
    EXPECT_EQ(counter->deltaTime, 0.0f);
    EXPECT_EQ(text->text, "FPS: <color=#00ff00ff>2147483647</color>");
    EXPECT_EQ(EasyFramerateCounter::FrameRate(0), 2147483647);
    EXPECT_EQ(EasyFramerateCounter::FrameRate(1e-12f), 2147483647);
    EXPECT_EQ(EasyFramerateCounter::FrameRate(0.25f), 4);
}

TEST_F(FramerateCounter, TheToggleEmptiesAtOnceAndRestoresInTheSameFrame) {
    frames(5);
    const float smoothed = counter->deltaTime;

    release_toggle();
    frames(1);
    EXPECT_FALSE(counter->visible);
    EXPECT_EQ(text->text, "");
    // Exact equality is right here: the value must be untouched, not merely close.
    EXPECT_EQ(counter->deltaTime, smoothed) << "nothing is smoothed while hidden";
    frames(3);
    EXPECT_EQ(text->text, "");

    // Shown again with fresh device facts and the smoothing going on from where it stopped.
    engine.app().device.processor_type = "Other Processor";
    engine.app().device.quality_level = 2;
    release_toggle();
    frames(1);
    EXPECT_TRUE(counter->visible);
    // A match at position 0 means the text begins with the new processor's line.
    EXPECT_EQ(text->text.rfind("CPU: Other Processor 8 cores \n", 0), 0u) << text->text;
    EXPECT_NE(text->text.find("Quality Settings: High\n"), std::string::npos) << text->text;
    // The sixth step of the smoothing: 128, not the 599 of a fresh start.
    EXPECT_NE(text->text.find("FPS: <color=#00ff00ff>128</color>"), std::string::npos) << text->text;
}

TEST_F(FramerateCounter, HeldKeysDoNotToggleOnlyReleasesDo) {
    engine.input().press_key("F3");
    frames(3);
    EXPECT_TRUE(counter->visible);
    engine.input().release_key("F3");
    frames(1);
    EXPECT_FALSE(counter->visible);
}

TEST_F(FramerateCounter, AnUnknownQualityLevelIsNamedSo) {
    // Only indices 0 to 2 have names, so 7 must give a fixed word and not read past the list.
    engine.app().device.quality_level = 7;
    frames(1);
    EXPECT_NE(text->text.find("Quality Settings: unknown\n"), std::string::npos) << text->text;
}

}  // namespace
