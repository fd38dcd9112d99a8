// The texture crop's copy on the desktop goes through a framebuffer on the GPU: the same
// pixels as the copy in memory, the active framebuffer as it was, nothing left allocated.
#include <gtest/gtest.h>

#include <cstdint>

#include "app/desktop/device_facts.h"
#include "app/gl/gl_api.h"
#include "app/gl/gl_render_targets.h"
#include "desktop_test_support.h"
#include "diagnostics/GetReadableTexture.h"
#include "platform/engine/app_services.h"
#include "platform/engine/render_targets.h"

namespace rf {
namespace {

// Runs GetReadableTexture::GetTexture through GlRenderTargets on a real GL context and compares
// the result, byte for byte, with the source and with the copy made by the memory targets. The
// fixture opens the shell and makes its window current before each body, since the bodies call GL
// directly. Other tests check the framebuffer binding and the count of live temporaries around a
// copy, and the device facts read from the window. The pattern varies by column and row, alpha
// included, so flipped, shifted or blended pixels show up: pixel (3, 2) is 23, 27, 5, 252.
Texture patterned(int width, int height) {
    Texture texture("pattern", width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &texture.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = std::uint8_t(x * 7 + y);
            p[1] = std::uint8_t(y * 13 + x / 3);
            p[2] = std::uint8_t((x ^ y) * 5);
            p[3] = std::uint8_t(255 - x);
        }
    return texture;
}

GLint bound_framebuffer() {
    // If the query fails, GL leaves this untouched, and -1 matches neither the screen's 0 nor a
    // target's id.
    GLint bound = -1;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &bound);
    return bound;
}

class GpuReadback : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure here makes gtest skip the test body, so no GL call runs without a
        // working shell.
        ASSERT_TRUE(fixture.shell().ok()) << fixture.shell().error();
        fixture.shell().window().make_current();
    }
    test::ShellFixture fixture;
};

TEST_F(GpuReadback, GivesThePixelsOfTheMemoryCopy) {
    GlRenderTargets gpu;
    const auto memory = make_memory_render_targets();
    for (const auto& [w, h] : {std::pair{37, 23}, std::pair{1001, 500}, std::pair{64, 64}}) {
        const Texture source = patterned(w, h);
        const Texture through_gpu = GetReadableTexture::GetTexture(gpu, source);
        const Texture in_memory = GetReadableTexture::GetTexture(*memory, source);
        EXPECT_EQ(through_gpu.width, w);
        EXPECT_EQ(through_gpu.height, h);
        // Checked against the source too, as two copies wrong in the same way would still equal
        // each other.
        EXPECT_EQ(through_gpu.rgba, source.rgba) << w << " x " << h;
        EXPECT_EQ(through_gpu.rgba, in_memory.rgba) << w << " x " << h;
    }
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GpuReadback, LeavesTheActiveTargetAsItWas) {
    GlRenderTargets gpu;
    // The screen first, then a framebuffer of the caller's own.
    ASSERT_EQ(bound_framebuffer(), 0);
    GetReadableTexture::GetTexture(gpu, patterned(16, 9));
    EXPECT_EQ(bound_framebuffer(), 0);
    EXPECT_EQ(gpu.live_temporaries(), 0);

    const RenderTargetId mine = gpu.get_temporary(32, 32);
    ASSERT_NE(mine, kScreenTarget);
    gpu.set_active(mine);
    GetReadableTexture::GetTexture(gpu, patterned(16, 9));
    // The target's id is compared directly with GL's binding, so this relies on the id being the
    // framebuffer's name.
    EXPECT_EQ(bound_framebuffer(), GLint(mine));
    EXPECT_EQ(gpu.active(), mine);
    EXPECT_EQ(gpu.live_temporaries(), 1) << "only the caller's own is left";
    gpu.release_temporary(mine);
    EXPECT_EQ(bound_framebuffer(), 0) << "a released target does not stay bound";
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(GpuReadback, TheDriverNamesTheGraphicsDeviceAndTheDisplayMode) {
    DeviceInfo device;
    read_window_device_facts(fixture.shell().window(), device);
    EXPECT_NE(device.graphics_device, "");
    EXPECT_NE(device.graphics_device, "headless");
    // Zero passes here and for the refresh rate below; only negative values fail.
    EXPECT_GE(device.graphics_memory_mb, 0);
    EXPECT_GT(device.display_width, 0);
    EXPECT_GT(device.display_height, 0);
    EXPECT_GE(device.display_refresh_hz, 0);
}

}  // namespace
}  // namespace rf
