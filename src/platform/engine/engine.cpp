#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/log.h"
#include "platform/engine/engine_timer.h"
#include "platform/engine/store_service.h"
#include "platform/engine/ui_order.h"

namespace rf {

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
    audio_->set_clock(unscaled_time_);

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

}  // namespace rf
