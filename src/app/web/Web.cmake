# How the browser build's program is linked (RALLY_PLATFORM=web).
#
# With the page's shell (RALLY_WEB_SHELL): rallyfield.js, rallyfield.wasm and rallyfield.data
# (the fonts) for the site, WebGL 2 only, the browser's fetch for HTTP, IndexedDB behind the
# persistent folder, the functions the page calls exported, and the page's half of the start
# (web_shell.js) in front of the game's script. SDL's audio needs the two JavaScript helpers
# listed in sdl_audio_functions.json, which nothing else pulls in (a file, as their names begin
# with a dollar sign that the build tools would escape).
#
# Without it: the headless game for node, with the machine's own files (NODERAWFS), for the
# bot games and the driver.
function(rally_web_program target)
  set(dir ${CMAKE_CURRENT_FUNCTION_LIST_DIR})
  set(common -O2 -sALLOW_MEMORY_GROWTH=1 -sFETCH=1)
  if(RALLY_WEB_SHELL)
    set(exported _main _rally_web_start _rally_web_hidden _rally_web_save _rally_page_text _rally_page_back
        _rally_page_state _malloc _free)
    list(JOIN exported "," exported)
    get_filename_component(font ${RALLY_FONT_FILE} NAME)
    get_filename_component(mono_font ${RALLY_MONO_FONT_FILE} NAME)
    target_link_options(${target} PRIVATE ${common} -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
      -sFORCE_FILESYSTEM=1 -lidbfs.js
      "SHELL:-sEXPORTED_FUNCTIONS=[${exported}]"
      "SHELL:-sEXPORTED_RUNTIME_METHODS=[ccall,cwrap,UTF8ToString]"
      "SHELL:-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${dir}/sdl_audio_functions.json"
      "SHELL:--pre-js ${dir}/web_shell.js" "SHELL:--js-library ${dir}/device_pixel_ratio.js"
      "SHELL:--preload-file ${RALLY_FONT_FILE}@/fonts/${font}"
      "SHELL:--preload-file ${RALLY_MONO_FONT_FILE}@/fonts/${mono_font}")
    set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${dir}/web_shell.js ${dir}/device_pixel_ratio.js)
  else()
    target_link_options(${target} PRIVATE ${common} -sENVIRONMENT=node -sNODERAWFS=1 -sEXIT_RUNTIME=1)
  endif()
  set_target_properties(${target} PROPERTIES SUFFIX ".js")
endfunction()
