#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/log.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui_order.h"

namespace rf {

struct Engine::Timer {
    Component* owner = nullptr;
    std::string name;
    double due = 0;
    double period = -1;   // < 0: a one-off delayed call
    std::uint64_t seq = 0;
    bool cancelled = false;
};

Engine::Engine()
    : audio_(std::make_unique<RecordingAudio>()),
      render_targets_(make_memory_render_targets()),
      physics_(std::make_unique<physics::World>(kGravity)) {}

Engine::~Engine() {
    // The remaining objects (the loaded scene's and the survivors of loads) go the way every
    // destroyed object goes: on_destroy runs, children before their parents, so static pointers
    // to them are cleared and their sounds stop. Components may touch other objects while they
    // are destroyed; everything stays alive until every on_destroy has run, then is freed.
    std::vector<GameObject*> order;
    std::function<void(GameObject*)> visit = [&](GameObject* o) {
        for (GameObject* child : o->children_) visit(child);
        order.push_back(o);
    };
    for (auto* o : objects())
        if (!o->parent_) visit(o);
    for (GameObject* o : order)
        for (std::size_t i = 0; i < o->components_.size(); ++i) {
            Component& c = *o->components_[i];
            if (c.awoken_) c.on_destroy();
        }
    timers_.clear();
    for (auto& o : objects_)
        for (auto& c : o->components_) {
            c->stop_all_sequences();
            c->sequences_.clear();
        }
    objects_.clear();
}

// --- The frame ------------------------------------------------------------------------------

void Engine::frame(double unscaled_dt) {
    // 1. Input, the UI, then the clocks. The UI decides what the latched pointer hovers and
    //    presses, drags sliders and applies typing to the focused field; a press it takes is
    //    hidden from game code for the whole press. Click listeners run right after, before
    //    the clocks advance: a click lands between two frames, as a scripted click does, and
    //    a button that pauses the game pauses it before this frame's physics.
    input_.latch();
    ui_.update(*this, input_);
    ui_.deliver_clicks(*this);
    unscaled_delta_ = unscaled_dt;
    delta_time_ = unscaled_dt * time_scale_;
    unscaled_time_ += unscaled_delta_;
    time_ += delta_time_;
    if (auto* recorder = dynamic_cast<RecordingAudio*>(audio_.get())) recorder->now = unscaled_time_;

    // 2. Components created since the last frame start now, before any of them updates.
    start_pending_components();
    // 2b. Notifications of the platform's back ends (ads), so handlers see started components.
    for (std::size_t i = 0; i < frame_hooks_.size(); ++i) frame_hooks_[i]();
    // 3. Physics in fixed steps of game time, with the contacts each step began.
    step_physics(delta_time_);
    // 4. Per-frame work.
    update_pass(false);
    // 5. Delayed and repeating calls, then sequences whose wait is over.
    run_timers();
    run_sequences();
    // 6. Work that must see everything the frame did.
    update_pass(true);
    // 7. Deferred destroys, scene loads and the store flush.
    end_of_frame();
    ++frame_;
    if (on_frame_end) on_frame_end();
}

void Engine::refresh_component_lists() {
    if (components_.version == objects_version_) return;
    components_.all.clear();
    components_.updating.clear();
    components_.late_updating.clear();
    components_.unstarted.clear();
    components_.sequence_owners.clear();
    components_.owners_unsorted = false;
    for (auto& o : objects_)
        for (auto& owned : o->components_) {
            Component* c = owned.get();
            c->order_ = components_.all.size();
            c->sequence_owner_ = !c->sequences_.empty();
            if (c->sequence_owner_) components_.sequence_owners.push_back(c);
            components_.all.push_back(c);
            if (c->runs_update_) components_.updating.push_back(c);
            if (c->runs_late_update_) components_.late_updating.push_back(c);
            if (!c->started_) components_.unstarted.push_back(c);
        }
    components_.version = objects_version_;
}

const std::vector<Component*>& Engine::all_components() {
    refresh_component_lists();
    return components_.all;
}

void Engine::update_pass(bool late) {
    refresh_component_lists();
    // A snapshot: components added during the pass join the next one.
    pass_.clear();
    for (Component* c : late ? components_.late_updating : components_.updating)
        if (c->started_) pass_.push_back(c);
    for (std::size_t i = 0; i < pass_.size(); ++i) {
        Component* c = pass_[i];
        if (c->object_->destroy_pending_ || !c->active()) continue;
        if (late) c->late_update();
        else c->update();
    }
}

void Engine::start_pending_components() {
    refresh_component_lists();
    // A component can only become ready to start by waking or turning active, and both change
    // the objects' version: with the version as it was when none was left, none is.
    if (components_.none_to_start == objects_version_) return;
    std::vector<Component*> pending;
    for (Component* c : components_.unstarted)
        if (c->awoken_ && c->active()) pending.push_back(c);
    const std::uint64_t version = objects_version_;
    for (auto* c : pending) {
        c->started_ = true;
        c->start();
    }
    // Objects that came or went during the starts rebuild the lists anyway.
    if (version != objects_version_) return;
    std::erase_if(components_.unstarted, [](const Component* c) { return c->started_; });
    components_.none_to_start = version;
}

void Engine::step_physics(double game_dt) {
    accumulator_ += game_dt;
    int steps = 0;
    while (accumulator_ + 1e-9 >= kFixedStep && steps < kMaxStepsPerFrame) {
        refresh_moving_bodies();
        for (GameObject* o : moving_.kinematic) physics_->set_pose(o->body_->id, o->position(), o->rotation());
        physics_->step(float(kFixedStep));
        for (GameObject* o : moving_.simulated) {
            // The body moved the object in the world; whatever hangs below it follows.
            const physics::World::Pose pose = physics_->pose(o->body_->id);
            o->set_world(pose.position, pose.rotation);
            o->world_stale_ = true;
            for (GameObject* child : o->children_) child->transform_changed(true);
        }
        deliver_contacts();
        if (on_physics_step) on_physics_step();
        accumulator_ -= kFixedStep;
        ++steps;
    }
    if (steps == kMaxStepsPerFrame) accumulator_ = std::min(accumulator_, kFixedStep);
}

void Engine::refresh_moving_bodies() {
    if (moving_.version == physics_->bodies_version() && moving_.bodied_version == bodied_version_) return;
    moving_.kinematic.clear();
    moving_.simulated.clear();
    for (GameObject* o : bodied_) {
        if (physics_->is_kinematic(o->body_->id)) moving_.kinematic.push_back(o);
        else if (o->body_->has_rigidbody) moving_.simulated.push_back(o);
    }
    moving_.version = physics_->bodies_version();
    moving_.bodied_version = bodied_version_;
}

void Engine::deliver_contacts() {
    // Copy: handlers may add or remove bodies.
    const std::vector<physics::Contact> began = physics_->began();
    for (const auto& contact : began) {
        GameObject* a = object_by_id(physics_->user(contact.a));
        GameObject* b = object_by_id(physics_->user(contact.b));
        if (!a || !b) continue;
        auto deliver = [&](GameObject& receiver, GameObject& other, Vec3 normal) {
            std::vector<Component*> snapshot;
            for (auto& c : receiver.components_) snapshot.push_back(c.get());
            for (auto* c : snapshot) {
                if (!c->started_ || !c->active() || receiver.destroy_pending_) continue;
                if (contact.trigger) c->on_trigger_enter(other);
                else c->on_collision_enter(Collision{&other, contact.point, normal});
            }
        };
        deliver(*a, *b, -contact.normal);
        deliver(*b, *a, contact.normal);
    }
}

// --- Timers and sequences -------------------------------------------------------------------

void Engine::schedule(Component& owner, std::string name, double delay, double period) {
    if (period >= 0 && period < kFixedStep) period = kFixedStep;   // a zero period would never end a frame
    auto t = Timer{&owner, std::move(name), time_ + std::max(0.0, delay), period, ++timer_seq_, false};
    timers_.push_back(std::move(t));
}

void Engine::cancel_calls(const Component& owner, std::string_view name) {
    for (auto& t : timers_)
        if (t.owner == &owner && (name.empty() || t.name == name)) t.cancelled = true;
}

bool Engine::has_calls(const Component& owner, std::string_view name) const {
    for (auto& t : timers_)
        if (!t.cancelled && t.owner == &owner && t.name == name) return true;
    return false;
}

void Engine::run_timers() {
    // Due calls in due order (ties in the order they were made); calls made now wait for the
    // next frame's timer phase even with no delay.
    std::vector<std::pair<double, std::uint64_t>> due;
    for (auto& t : timers_)
        if (!t.cancelled && t.due <= time_ + 1e-9) due.emplace_back(t.due, t.seq);
    std::sort(due.begin(), due.end());
    for (const auto& entry : due) {
        const auto seq = entry.second;
        auto it = std::find_if(timers_.begin(), timers_.end(), [seq](const Timer& t) { return t.seq == seq; });
        if (it == timers_.end() || it->cancelled) continue;
        Component* owner = it->owner;
        std::string name = it->name;
        if (it->period >= 0) {
            it->due += it->period;
            it->seq = ++timer_seq_;
        } else {
            it->cancelled = true;
        }
        if (!owner->call(name))
            log_error("Delayed call '" + name + "' has no receiver on object '" + owner->object().name() + "'");
    }
    std::erase_if(timers_, [](const Timer& t) { return t.cancelled; });
}

void Engine::arm_wait(SequenceWait& wait) const {
    wait.resume_at = time_ + wait.seconds;
    wait.armed_frame = frame_;
}

void Engine::note_sequence_owner(Component& owner) {
    // A component made since the lists were built is found by their rebuild instead.
    if (owner.sequence_owner_ || components_.version != objects_version_) return;
    owner.sequence_owner_ = true;
    components_.sequence_owners.push_back(&owner);
    components_.owners_unsorted = true;
}

void Engine::run_sequences() {
    refresh_component_lists();
    auto& listed = components_.sequence_owners;
    if (components_.owners_unsorted) {
        std::sort(listed.begin(), listed.end(), [](const Component* a, const Component* b) { return a->order_ < b->order_; });
        components_.owners_unsorted = false;
    }
    // A snapshot: sequences started during the pass on components without any wait for the next.
    const std::vector<Component*> owners = listed;
    for (auto* c : owners) {
        if (c->object_->destroy_pending_ || !c->active()) continue;
        // Sequences started during this pass are not resumed until the next frame.
        const std::size_t count = c->sequences_.size();
        for (std::size_t i = 0; i < count; ++i) {
            auto* running = c->sequences_[i].get();
            if (running->cancelled || running->sequence.done()) continue;
            SequenceWait& wait = running->sequence.wait();
            bool ready = false;
            switch (wait.kind) {
                case SequenceWait::Kind::Seconds: ready = time_ + 1e-9 >= wait.resume_at; break;
                case SequenceWait::Kind::Until: ready = !wait.condition || wait.condition(); break;
                case SequenceWait::Kind::NextFrame: ready = frame_ > wait.armed_frame; break;
                case SequenceWait::Kind::None: ready = true; break;
            }
            if (!ready) continue;
            running->sequence.resume();
            if (!running->sequence.done()) arm_wait(running->sequence.wait());
        }
        std::erase_if(c->sequences_, [](const auto& s) { return s->cancelled || s->sequence.done(); });
    }
    // Objects that came or went during the pass rebuild the list anyway.
    if (components_.version != objects_version_) return;
    std::erase_if(listed, [](Component* c) {
        c->sequence_owner_ = !c->sequences_.empty();
        return !c->sequence_owner_;
    });
}

// --- End of frame and scenes -----------------------------------------------------------------

void Engine::end_of_frame() {
    if (destroys_pending_) {
        destroys_pending_ = false;
        std::vector<GameObject*> doomed;
        for (auto& o : objects_)
            if (o->destroy_pending_ && (!o->parent_ || !o->parent_->destroy_pending_)) doomed.push_back(o.get());
        for (auto* o : doomed) destroy_now(*o);
    }

    if (background_) {
        auto& load = *background_;
        if (load.next < load.jobs.size()) {
            load.jobs[load.next++]();
            load.state->progress = float(load.next) / float(load.jobs.size());
        }
        if (load.next >= load.jobs.size()) {
            load.state->progress = 1;
            pending_load_ = load.state->scene_index;
        }
    }
    if (pending_load_) {
        int index = *pending_load_;
        pending_load_.reset();
        switch_scene(index);
        if (background_ && background_->state->scene_index == index) {
            background_->state->done = true;
            background_.reset();
        }
    }
    // A failing save (a read-only disk, say) paces its own retries: this call returns at once
    // until the next one is due.
    if (store().has_pending()) store().flush();
}

std::size_t Engine::check_wiring() const {
    std::size_t count = 0;
    for (const auto& o : objects_) {
        if (o->destroy_pending_) continue;
        for (const auto& c : o->components_) {
            Wiring wiring;
            c->check_wiring(wiring);
            for (const std::string& field : wiring.missing()) {
                log_error("Object '" + o->path() + "' has no " + field + ": the scene builder left it empty");
                ++count;
            }
        }
    }
    return count;
}

void Engine::register_scene(SceneDef def) {
    int index = def.index;
    scenes_[index] = std::move(def);
}

const SceneDef* Engine::scene_def(int index) const {
    auto it = scenes_.find(index);
    return it == scenes_.end() ? nullptr : &it->second;
}

void Engine::load_scene(int index) {
    if (!scene_def(index)) {
        log_error("No scene with build index " + std::to_string(index));
        return;
    }
    pending_load_ = index;
}

void Engine::load_scene(std::string_view name) {
    for (auto& [index, def] : scenes_)
        if (def.name == name) {
            pending_load_ = index;
            return;
        }
    log_error("No scene named '" + std::string(name) + "'");
}

std::shared_ptr<const AsyncLoad> Engine::load_scene_async(int index) {
    auto state = std::make_shared<AsyncLoad>();
    state->scene_index = index;
    const SceneDef* def = scene_def(index);
    if (!def) {
        log_error("No scene with build index " + std::to_string(index));
        state->done = true;
        return state;
    }
    background_ = BackgroundLoad{state, def->prepare ? def->prepare() : std::vector<std::function<void()>>{}, 0};
    return state;
}

void Engine::load_scene_now(int index) {
    if (!scene_def(index)) {
        log_error("No scene with build index " + std::to_string(index));
        return;
    }
    switch_scene(index);
}

void Engine::switch_scene(int index) {
    const SceneDef* def = scene_def(index);
    if (!def) return;
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (!o->parent_ && !o->survives_loads_) leaving.push_back(o.get());
    for (auto* o : leaving) destroy_now(*o);
    timers_.erase(std::remove_if(timers_.begin(), timers_.end(), [](const Timer& t) { return t.cancelled; }),
                  timers_.end());
    scene_index_ = index;
    scene_name_ = def->name;
    // A scene built without a background load prepares its assets now.
    if (def->prepare && !(background_ && background_->state->scene_index == index))
        for (auto& job : def->prepare()) job();
    if (def->build) {
        building_scene_ = true;
        def->build(*this);
        building_scene_ = false;
        const std::size_t unwired = check_wiring();
        assert((unwired == 0 || !assert_wiring) && "the scene builder left required references empty (see the log)");
        (void)unwired;
        // Like a loaded scene file: every field is filled before any component wakes.
        for (auto* o : objects())
            if (!o->parent_ && o->active_) o->wake_components();
    }
}

// --- Objects ---------------------------------------------------------------------------------

GameObject& Engine::create(std::string name, GameObject* parent) {
    auto object = std::make_unique<GameObject>(*this, next_id_++, std::move(name));
    GameObject& ref = *object;
    by_id_[ref.id_] = &ref;
    objects_.push_back(std::move(object));
    objects_changed();
    if (parent) ref.set_parent(parent);
    return ref;
}

void Engine::add_body(GameObject& object, const BodyDesc& desc) {
    if (object.body_) physics_->remove(object.body_->id);
    else bodied_.push_back(&object);
    ++bodied_version_;
    physics::BodyDef def;
    def.shape = desc.shape;
    def.position = object.position();
    def.rotation = object.rotation();
    def.mass = desc.kinematic && desc.mass <= 0 ? 1.f : desc.mass;
    def.kinematic = desc.kinematic;
    def.trigger = desc.trigger;
    def.rays_only = desc.rays_only;
    def.use_gravity = desc.use_gravity;
    def.continuous = desc.continuous;
    def.freeze_rotation = desc.freeze_rotation;
    def.restitution = desc.restitution;
    def.friction = desc.friction;
    def.linear_damping = desc.linear_damping;
    def.layer = object.layer_;
    def.user = object.id_;
    auto body = std::make_unique<PhysicsBody>();
    body->id = physics_->add(def);
    body->has_rigidbody = desc.mass > 0 || desc.kinematic;
    body->rigidbody.world_ = physics_.get();
    body->rigidbody.id_ = body->id;
    body->rigidbody.gravity_ = desc.use_gravity;
    body->rigidbody.object_ = &object;
    body->collider.world_ = physics_.get();
    body->collider.id_ = body->id;
    body->collider.object_ = &object;
    object.body_ = std::move(body);
    sync_body_enabled(object);
}

void Engine::sync_body_enabled(GameObject& object) {
    if (object.body_)
        physics_->set_enabled(object.body_->id, object.active_in_hierarchy() && !object.destroy_pending_);
    for (auto* child : object.children_) sync_body_enabled(*child);
}

void Engine::destroy(GameObject& object) {
    object.destroy_pending_ = true;
    destroys_pending_ = true;
    objects_changed();
    for (auto* child : object.children_) destroy(*child);
}

void Engine::keep_across_loads(GameObject& object) {
    GameObject* root = &object;
    while (root->parent_) root = root->parent_;
    root->survives_loads_ = true;
    objects_changed();   // the UI of survivors is drawn over the scene's
}

void Engine::destroy_now(GameObject& object) {
    for (auto* child : std::vector<GameObject*>(object.children_)) destroy_now(*child);
    for (auto& c : object.components_) {
        if (c->awoken_) c->on_destroy();
        cancel_calls(*c);
        c->stop_all_sequences();
    }
    if (object.body_) {
        physics_->remove(object.body_->id);
        std::erase(bodied_, &object);
        ++bodied_version_;
    }
    if (object.parent_) {
        auto& siblings = object.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &object), siblings.end());
        object.parent_ = nullptr;
    }
    by_id_.erase(object.id_);
    objects_changed();
    auto it = std::find_if(objects_.begin(), objects_.end(), [&](auto& o) { return o.get() == &object; });
    if (it != objects_.end()) objects_.erase(it);
}

