// A scene builder that leaves a required reference empty is told so, by object path and field,
// once the scene is built (and a debug build stops there); an engine that goes away destroys
// what is left through the normal path, so every on_destroy runs.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/probe.h"
#include "platform/base/log.h"
#include "platform/engine/audio.h"

namespace rf::test {
namespace {

class Follower : public Component {
public:
    GameObject* target = nullptr;
    Component* helper = nullptr;
    void check_wiring(Wiring& wiring) const override {
        wiring.require(target, "Follower.target");
        wiring.require(helper, "Follower.helper");
    }
};

std::size_t errors_naming(const std::vector<LogLine>& lines, const std::string& what) {
    return std::size_t(std::count_if(lines.begin(), lines.end(), [&](const LogLine& l) { return l.error && l.text.find(what) != std::string::npos; }));
}

TEST(Wiring, AnEmptyRequiredReferenceIsNamedWithItsObjectPath) {
    log_set_echo(false);
    log_take();
    Engine engine;
    engine.assert_wiring = false;
    engine.register_scene({0, "Room", {}, [](Engine& e) {
                               auto& rig = e.create("Rig");
                               auto& follower = e.create("Camera", &rig).add<Follower>();
                               follower.target = &rig;   // helper forgotten
                               e.create("Hidden", &rig).set_active(false);
                               e.find_any("Rig/Hidden")->add<Follower>();   // inactive objects count too
                           }});
    engine.load_scene_now(0);
    const auto lines = log_take();
    EXPECT_EQ(errors_naming(lines, "'Rig/Camera' has no Follower.helper"), 1u);
    EXPECT_EQ(errors_naming(lines, "'Rig/Camera' has no Follower.target"), 0u);
    EXPECT_EQ(errors_naming(lines, "'Rig/Hidden' has no Follower.target"), 1u);
    EXPECT_EQ(engine.check_wiring(), 3u);
}

#ifndef NDEBUG
TEST(WiringDeathTest, ADebugBuildStopsAtAnUnwiredScene) {
    EXPECT_DEATH(
        {
            Engine engine;
            engine.register_scene({0, "Room", {}, [](Engine& e) { e.create("Lonely").add<Follower>(); }});
            engine.load_scene_now(0);
        },
        "required references");
}
#endif

/// Clears a static pointer to itself when destroyed, as the match's controller does.
class Registered : public Component {
public:
    static inline Registered* current = nullptr;
    void awake() override { current = this; }
    void on_destroy() override {
        if (current == this) current = nullptr;
    }
};

/// Counts the voices still sounding, in a count that outlives the engine.
class CountingAudio : public AudioBackend {
public:
    explicit CountingAudio(int& sounding) : sounding_(sounding) {}
    VoiceId play(const std::shared_ptr<const AudioClip>&, float, bool) override {
        ++sounding_;
        return ++next_;
    }
    void stop(VoiceId) override { --sounding_; }
    void set_paused(bool) override {}
    bool paused() const override { return false; }

private:
    int& sounding_;
    VoiceId next_ = 0;
};

TEST(Teardown, TheEngineDestroysWhatIsLeftThroughOnDestroy) {
    Journal journal;
    int sounding = 0;
    {
        Engine engine;
        engine.set_audio(std::make_unique<CountingAudio>(sounding));
        auto& root = engine.create("Root");
        root.add<Probe>(journal, "root");
        engine.create("Child", &root).add<Probe>(journal, "child");
        auto& survivor = engine.create("Music");
        survivor.add<Probe>(journal, "survivor");
        engine.keep_across_loads(survivor);
        auto& source = survivor.add<AudioSource>();
        source.clip = std::make_shared<AudioClip>();
        source.loop = true;
        source.play();
        engine.create("Controller").add<Registered>();
        engine.frame(1.0 / 60);
        ASSERT_NE(Registered::current, nullptr);
        ASSERT_EQ(sounding, 1);
        journal.clear();
    }
    EXPECT_EQ(Registered::current, nullptr);
    EXPECT_EQ(sounding, 0);
    // Children before their parents; every object, survivors of loads included.
    EXPECT_EQ(journal, (Journal{"child:destroy", "root:destroy", "survivor:destroy"}));
}

}  // namespace
}  // namespace rf::test
