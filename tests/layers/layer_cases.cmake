# The include check's cases: each writes one include into a folder and expects the check of
# that folder's target to fail or pass. They use the build's own layer table, so they break
# when the table stops keeping third-party headers out of game code or lets a layer include
# one above it.
set(layer_cases
  # name                     target          folder            include                        expect
  "rally_bullet              rf_rally        rally             <btBulletDynamicsCommon.h>     fail"
  "rally_bullet_nested       rf_rally        rally             <BulletDynamics/Dynamics/btRigidBody.h> fail"
  "rally_sdl                 rf_rally        rally             <SDL.h>                        fail"
  "match_sqlite              rf_match        match             <sqlite3.h>                    fail"
  "profile_curl              rf_profile      profile           <curl/curl.h>                  fail"
  "menu_imgui                rf_menu         menu              <imgui.h>                      fail"
  "diagnostics_gl            rf_diagnostics  diagnostics       <GL/gl.h>                      fail"
  "scenes_sdl_mixer          rf_scenes       scenes/content    <SDL_mixer.h>                  fail"
  "reward_system_header      rf_reward       reward            <unistd.h>                     fail"
  "rally_includes_scenes     rf_rally        rally             \"scenes/match_scene.h\"       fail"
  "match_includes_app        rf_match        match             \"app/host/bot_player.h\"      fail"
  "profile_includes_match    rf_profile      profile           \"match/GameManager.h\"        fail"
  "rally_includes_store      rf_rally        rally             \"platform/store/store_file.h\" fail"
  "physics_includes_engine   rf_physics      platform/physics  \"platform/engine/engine.h\"   fail"
  "engine_includes_ads_sdk   rf_engine       platform/engine   \"platform/ads/ad_sdk.h\"      fail"
  "base_includes_engine      rf_base         platform/base     \"platform/engine/object.h\"   fail"
  "engine_sqlite             rf_engine       platform/engine   <sqlite3.h>                    fail"
  "host_sdl                  rf_host         app/host          <SDL.h>                        fail"
  "gl_includes_shell         rf_gl           app/gl            \"app/desktop/input_feed.h\"   fail"
  "rally_uses_match          rf_rally        rally             \"match/LevelManager.h\"       pass"
  "rally_uses_engine         rf_rally        rally             \"platform/engine/engine.h\"   pass"
  "rally_standard_header     rf_rally        rally             <cmath>                        pass"
  "rally_settings            rf_rally        rally             \"rally_settings.h\"           pass"
  "physics_bullet            rf_physics      platform/physics  <btBulletDynamicsCommon.h>     pass"
  "engine_stb                rf_engine       platform/engine   <stb/stb_image_write.h>        pass"
  "desktop_sdl               rf_desktop      app/desktop       <SDL.h>                        pass"
  "host_uses_scenes          rf_host         app/host          \"scenes/game_scenes.h\"       pass"
  "gl_uses_render            rf_gl           app/gl            \"platform/render/draw_list.h\" pass"
  "render_gl                 rf_render       platform/render   <GLES3/gl3.h>                  fail"
  "render_sdl                rf_render       platform/render   <SDL.h>                        fail"
  "render_includes_gl        rf_render       platform/render   \"app/gl/gpu_mesh.h\"          fail"
  "render_includes_content   rf_render       platform/render   \"scenes/content/hall.h\"      fail"
  # Every spelling of a path reaches the file it names.
  "rally_relative_scenes     rf_rally        rally             \"../scenes/match_scene.h\"    fail"
  "rally_dot_relative_scenes rf_rally        rally             \"./../scenes/match_scene.h\"  fail"
  "rally_angle_scenes        rf_rally        rally             <scenes/match_scene.h>         fail"
  "content_relative_menu     rf_scenes       scenes/content    \"../../menu/MainMenu.h\"      pass"
  "profile_relative_match    rf_profile      profile           \"../match/GameManager.h\"     fail"
  "rally_relative_own        rf_rally        rally             \"./Human_Player.h\"           pass"
  "rally_angle_match         rf_rally        rally             <match/LevelManager.h>         pass"
  "rally_missing_file        rf_rally        rally             \"match/NoSuchHeader.h\"       fail"
  "rally_outside_folders     rf_rally        rally             \"../CMakeLists.txt\"          fail"
  # Libraries no row names are refused too.
  "rally_httplib             rf_rally        rally             <httplib.h>                    fail"
  "engine_httplib            rf_engine       platform/engine   <httplib.h>                    fail"
  "match_posix               rf_match        match             <sys/stat.h>                   fail"
  "store_posix               rf_store        platform/store    <fcntl.h>                      pass"
  "net_emscripten            rf_net          platform/net      <emscripten/fetch.h>           pass"
  "rally_emscripten          rf_rally        rally             <emscripten.h>                 fail"
  # The shared game target sits below the match and the menu: neither reaches the other's way up.
  "match_includes_menu       rf_match        match             \"menu/MainMenu.h\"            fail"
  "common_includes_match     rf_common       common            \"match/GameManager.h\"        fail"
  "menu_uses_common          rf_menu         menu              \"common/MatchingHandler.h\"   pass"
)
# A target listed in a row's USES that none of its files includes.
set(unused_use_cases
  # name                     target          unused
  "rally_unused_diagnostics  rf_rally        rf_diagnostics"
  "base_unused_physics       rf_base         rf_physics"
)
# Only a platform file (name_<suffix>.cpp) may test the platform it is built for.
set(platform_test_cases
  # name                     target          folder            probe file          test   macro
  "rally_ifdef_emscripten    rf_rally        rally             probe.cpp           ifdef  __EMSCRIPTEN__     fail"
  "engine_if_linux           rf_engine       platform/engine   probe.cpp           if     __linux__          fail"
  "store_header_ifdef_win32  rf_store        platform/store    probe.h             ifdef  _WIN32             fail"
  "net_web_file              rf_net          platform/net      probe_web.cpp       ifdef  __EMSCRIPTEN__     pass"
  "engine_linux_file         rf_engine       platform/engine   probe_linux.cpp     if     __linux__          pass"
)
# add_layer_case(NAME -DVAR=VALUE...): one case of run_case.cmake (its arguments are listed there),
# with the paths every case passes.
function(add_layer_case name)
  add_test(NAME layers.${name}
           COMMAND ${CMAKE_COMMAND} ${ARGN}
                   -DLAYER_DIR=${CMAKE_BINARY_DIR}/layers -DSOURCE_ROOT=${PROJECT_SOURCE_DIR}/src
                   -DGENERATED_ROOT=${CMAKE_BINARY_DIR}/generated
                   -DCHECK_SCRIPT=${PROJECT_SOURCE_DIR}/cmake/check_layers.cmake
                   -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/layer_cases/${name}
                   -P ${CMAKE_CURRENT_LIST_DIR}/run_case.cmake)
