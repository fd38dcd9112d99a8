#include "scenes/game_scenes.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"
#include "scenes/match_scene.h"
#include "scenes/content/preload.h"
#include "scenes/content/ui_kit.h"
#include "scenes/level_select_scene.h"
#include "scenes/match_flow.h"
#include "scenes/match_rig.h"

namespace rf {

void register_game_scenes(Engine& engine) {
    // Placeholder main menu until the menu's builder lands: a title and a way to the levels.
    engine.register_scene({0, "MainMenu", {}, [](Engine& e) {
                               auto& title = e.create("Title");
                               title.set_ui_rect({340, 200, 600, 120});
                               title.add<Text>().text = "MainMenu";
                               content::ui_button(e, "Play", {490, 400, 300, 90}, "Play", [&e] { e.load_scene(1); });
                           }});
    engine.register_scene({1, "LevelSelect", {}, build_level_select_scene});
    // The match: the table, paddles and ball, then the flow and interface around them.
    engine.register_scene({2, "Rallyfield", content::match_content_jobs, [](Engine& e) { build_match_scene(e); }});
}

}  // namespace rf