namespace {
bool matches_path(const GameObject& o, std::string_view path) {
    // "a/b/c": the object named c whose parent is b whose parent is a (a may sit anywhere).
    const GameObject* node = &o;
    while (true) {
        auto slash = path.rfind('/');
        std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
        if (!node || node->name() != last) return false;
        if (slash == std::string_view::npos) return true;
        path = path.substr(0, slash);
        node = node->parent();
    }
}
}  // namespace

GameObject* Engine::find(std::string_view name_or_path) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && matches_path(*o, name_or_path)) return o.get();
    return nullptr;
}

GameObject* Engine::find_any(std::string_view name_or_path) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && matches_path(*o, name_or_path)) return o.get();
    return nullptr;
}

GameObject* Engine::find_with_tag(std::string_view tag) const {
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && o->tag_ == tag) return o.get();
    return nullptr;
}

std::vector<GameObject*> Engine::find_all_with_tag(std::string_view tag) const {
    std::vector<GameObject*> out;
    for (auto& o : objects_)
        if (!o->destroy_pending_ && o->active_in_hierarchy() && o->tag_ == tag) out.push_back(o.get());
    return out;
}

std::vector<GameObject*> Engine::objects() const {
    std::vector<GameObject*> out;
    out.reserve(objects_.size());
    for (auto& o : objects_) out.push_back(o.get());
    return out;
}