endfunction()
foreach(row ${layer_cases})
  string(REGEX REPLACE "[ ]+" ";" fields "${row}")
  list(GET fields 0 case_name)
  list(GET fields 1 case_target)
  list(GET fields 2 case_folder)
  list(GET fields 3 case_header)
  list(GET fields 4 case_expect)
  if(NOT EXISTS ${CMAKE_BINARY_DIR}/layers/${case_target}.cmake)
    continue()   # a build without that target (the desktop shell, say) has no row to try
  endif()
  add_layer_case(${case_name} -DTARGET=${case_target} -DFOLDER=${case_folder} -DHEADER=${case_header}
                 -DEXPECT=${case_expect})
endforeach()
foreach(row ${unused_use_cases})
  string(REGEX REPLACE "[ ]+" ";" fields "${row}")
  list(GET fields 0 case_name)
  list(GET fields 1 case_target)
  list(GET fields 2 case_unused)
  add_layer_case(${case_name} -DTARGET=${case_target} -DADD_USE=${case_unused} -DEXPECT=fail)
endforeach()
foreach(row ${platform_test_cases})
  string(REGEX REPLACE "[ ]+" ";" fields "${row}")
  list(GET fields 0 case_name)
  list(GET fields 1 case_target)
  list(GET fields 2 case_folder)
  list(GET fields 3 case_probe)
  list(GET fields 4 case_test)
  list(GET fields 5 case_macro)
  list(GET fields 6 case_expect)
  add_layer_case(${case_name} -DTARGET=${case_target} -DFOLDER=${case_folder} -DPROBE=${case_probe}
                 -DPLATFORM_TEST=${case_test} -DMACRO=${case_macro} -DEXPECT=${case_expect})
endforeach()
# The table's loop check, on a small table with and without a loop.
add_test(NAME layers.loop_in_the_table
         COMMAND ${CMAKE_COMMAND} -DLAYERS_SCRIPT=${PROJECT_SOURCE_DIR}/cmake/Layers.cmake
                 -DSCRATCH=${CMAKE_CURRENT_BINARY_DIR}/layer_cases/loop_in_the_table
                 -P ${CMAKE_CURRENT_LIST_DIR}/loop_case.cmake)
# Each platform's build compiles its own platform files and the shared ones, never another's.
add_test(NAME layers.platform_files
         COMMAND ${CMAKE_COMMAND} -DPLATFORM_SCRIPT=${PROJECT_SOURCE_DIR}/cmake/Platform.cmake
                 -P ${CMAKE_CURRENT_LIST_DIR}/platform_case.cmake)
