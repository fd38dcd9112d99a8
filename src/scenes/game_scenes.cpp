#include "scenes/game_scenes.h"

#include "platform/engine/engine.h"
#include "scenes/match_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/content/preload.h"
#include "scenes/level_select_scene.h"
#include "scenes/match_flow.h"
#include "scenes/match_rig.h"

namespace rf {

void register_game_scenes(Engine& engine) {
    engine.register_scene({0, "MainMenu", {}, build_menu_scene});
    engine.register_scene({1, "LevelSelect", {}, build_level_select_scene});
    // The match: the table, paddles and ball, then the flow and interface around them.
    engine.register_scene({2, "Rallyfield", content::match_content_jobs, [](Engine& e) { build_match_scene(e); }});
}

}  // namespace rf