GameObject* Engine::object_by_id(ObjectId id) const {
    auto it = by_id_.find(id);
    return it == by_id_.end() ? nullptr : it->second;
}

// --- Messages and services -------------------------------------------------------------------

bool Engine::send_message(GameObject& target, std::string_view name, const MessageArg& arg) {
    bool answered = false;
    std::vector<Component*> snapshot;
    for (auto& c : target.components_) snapshot.push_back(c.get());
    for (auto* c : snapshot) answered = c->call(name, arg) || answered;
    if (!answered)
        log_error("SendMessage " + std::string(name) + " has no receiver on object '" + target.name() + "'");
    return answered;
}

void Engine::set_render_targets(std::unique_ptr<RenderTargets> targets) {
    if (targets) render_targets_ = std::move(targets);
}

void Engine::set_audio(std::unique_ptr<AudioBackend> backend) {
    if (backend) audio_ = std::move(backend);
}

Camera* Engine::main_camera() const {
    if (main_camera_version_ == objects_version_) return main_camera_;
    main_camera_ = nullptr;
    for (auto* o : find_all_with_tag("MainCamera"))
        if (auto* cam = o->get<Camera>()) {
            main_camera_ = cam;
            break;
        }
    main_camera_version_ = objects_version_;
    return main_camera_;
}

const std::vector<GameObject*>& Engine::ui_order() const {
    if (ui_order_version_ != objects_version_) {
        ui_order_ = build_ui_draw_order(*this);
        ui_order_version_ = objects_version_;
    }
    return ui_order_;
}

std::optional<RaycastHit> Engine::raycast(Vec3 origin, Vec3 direction, float max_distance, std::uint32_t mask) {
    auto hit = physics_->raycast(origin, direction, max_distance, mask);
    if (!hit) return std::nullopt;
    GameObject* object = object_by_id(physics_->user(hit->body));
    if (!object) return std::nullopt;
    return RaycastHit{object, hit->point, hit->normal, hit->distance};
}

}  // namespace rf
