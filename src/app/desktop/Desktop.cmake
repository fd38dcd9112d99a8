# The desktop shell's libraries: SDL2 for the window, input and touch, SDL_mixer for sound,
# OpenGL 3.3 core through the GL dispatch library (it serves the GLX and the EGL contexts SDL
# makes alike), Dear ImGui with its SDL2 and OpenGL3 back ends (built into Debian's static
# libimgui; its font rasteriser comes from libstb), and the TrueType font the UI draws with.
# rf_desktop links them PRIVATE (src/CMakeLists.txt); the desktop tests link them too, since
# they talk to SDL and GL themselves.
pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2)
pkg_check_modules(SDL2_MIXER REQUIRED IMPORTED_TARGET SDL2_mixer)
pkg_check_modules(IMGUI REQUIRED IMPORTED_TARGET imgui)
if(NOT EMSCRIPTEN)
  set(OpenGL_GL_PREFERENCE GLVND)
  find_package(OpenGL REQUIRED COMPONENTS OpenGL)
endif()

set(RALLY_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSans.ttf CACHE FILEPATH
    "TrueType font of the game's texts (fonts-dejavu-core)")
if(NOT EXISTS ${RALLY_FONT_FILE})
  message(WARNING "font ${RALLY_FONT_FILE} not found: the UI falls back to a small built-in font")
endif()

set(RALLY_MONO_FONT_FILE /usr/share/fonts/truetype/dejavu/DejaVuSansMono.ttf CACHE FILEPATH
    "Fixed-width TrueType font of the texts that ask for one (fonts-dejavu-core)")

add_library(rf_desktop_deps INTERFACE)
if(EMSCRIPTEN)
  # In a page WebGL comes with emscripten's own GL library, and the two fonts are packed into
  # the site's data file at /fonts (src/app/web/Web.cmake).
  target_link_libraries(rf_desktop_deps INTERFACE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::IMGUI)
  get_filename_component(font_name ${RALLY_FONT_FILE} NAME)
  get_filename_component(mono_font_name ${RALLY_MONO_FONT_FILE} NAME)
  target_compile_definitions(rf_desktop_deps INTERFACE RALLY_FONT_PATH="/fonts/${font_name}"
                             RALLY_MONO_FONT_PATH="/fonts/${mono_font_name}")
else()
  target_link_libraries(rf_desktop_deps INTERFACE PkgConfig::SDL2 PkgConfig::SDL2_MIXER PkgConfig::IMGUI
                        OpenGL::OpenGL ${CMAKE_DL_LIBS})
  target_compile_definitions(rf_desktop_deps INTERFACE RALLY_FONT_PATH="${RALLY_FONT_FILE}"
                             RALLY_MONO_FONT_PATH="${RALLY_MONO_FONT_FILE}")
endif()
