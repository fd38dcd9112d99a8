/*
 * Lists the match's content getters as small jobs that are called only to fill their caches, so
 * the results are dropped. Textures come before the sprites copied from them, which spreads the
 * work; the sound jobs create clips whose samples are synthesised later.
 */
#include "scenes/content/preload.h"

#include "scenes/content/chat_pictures.h"
#include "scenes/content/designs.h"
#include "scenes/content/flags.h"
#include "scenes/content/sounds.h"

namespace rf::content {

std::vector<std::function<void()>> match_content_jobs() {
    return {
        [] { racket_design_textures(); },
        [] { racket_design_sprites(); },
        [] { table_design_textures(); },
        [] { table_design_sprites(); },
        [] { flag_sprites(); },
        [] { chat_picture_sprites(); },
        [] { table_hit_sound(); racket_hit_sound(); ground_hit_sound(); },
        [] { player_point_sound(); computer_point_sound(); },
        [] { level_complete_sound(); level_failed_sound(); countdown_sound(); },
        [] { background_music(); },
    };
}

}  // namespace rf::content
