// The texture crop: the largest centred square of its texture, written as a 24-bit PNG under
// the data folder, whole or not at all, with the sizes logged on the way.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "diagnostics/CropImage.h"
#include "diagnostics/GetReadableTexture.h"
#include "diagnostics/png_file.h"
#include "platform/base/log.h"
#include "platform/engine/engine.h"
#include "platform/engine/render_targets.h"

namespace {

namespace fs = std::filesystem;

/// Every pixel different from its neighbours, so a cut one pixel off shows.
std::shared_ptr<rf::Texture> patterned(int width, int height) {
    auto texture = std::make_shared<rf::Texture>("pattern", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &texture->rgba[(std::size_t(y) * width + x) * 4];
            // The values wrap at 256, but a step of one column still changes red by 7 and a step
            // of one row changes green by 13.
            p[0] = std::uint8_t(x * 7 + y);
            p[1] = std::uint8_t(y * 13 + x / 3);
            p[2] = std::uint8_t((x ^ y) * 5);
            p[3] = std::uint8_t(x + y);   // alpha: dropped in the file
        }
    return texture;
}

/// The entries of a folder.
std::vector<fs::path> listing(const fs::path& folder) {
    // Lists one level only and in no set order, so callers compare it with a single expected
    // entry.
    return {fs::directory_iterator(folder), fs::directory_iterator()};
}

std::vector<std::string> texts(const std::vector<rf::LogLine>& lines) {
    std::vector<std::string> out;
    for (const auto& line : lines) out.push_back(line.text);
    return out;
}

// Gives each test an engine with one CropImage, no texture set and a data folder that does not
// exist yet. A test sets the texture, presses A for one frame, then reads the log and the output
// folder.
class TextureCrop : public ::testing::Test {
protected:
    void SetUp() override {
        // The process id keeps tests that run in parallel processes out of each other's folders.
        folder = fs::temp_directory_path() / ("rally-crop-" + std::to_string(::getpid()));
        fs::remove_all(folder);
        fs::create_directories(folder);
        // Only the parent folder is made; tests rely on the data folder itself being absent, or
        // put a file in its place.
        engine.app().data_folder = folder / "data";
        crop = &engine.create("Cropper").add<CropImage>();
        engine.frame(1.0 / 60);
        // Drops what was logged during set-up, so that the line counts in the tests start from
        // zero.
        rf::log_take();
    }
    void TearDown() override { fs::remove_all(folder); }

    fs::path output() const { return CropImage::OutputPath(engine.app().data_folder); }

    // The key stays down after this returns; the crop is expected within this one frame.
    void press_a() {
        engine.input().press_key("A");
        engine.frame(1.0 / 60);
    }
    void release_a() {
        engine.input().release_key("A");
        engine.frame(1.0 / 60);
    }

