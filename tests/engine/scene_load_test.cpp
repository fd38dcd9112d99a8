/*
 * Registers small scenes and checks what a load keeps, destroys, prepares and wakes. A scene has
 * an index, a name, optional jobs to prepare it and a function that builds it. Asking for a load
 * only queues it, so the tests run frames before looking at the result, while load_scene_now acts
 * at once. SetUp uses the latter, so each test begins in the Menu scene.
 */
#include <gtest/gtest.h>

#include "engine/probe.h"
#include "platform/base/log.h"

namespace rf::test {
namespace {

struct SceneLoads : ::testing::Test, EngineFixture {
    int prepared = 0;
    void SetUp() override {
        engine.register_scene({0, "Menu", {}, [this](Engine& e) { e.create("MenuObj").add<Probe>(journal, "menu"); }});
        engine.register_scene({2, "Rallyfield",
                               [this] {
                                   std::vector<std::function<void()>> jobs;
                                   for (int i = 0; i < 4; ++i) jobs.push_back([this] { ++prepared; });
                                   return jobs;
                               },
                               [this](Engine& e) { e.create("ball").add<Probe>(journal, "ball"); }});
        engine.load_scene_now(0);
    }
};

TEST_F(SceneLoads, KeepSurvivorsAndDestroyTheRest) {
    auto& ads = engine.create("ads");
    auto& child = engine.create("banner", &ads);
    // Keeping an object keeps its children too. The pointers are compared below to show that these
    // are the same objects and not rebuilt ones.
    engine.keep_across_loads(ads);
    frames(1);
    engine.load_scene(2);
    EXPECT_NE(engine.find("MenuObj"), nullptr);  // the load happens at the end of the frame
    frames(1);
    EXPECT_EQ(engine.find_any("MenuObj"), nullptr);
    EXPECT_EQ(engine.find("ads"), &ads);
    EXPECT_EQ(engine.find("ads/banner"), &child);
    EXPECT_NE(engine.find("ball"), nullptr);
    EXPECT_EQ(engine.scene_index(), 2);
    EXPECT_EQ(engine.scene_name(), "Rallyfield");
    EXPECT_NE(std::find(journal.begin(), journal.end(), "menu:destroy"), journal.end());
}

TEST_F(SceneLoads, ByNameAndUnknownOnes) {
    engine.load_scene("Rallyfield");
    frames(1);
    EXPECT_EQ(engine.scene_index(), 2);
    log_take();
    engine.load_scene(7);
    engine.load_scene("Nowhere");
    frames(1);
    EXPECT_EQ(engine.scene_index(), 2);
    // One line for each refused request, the unknown index and the unknown name; the current scene
    // stays loaded.
    EXPECT_EQ(log_take().size(), 2u);
}

TEST_F(SceneLoads, InTheBackgroundReportRealProgress) {
    auto load = engine.load_scene_async(2);
    std::vector<float> progress;
    while (!load->done) {
        frames(1);
        progress.push_back(load->progress);
        // Ends the test if the load never finishes, which would otherwise loop for ever.
        ASSERT_LT(progress.size(), 20u);
    }
    // One of the four jobs runs in each frame, so progress rises by a quarter. Quarters are exact
    // in a float, which makes the plain comparison valid.
    EXPECT_EQ(progress, (std::vector<float>{0.25f, 0.5f, 0.75f, 1.f}));
    EXPECT_EQ(prepared, 4);
    EXPECT_NE(engine.find("ball"), nullptr);
}

TEST_F(SceneLoads, ComponentsOfABuiltSceneWakeAfterTheBuild) {
    struct Reader : Component {
        int seen = -1;
        int field = 0;
        // Copies the field as it stands at waking: 5 if that comes after the build, 0 if it came
        // inside add, and -1 if it never came.
        void awake() override { seen = field; }
    };
    Reader* reader = nullptr;
    engine.register_scene({1, "Levels", {}, [&](Engine& e) {
                               reader = &e.create("r").add<Reader>();
                               reader->field = 5;   // filled after add, like a scene file's data
                           }});
    engine.load_scene_now(1);
    ASSERT_NE(reader, nullptr);
    EXPECT_EQ(reader->seen, 5);
}

}  // namespace
}  // namespace rf::test
