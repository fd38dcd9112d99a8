/*
 * Exercises widgets and helpers by calling them directly, without stepping a frame: colour tags,
 * buttons, input fields, sliders, camera rays and random numbers. Where an Engine appears, it is
 * there to create the object that carries the component under test. The camera tests assume a
 * screen of 1280 by 720 and check rays against simple directions, a round trip to the screen or a
 * separate calculation.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/probe.h"
#include "platform/engine/camera.h"
#include "platform/engine/color.h"
#include "platform/base/random.h"
#include "platform/engine/ui.h"

namespace rf::test {
namespace {

TEST(ColorTags, SplitTextIntoColouredRuns) {
    auto runs = parse_color_tags("Score <color=#ff0000ff>11</color> : 9", Color::white());
    // Stops the test here on a wrong count, since the lines below index the runs.
    ASSERT_EQ(runs.size(), 3u);
    EXPECT_EQ(runs[0].text, "Score ");
    EXPECT_EQ(runs[1].text, "11");
    EXPECT_EQ(runs[1].color, Color::red());
    EXPECT_EQ(runs[2].text, " : 9");
}

// A tag is removed only if its colour is valid and it is closed; otherwise the text shows as
// typed. The last case is well formed, so the test cannot pass by stripping nothing.
TEST(ColorTags, MalformedTagsStayLiteral) {
    struct Case {
        const char* text;
        const char* shown;
    } cases[] = {
        {"<color=#zz0000>x</color>", "<color=#zz0000>x</color>"},
        {"<color=#ff0000>unclosed", "<color=#ff0000>unclosed"},
        {"a < b", "a < b"},
        {"</color>", "</color>"},
        {"<color=#00ff00>ok</color>", "ok"},
    };
    for (auto& c : cases) EXPECT_EQ(strip_color_tags(c.text), c.shown) << c.text;
}

TEST(Widgets, ButtonsClickOnlyWhenActiveAndInteractable) {
    Engine engine;
    auto& o = engine.create("Next");
    auto& b = o.add<Button>();
    int clicks = 0;
    b.on_click.push_back([&] { ++clicks; });
    EXPECT_TRUE(b.click());
    b.interactable = false;
    EXPECT_FALSE(b.click());
    b.interactable = true;
    // The button is interactable again by now, so only the inactive object can refuse the click.
    o.set_active(false);
    EXPECT_FALSE(b.click());
    EXPECT_EQ(clicks, 1);
}

TEST(Widgets, InputFieldKeepsToItsLimitInCharacters) {
    Engine engine;
    auto& f = engine.create("Name").add<InputField>();
    f.character_limit = 4;
    f.set_text("Zoë Smith");
    // The ë takes two bytes in UTF-8, so these four characters are five bytes. A limit counted in
    // bytes would have lost the space.
    EXPECT_EQ(f.text(), "Zoë ");
    f.set_text("\xff\xfe\xfd\xfc\xfb");   // not UTF-8: counted byte by byte
    EXPECT_EQ(f.text().size(), 4u);
}

TEST(Widgets, SliderStaysWithinZeroToOne) {
    Engine engine;
    auto& s = engine.create("Volume").add<Slider>();
    s.set_value(2);
    EXPECT_EQ(s.value(), 1.f);
    s.set_value(-1);
    EXPECT_EQ(s.value(), 0.f);
}

TEST(CameraRays, ScreenRightIsWorldPlusXSeenFromBehindThePlayer) {
    Engine engine;
    auto& cam = engine.create("Main Camera");
    cam.set_tag("MainCamera");
    cam.set_position({0, 2, -4});
    auto& camera = cam.add<Camera>();
    ASSERT_EQ(engine.main_camera(), &camera);
    Ray centre = camera.screen_point_to_ray(640, 360, 1280, 720);
    EXPECT_NEAR(centre.direction.z, 1, 1e-5);
    Ray right = camera.screen_point_to_ray(1200, 360, 1280, 720);
    EXPECT_GT(right.direction.x, 0.1f);
    // Screen y grows downwards, so a small y gives a ray that points up.
    Ray top = camera.screen_point_to_ray(640, 10, 1280, 720);
    EXPECT_GT(top.direction.y, 0.1f);
    // Round trip: a point three units along the ray must project back to the pixel the ray was
    // made from.
    Vec3 back = camera.world_to_screen_point(right.origin + right.direction * 3, 1280, 720);
    EXPECT_NEAR(back.x, 1200, 0.5);
    EXPECT_NEAR(back.y, 360, 0.5);
}

// The camera keeps tan(fov / 2) and the axes of the last rotation it was asked about: a new
// field of view, a turn of the camera or a ray from another pose must each be seen at once.
TEST(CameraRays, FollowEveryChangeOfFieldOfViewAndPose) {
    Engine engine;
    auto& cam = engine.create("Cam");
    auto& camera = cam.add<Camera>();
    // Maps the pixel to -1..1 on each axis and scales it by the tangent of half the field of view,
    // with x also widened by the aspect ratio. For 50 degrees and x 1200: 0.875 * 0.4663 * 1.7778
    // is about 0.725 to the right for each unit forward.
    auto fresh = [](Vec3 position, Quat rotation, float fov, float x, float y) {
        // What the ray must be, worked out from scratch.
        const float tan_half = std::tan(fov * 3.14159265f / 360.f);
        const float nx = (2.f * x / 1280 - 1.f) * tan_half * (1280.f / 720.f);
        const float ny = (1.f - 2.f * y / 720) * tan_half;
        const Vec3 d = rotation.rotate({0, 0, 1}) + rotation.rotate({1, 0, 0}) * nx + rotation.rotate({0, 1, 0}) * ny;
        return Ray{position, d.normalized()};
    };
    const Quat turned = Quat::axis_angle(Vec3{0.2f, 1, 0}.normalized(), 0.5f);
    struct Case {
        float fov;
        Vec3 position;
        Quat rotation;
    };
    // The order matters, as each case follows on from the state the one before left: an exact
    // repeat, a new field of view, a new pose, another field of view, then the rotation back to
    // its default.
    for (const Case& c : {Case{50, {0, 2, -4}, {}}, Case{50, {0, 2, -4}, {}}, Case{30, {0, 2, -4}, {}},
                          Case{30, {1, 1, 1}, turned}, Case{70, {1, 1, 1}, turned}, Case{70, {1, 1, 1}, {}}}) {
        camera.vertical_fov_degrees = c.fov;
        cam.set_position(c.position);
        cam.set_rotation(c.rotation);
        for (float x : {0.f, 640.f, 1200.f}) {
            const Ray want = fresh(cam.position(), cam.rotation(), c.fov, x, 100);
            const Ray got = camera.screen_point_to_ray(x, 100, 1280, 720);
            EXPECT_EQ(got.origin, want.origin);
            EXPECT_LT(distance(got.direction, want.direction), 1e-6f) << "fov " << c.fov << " x " << x;
            // Asks about another pose between two questions about the camera's own, so axes kept
            // from this call would spoil the next ray if they were reused wrongly.
            const Ray other = camera.screen_point_to_ray_from({5, 5, 5}, turned, x, 100, 1280, 720);
            EXPECT_LT(distance(other.direction, fresh({5, 5, 5}, turned, c.fov, x, 100).direction), 1e-6f);
        }
    }
}

TEST(Randomness, HalfOpenRangesAndRepeatableSeeds) {
    Random a(42), b(42);
    bool saw_low = false;
    for (int i = 0; i < 1000; ++i) {
        int n = a.range(1, 3);
        // Draws from b once for each draw from a, which keeps the two generators in step.
        ASSERT_EQ(n, b.range(1, 3));
        ASSERT_TRUE(n == 1 || n == 2);
        saw_low |= n == 1;
    }
    EXPECT_TRUE(saw_low);
    // An empty or reversed range yields its lower bound.
    EXPECT_EQ(a.range(5, 5), 5);
    EXPECT_EQ(a.range(5, 2), 5);
    // The width of this range is 4294967295, too large for an int, so computing it as one would
    // overflow. The lower bound is written as a subtraction because 2147483648 does not fit an int
    // either.
    int extreme = a.range(-2147483647 - 1, 2147483647);
    EXPECT_LT(extreme, 2147483647);
}

}  // namespace
}  // namespace rf::test
