#pragma once
// The engine: owns the objects of the loaded scene and of the survivors, runs the frame, the
// clocks, timers and sequences, physics, messages, input, sound and scene loading.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/app_services.h"
#include "platform/engine/audio.h"
#include "platform/engine/body.h"
#include "platform/engine/camera.h"
#include "platform/engine/component.h"
#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/render_targets.h"
#include "platform/engine/ui_input.h"

namespace rf {

/// A scene the game can load: by build index or by name. `prepare` returns the asset jobs that
/// a background load runs one per frame (its progress); `build` then creates the objects.
struct SceneDef {
    int index = 0;
    std::string name;
    std::function<std::vector<std::function<void()>>()> prepare;
    std::function<void(Engine&)> build;
};

/// Progress of a background scene load; the scene switches at the end of the frame in which
/// the last asset job ran.
struct AsyncLoad {
    int scene_index = -1;
    float progress = 0;   // 0..1, the share of asset jobs done
    bool done = false;
};

class Engine {
public:
    /// Physics runs in fixed steps of this length of game time.
    static constexpr double kFixedStep = 1.0 / 240.0;
    /// At most this many physics steps per frame, so a slow frame cannot snowball.
    static constexpr int kMaxStepsPerFrame = 16;
    /// The world's gravity, units per second squared.
    static constexpr Vec3 kGravity{0, -9.81f, 0};

    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- Objects -------------------------------------------------------------------------
    GameObject& create(std::string name, GameObject* parent = nullptr);
    /// Gives `object` a physics body; `layer` and pose come from the object.
    void add_body(GameObject& object, const BodyDesc& desc);
    /// Destroys the object and its children at the end of the frame.
    void destroy(GameObject& object);
    /// Keeps `object` (a root) alive across scene loads.
    void keep_across_loads(GameObject& object);

    /// The first active object with this name, or at this "a/b/c" path.
    GameObject* find(std::string_view name_or_path) const;
    /// Like find, but sees inactive objects too (the driver addresses panels this way).
    GameObject* find_any(std::string_view name_or_path) const;
    GameObject* find_with_tag(std::string_view tag) const;
    std::vector<GameObject*> find_all_with_tag(std::string_view tag) const;
    /// Every live object in creation order (roots and children alike).
    std::vector<GameObject*> objects() const;
    /// The first component of type T on an active object.
    template <class T>
    T* find_component() const {
        for (auto* o : objects())
            if (o->active_in_hierarchy())
                if (auto* t = o->get<T>()) return t;
        return nullptr;
    }

    // --- Messages ------------------------------------------------------------------------
    /// Calls the operation `name` on every component of `target` that has one. When none
    /// answers, logs an error naming the message and the object; nothing else changes.
    bool send_message(GameObject& target, std::string_view name, const MessageArg& arg = {});

    // --- Time ----------------------------------------------------------------------------
    double time() const { return time_; }                    // game time since start
    double unscaled_time() const { return unscaled_time_; }
    float delta_time() const { return float(delta_time_); }  // this frame's game time
    float unscaled_delta_time() const { return float(unscaled_delta_); }
    float time_scale() const { return time_scale_; }
    void set_time_scale(float scale) { time_scale_ = scale < 0 ? 0 : scale; }
    std::int64_t frame_count() const { return frame_; }

    /// Runs one frame of `unscaled_dt` seconds, in the order written in engine.cpp.
    void frame(double unscaled_dt);

    // --- Timers (used by Component) ------------------------------------------------------
    void schedule(Component& owner, std::string name, double delay, double period);
    void cancel_calls(const Component& owner, std::string_view name = {});
    bool has_calls(const Component& owner, std::string_view name) const;
    /// Fixes when a sequence's new wait ends, from the clocks of this moment.
    void arm_wait(SequenceWait& wait) const;
    /// A component started a sequence: the sequence pass visits it from now on.
    void note_sequence_owner(Component& owner);

    // --- Scenes --------------------------------------------------------------------------
    void register_scene(SceneDef def);
    /// Loads at the end of this frame; an unknown index or name logs an error.
    void load_scene(int index);
    void load_scene(std::string_view name);
    /// Prepares the scene's assets over the next frames, then switches to it.
    std::shared_ptr<const AsyncLoad> load_scene_async(int index);
    /// Builds a scene at once (start-up and tests).
    void load_scene_now(int index);
    /// Logs an error line for every required reference left empty in the live objects (object
    /// path and field) and returns how many there are. Runs after every scene build; debug
    /// builds then stop at a failed assertion unless `assert_wiring` is off.
    std::size_t check_wiring() const;
    /// Tests that build part of a scene on purpose turn this off.
    bool assert_wiring = true;
    int scene_index() const { return scene_index_; }
    const std::string& scene_name() const { return scene_name_; }

