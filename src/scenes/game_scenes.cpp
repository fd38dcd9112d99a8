#include "scenes/game_scenes.h"

#include "platform/engine/engine.h"
#include "platform/engine/ui.h"

namespace rf {

void register_game_scenes(Engine& engine) {
    // Placeholder scenes until the menu, level selection and match builders land.
    const char* names[] = {"MainMenu", "LevelSelect", "Rallyfield"};
    for (int i = 0; i < 3; ++i) {
        engine.register_scene({i, names[i], {}, [i, names](Engine& e) {
                                   auto& title = e.create("Title");
                                   title.set_ui_rect({340, 300, 600, 120});
                                   title.add<Text>().text = names[i];
                               }});
    }
}

}  // namespace rf
