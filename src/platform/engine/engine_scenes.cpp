// The engine: the end of a frame (destroys, scene loads, the store flush) and the scenes.
#include "platform/engine/engine.h"

#include <algorithm>
#include <cassert>

#include "platform/base/log.h"
#include "platform/engine/engine_timer.h"
#include "platform/engine/store_service.h"

namespace rf {

// Closes the frame in a fixed order: marked objects go, a background load runs one asset job, a
// requested scene replaces the current one, then pending store data is flushed. The load calls
// mostly just leave a request in pending_load_ or background_, which is acted on here, while
// load_scene_now switches on the spot. Both ways end in switch_scene, which removes the roots that
// do not survive, builds the new scene, checks its references and only then wakes components.
void Engine::end_of_frame() {
    if (destroys_pending_) {
        // Cleared before the destroys run, so a destroy made from on_destroy sets it again for the
        // next frame's end.
        destroys_pending_ = false;
        std::vector<GameObject*> doomed;
        // Only the top of each marked tree is listed; destroy_now takes the children itself, and
        // listing them too would leave dangling pointers here.
        for (auto& o : objects_)
            if (o->destroy_pending_ && (!o->parent_ || !o->parent_->destroy_pending_)) doomed.push_back(o.get());
        for (auto* o : doomed) destroy_now(*o);
    }

    if (background_) {
        auto& load = *background_;
        // With 4 jobs, progress goes 0.25, 0.5, 0.75, 1, and the switch follows in the frame of
        // the fourth. An empty job list switches at the first frame end.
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
        // Reset before the switch, so a load requested while the new scene wakes is kept for the
        // next frame's end.
        pending_load_.reset();
        switch_scene(index);
        // background_ must last through switch_scene, which reads it to tell that the assets are
        // already prepared.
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
    // Read before def is moved from. Registering an index again replaces the earlier scene.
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
    // Goes in index order, so of two scenes sharing a name the lower index is loaded.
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
        // Reported as done so that a caller waiting on it can go on; the current scene stays.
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
    // Collected first because destroy_now erases from objects_, which would break a loop over it.
    std::vector<GameObject*> leaving;
    for (auto& o : objects_)
        if (!o->parent_ && !o->survives_loads_) leaving.push_back(o.get());
    for (auto* o : leaving) destroy_now(*o);
    // Drops the timers that the destroys above cancelled, whose owners no longer exist.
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
        // Covers surviving objects as well as the newly built ones.
        const std::size_t unwired = check_wiring();
        assert((unwired == 0 || !assert_wiring) && "the scene builder left required references empty (see the log)");
        (void)unwired;
        // Like a loaded scene file: every field is filled before any component wakes.
        for (auto* o : objects())
            if (!o->parent_ && o->active_) o->wake_components();
    }
}

}  // namespace rf