    // --- Services ------------------------------------------------------------------------
    Input& input() { return input_; }
    const Input& input() const { return input_; }
    /// What the pointer and the keyboard do to the UI (hover, press, focus, clicks).
    UiInput& ui() { return ui_; }
    const UiInput& ui() const { return ui_; }
    AudioBackend& audio() { return *audio_; }
    void set_audio(std::unique_ptr<AudioBackend> backend);
    /// The graphics back end's render targets (in memory until a window gives its own).
    RenderTargets& render_targets() { return *render_targets_; }
    void set_render_targets(std::unique_ptr<RenderTargets> targets);
    AppServices& app() { return app_; }
    const AppServices& app() const { return app_; }
    physics::World& physics() { return *physics_; }
    /// The active object tagged "MainCamera" that has a camera.
    Camera* main_camera() const;
    std::optional<RaycastHit> raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t layer_mask);
    GameObject* object_by_id(ObjectId id) const;
    /// The active UI objects in drawing order (ui_order.h), kept until the objects change.
    const std::vector<GameObject*>& ui_order() const;

    /// Back ends that deliver their notifications on the game thread (the ad networks) run
    /// their hooks once per frame, after the components of the frame have started and before
    /// physics, in the order they were added. A hook lives as long as the engine.
    void add_frame_hook(std::function<void()> hook) { frame_hooks_.push_back(std::move(hook)); }

    /// Called at the end of every frame (the desktop shell draws from here, tests observe).
    std::function<void()> on_frame_end;
    /// Called after every physics step, once its contacts were delivered (for observers that
    /// must see each step, such as the bot's match statistics).
    std::function<void()> on_physics_step;

private:
    friend class GameObject;
    struct Timer;
    void start_pending_components();
    void step_physics(double game_dt);
    void deliver_contacts();
    void run_timers();
    void run_sequences();
    void end_of_frame();
    /// Calls update (or late_update) of every started component of an active object that has
    /// one, in object order. Components added during the pass join the next one.
    void update_pass(bool late);
    /// The component lists below, rebuilt when objects or components came or went.
    void refresh_component_lists();
    /// Every component of every object, in object order: the frame's passes walk this list
    /// instead of each object's own.
    const std::vector<Component*>& all_components();
    void destroy_now(GameObject& object);
    void switch_scene(int index);
    void sync_body_enabled(GameObject& object);
    /// Something a look-up by tag, activity or component depends on changed.
    void objects_changed() { ++objects_version_; }
    const SceneDef* scene_def(int index) const;

    std::vector<std::unique_ptr<GameObject>> objects_;
    bool building_scene_ = false;   // components of a scene being built wake when it is complete
    ObjectId next_id_ = 1;
    std::map<ObjectId, GameObject*> by_id_;
    std::vector<GameObject*> bodied_;   // the objects with a physics body
    // Of those, the kinematic ones (each step hands them their targets) and the others with a
    // rigid body (each step moves their objects), as of the world's bodies_version.
    struct MovingBodies {
        std::vector<GameObject*> kinematic;
        std::vector<GameObject*> simulated;
        std::uint64_t version = ~std::uint64_t{0};
        std::uint64_t bodied_version = ~std::uint64_t{0};
    } moving_;
    std::uint64_t bodied_version_ = 0;   // bumped whenever bodied_ changes
    void refresh_moving_bodies();
    std::uint64_t objects_version_ = 0;
    // The main camera as last looked up, good while objects_version_ stays the same: the
    // drag control, the bot and the renderer ask for it every frame.
    mutable Camera* main_camera_ = nullptr;
    mutable std::uint64_t main_camera_version_ = ~std::uint64_t{0};
    struct ComponentLists {
        std::vector<Component*> all;
        std::vector<Component*> updating;        ///< Those whose class overrides update.
        std::vector<Component*> late_updating;   ///< Those whose class overrides late_update.
        std::vector<Component*> unstarted;       ///< Not started yet, in object order.
        /// The objects' version at which no unstarted component was ready to start.
        std::uint64_t none_to_start = ~std::uint64_t{0};
        /// Those with sequences (Component::sequence_owner_); in object order when !unsorted.
        std::vector<Component*> sequence_owners;
        bool owners_unsorted = false;
        std::uint64_t version = ~std::uint64_t{0};
    } components_;
    std::vector<Component*> pass_;   // the components one pass calls, reused frame after frame
    // The UI's drawing order as last worked out, good while objects_version_ stays the same.
    mutable std::vector<GameObject*> ui_order_;
    mutable std::uint64_t ui_order_version_ = ~std::uint64_t{0};
    bool destroys_pending_ = false;   // some object waits for the end of the frame to go

    double time_ = 0, unscaled_time_ = 0, delta_time_ = 0, unscaled_delta_ = 0, accumulator_ = 0;
    float time_scale_ = 1;
    std::int64_t frame_ = 0;

    std::vector<Timer> timers_;
    std::vector<std::function<void()>> frame_hooks_;
    std::uint64_t timer_seq_ = 0;

    std::map<int, SceneDef> scenes_;
    int scene_index_ = -1;
    std::string scene_name_;
    std::optional<int> pending_load_;
    struct BackgroundLoad {
        std::shared_ptr<AsyncLoad> state;
        std::vector<std::function<void()>> jobs;
        std::size_t next = 0;
    };
    std::optional<BackgroundLoad> background_;

    Input input_;
    UiInput ui_;
    std::unique_ptr<AudioBackend> audio_;
    std::unique_ptr<RenderTargets> render_targets_;
    AppServices app_;
    std::unique_ptr<physics::World> physics_;
};

}  // namespace rf
