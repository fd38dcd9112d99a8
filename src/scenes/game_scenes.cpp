#include "scenes/game_scenes.h"

#include "common/game_names.h"
#include "platform/engine/engine.h"
#include "scenes/content/preload.h"
#include "scenes/diagnostics_tools.h"
#include "scenes/level_select_scene.h"
#include "scenes/match_flow.h"
#include "scenes/match_rig.h"
#include "scenes/match_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/save_notice_overlay.h"

namespace rf {

namespace {

/// Every scene has the frame-rate overlay, whichever one the run starts with.
std::function<void(Engine&)> with_overlay(std::function<void(Engine&)> build) {
    return [build = std::move(build)](Engine& e) {
        build(e);
        add_framerate_overlay(e);
    };
}

void build_level_select_with_tools(Engine& e) {
    build_level_select_scene(e);
    add_texture_crop(e);
}

}  // namespace

void register_game_scenes(Engine& engine) {
    namespace n = game_names;
    // Every scene also carries the notice that shows while progress cannot be saved.
    auto register_scene = [&engine](SceneDef def) {
        def.build = with_save_notice(std::move(def.build));
        engine.register_scene(std::move(def));
    };
    register_scene({n::main_menu_scene, n::main_menu_scene_name, {}, with_overlay(build_menu_scene)});
    register_scene({n::level_select_scene, n::level_select_scene_name, {}, with_overlay(build_level_select_with_tools)});
    // The match: the table, paddles and ball, then the flow and interface around them.
    register_scene({n::match_scene, n::match_scene_name, content::match_content_jobs,
                    with_overlay([](Engine& e) { build_match_scene(e); })});
}

}  // namespace rf