    fs::path folder;
    rf::Engine engine;
    // Points at the component created in the engine, so it must not be used once that object is
    // gone.
    CropImage* crop = nullptr;
};

// A texture size with the square expected from it: side is the shorter edge, x and y the texture's
// first column and row kept. For 1024 x 768 the side is 768 and x is (1024 - 768) / 2 = 128.
struct CutCase {
    const char* name;
    int width, height;
    int side, x, y;
};

void PrintTo(const CutCase& c, std::ostream* out) { *out << c.name; }

class TextureCut : public TextureCrop, public ::testing::WithParamInterface<CutCase> {};

TEST_P(TextureCut, WritesTheLargestCentredSquare) {
    const CutCase& c = GetParam();
    crop->t = patterned(c.width, c.height);
    press_a();

    const std::string size = "w " + std::to_string(c.width) + " h " + std::to_string(c.height);
    // The size is logged twice and then the square's pixel count, so Landscape gives "w 1024 h
    // 768" two times and "c 589824".
    EXPECT_EQ(texts(rf::log_take()),
              (std::vector<std::string>{size, size, "c " + std::to_string((long long)c.side * c.side)}));
    const auto png = rf::test::read_png(output());
    ASSERT_TRUE(png) << output();
    EXPECT_EQ(png->width, c.side);
    EXPECT_EQ(png->height, c.side);
    EXPECT_EQ(png->channels, 3) << "24-bit RGB without alpha";
    int wrong = 0;
    for (int y = 0; y < c.side; ++y)
        for (int x = 0; x < c.side; ++x) {
            // Pixel (x, y) of the file comes from (x + c.x, y + c.y) of the texture, with 4 bytes
            // a pixel there and 3 in the file. In OddMargin the file's first pixel is the
            // texture's column 250.
            const std::uint8_t* want = &crop->t->rgba[(std::size_t(y + c.y) * c.width + (x + c.x)) * 4];
            const std::uint8_t* got = &png->rgb[(std::size_t(y) * c.side + x) * 3];
            wrong += want[0] != got[0] || want[1] != got[1] || want[2] != got[2];
        }
    EXPECT_EQ(wrong, 0);
}

// An odd margin is halved rounding down: Portrait has 101 spare rows, 50 cut before the square and
// 51 after it.
INSTANTIATE_TEST_SUITE_P(Textures, TextureCut,
                         ::testing::Values(CutCase{"Landscape", 1024, 768, 768, 128, 0},
                                           // 250 columns cut away on the near side, 251 on the far side.
                                           CutCase{"OddMargin", 1001, 500, 500, 250, 0},
                                           CutCase{"Portrait", 300, 401, 300, 0, 50},
                                           CutCase{"Square", 256, 256, 256, 0, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TextureCrop, MakesTheFolderOnAFreshMachineAndLeavesNoTemporaryFile) {
    crop->t = patterned(64, 32);
    // Makes sure the folder found after the press was made by the crop, not by the fixture.
    ASSERT_FALSE(fs::exists(engine.app().data_folder));
    press_a();
    ASSERT_TRUE(fs::exists(output()));
    const auto entries = listing(output().parent_path());
    EXPECT_EQ(entries, std::vector<fs::path>{output()});
}

TEST_F(TextureCrop, AHeldKeyCropsOnceAndEachNewPressAgain) {
    crop->t = patterned(20, 10);
    press_a();
    for (int i = 0; i < 10; ++i) engine.frame(1.0 / 60);   // still held
    // One crop logs three lines, so eleven frames with the key down made just one.
    EXPECT_EQ(rf::log_take().size(), 3u);

    crop->t = patterned(30, 10);
    // The release gets a frame of its own, so that the next press is seen as a new one.
    release_a();
    press_a();
    EXPECT_EQ(rf::log_take().size(), 3u);
    const auto png = rf::test::read_png(output());
    ASSERT_TRUE(png);
    EXPECT_EQ(png->width, 10) << "the old file is replaced";
}

TEST_F(TextureCrop, AnUnwritableFolderLogsOnceAndWritesNothing) {
    // A file where the data folder should be: no folder can be made under it, not even by root.
    std::ofstream(folder / "data") << "not a folder";
    crop->t = patterned(40, 20);
    press_a();
    const auto lines = rf::log_take();
    // The three lines of a normal crop come first and the error last: the count, 20 x 20 = 400, is
    // logged before the write fails.
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[2].text, "c 400");
    EXPECT_TRUE(lines[3].error);
    EXPECT_NE(lines[3].text.find(output().string()), std::string::npos) << lines[3].text;
    // The message carries the system's own reason as well as the path.
    EXPECT_NE(lines[3].text.find("Not a directory"), std::string::npos) << lines[3].text;
    const auto entries = listing(folder);
    EXPECT_EQ(entries, std::vector<fs::path>{folder / "data"});
}

TEST_F(TextureCrop, AFailedReplaceKeepsWhatWasThere) {
    // What stands at the output path cannot be replaced by a file: it stays, and no part of
    // the new picture is left beside it.
    fs::create_directories(output() / "in the way");
    crop->t = patterned(40, 20);
    press_a();
    const auto lines = rf::log_take();
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_TRUE(lines[3].error);
    // The folder at the output path is not empty, so a plain rename of a file over it fails; it
    // must survive with its content.
    EXPECT_TRUE(fs::is_directory(output() / "in the way"));
    const auto entries = listing(output().parent_path());
    EXPECT_EQ(entries, std::vector<fs::path>{output()});
}

TEST_F(TextureCrop, WithoutATextureSaysSoAndWritesNothing) {
    press_a();
    const auto lines = rf::log_take();
    // The error stands alone: no size is logged when there is no texture to measure.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0].error);
    EXPECT_FALSE(fs::exists(output()));
}

/// A graphics back end that has no render target to give.
class NoTargets : public rf::RenderTargets {
public:
    // The screen's id serves as the answer for "no target", which the crop has to notice before it
    // copies anything.
    rf::RenderTargetId get_temporary(int, int) override { return rf::kScreenTarget; }
    void release_temporary(rf::RenderTargetId) override {}
    void blit(const rf::Texture&, rf::RenderTargetId) override {}
    rf::RenderTargetId active() const override { return rf::kScreenTarget; }
    void set_active(rf::RenderTargetId) override {}
    void read_pixels(int, int, int, int, rf::Texture&, int, int) override {}
    int live_temporaries() const override { return 0; }
};

// With render_targets false the engine gets NoTargets in place of its own back end; the size is
// that of the texture.
struct NothingRealCase {
    const char* name;
    bool render_targets;
    int width, height;
};

void PrintTo(const NothingRealCase& c, std::ostream* out) { *out << c.name; }

class NothingReal : public TextureCrop, public ::testing::WithParamInterface<NothingRealCase> {};

TEST_P(NothingReal, KeepsThePictureWrittenBefore) {
    const NothingRealCase& c = GetParam();
    fs::create_directories(output().parent_path());
    const std::string before = "an earlier picture";
    // The temporary stream closes at the end of this statement, so the bytes are in the file
    // before the crop runs.
    std::ofstream(output(), std::ios::binary) << before;
    if (!c.render_targets) engine.set_render_targets(std::make_unique<NoTargets>());
    crop->t = patterned(c.width, c.height);
    press_a();
    const auto lines = rf::log_take();
    ASSERT_FALSE(lines.empty());
    // Only the last line is checked, so the cases may log different lines before the error.
    EXPECT_TRUE(lines.back().error);
    EXPECT_NE(lines.back().text.find("the file there is kept"), std::string::npos) << lines.back().text;
    std::ifstream in(output(), std::ios::binary);
    const std::string after((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_EQ(after, before);
    EXPECT_EQ(listing(output().parent_path()), std::vector<fs::path>{output()});
}

// The first case has a sound texture and fails for want of a target; the other two have a target
// but no pixels, and NoRows shows that a width above zero is not enough.
INSTANTIATE_TEST_SUITE_P(Textures, NothingReal,
                         ::testing::Values(NothingRealCase{"NoRenderTarget", false, 40, 20},
                                           NothingRealCase{"EmptyTexture", true, 0, 0},
                                           NothingRealCase{"NoRows", true, 16, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(ReadableTexture, CopiesThroughARenderTargetAndPutsTheActiveOneBack) {
    rf::Engine engine;
    rf::RenderTargets& targets = engine.render_targets();
    const rf::RenderTargetId mine = targets.get_temporary(8, 8);
    // A target other than the default is made active, so that a copy which merely went back to the
    // screen would be caught.
    targets.set_active(mine);
    const auto source = patterned(37, 23);
    const rf::Texture copy = GetReadableTexture::GetTexture(targets, *source);
    EXPECT_EQ(copy.width, 37);
    EXPECT_EQ(copy.height, 23);
    // Compares all four channels, so alpha and row order must survive the copy, unlike in the
    // cropped file.
    EXPECT_EQ(copy.rgba, source->rgba);
    EXPECT_EQ(targets.active(), mine);
    // The one still alive is the test's own target.
    EXPECT_EQ(targets.live_temporaries(), 1) << "the temporary target is released";
}

}  // namespace
