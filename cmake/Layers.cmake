# One library target per source folder, declared in the layer table of src/CMakeLists.txt.
#
#   rally_layer(TARGET FOLDERS dir... [USES target...] [LIBS imported-target...]
#               [HEADERS family...] [STD_ONLY] [EXECUTABLE])
#
# FOLDERS  folders under src/ whose .cpp files the target compiles (not recursive); of the
#          platform files (name_<suffix>.cpp) only the chosen platform's (cmake/Platform.cmake).
# USES     our own targets whose folders this one may include; linked PUBLIC, since our
#          headers include the headers of the layers below them. A target whose folder has no
#          sources yet is skipped, so a folder takes part as soon as its first file appears.
# LIBS     third-party libraries, always linked PRIVATE: their include paths reach this
#          target's own files and no one else's.
# HEADERS  the third-party header families this target may include (see rally_header_family
#          in check_layers.cmake: bullet, sqlite, curl, sdl, imgui, gl, stb).
# STD_ONLY angle-bracket includes must be standard C++ headers (<vector>, <cmath>...).
# EXECUTABLE the folder is a program, not a library.
# DISABLED the row is not built in this configuration (the desktop shell in a build without
#          it); its folders still belong to it, so the check knows whose they are.
#
# Every target gets a check that runs before its files compile and fails the build on an
# include that its row of the table does not allow. rally_layers_finish() links the targets
# once all rows are known (a row may name a target declared further down).

set(RALLY_LAYER_CHECK_SCRIPT ${CMAKE_CURRENT_LIST_DIR}/check_layers.cmake)
set(RALLY_LAYER_DIR ${CMAKE_BINARY_DIR}/layers)

# Rewrites a file only when its text changes, so a fresh configure does not redo every check.
function(rally_write_if_changed path)
  string(CONCAT text ${ARGN})
  if(EXISTS ${path})
    file(READ ${path} old)
    if(old STREQUAL text)
      return()
    endif()
  endif()
  file(WRITE ${path} "${text}")
endfunction()

function(rally_layer name)
  cmake_parse_arguments(L "STD_ONLY;EXECUTABLE;DISABLED" "" "FOLDERS;USES;LIBS;HEADERS" ${ARGN})
  set_property(GLOBAL APPEND PROPERTY RALLY_LAYERS ${name})
  set_property(GLOBAL PROPERTY RALLY_LAYER_FOLDERS_${name} ${L_FOLDERS})
  set_property(GLOBAL PROPERTY RALLY_LAYER_USES_${name} ${L_USES})
  set_property(GLOBAL PROPERTY RALLY_LAYER_LIBS_${name} ${L_LIBS})
  set_property(GLOBAL PROPERTY RALLY_LAYER_HEADERS_${name} ${L_HEADERS})
  set_property(GLOBAL PROPERTY RALLY_LAYER_STD_ONLY_${name} ${L_STD_ONLY})

  if(L_DISABLED)
    return()   # a row this build leaves out: its folders stay known to the check, no target
  endif()

  set(sources)
  set(headers)
  foreach(dir ${L_FOLDERS})
    file(GLOB found_cpp CONFIGURE_DEPENDS ${RALLY_SRC}/${dir}/*.cpp)
    file(GLOB found_h CONFIGURE_DEPENDS ${RALLY_SRC}/${dir}/*.h)
    rally_platform_sources(found_cpp ${found_cpp})   # this platform's files only (Platform.cmake)
    list(APPEND sources ${found_cpp})
    list(APPEND headers ${found_h})
  endforeach()
  set_property(GLOBAL PROPERTY RALLY_LAYER_FILES_${name} ${sources} ${headers})
  if(sources AND L_EXECUTABLE)
    add_executable(${name} ${sources})
    set(scope PRIVATE)
  elseif(sources)
    add_library(${name} STATIC ${sources})
    set(scope PUBLIC)
  elseif(headers)
    add_library(${name} INTERFACE)
    set(scope INTERFACE)
  else()
    return()   # the folder is still empty: no target until its first file lands
  endif()
  set_property(GLOBAL APPEND PROPERTY RALLY_LAYERS_BUILT ${name})
  set_property(GLOBAL PROPERTY RALLY_LAYER_SCOPE_${name} ${scope})
  target_include_directories(${name} ${scope} ${RALLY_SRC} ${CMAKE_BINARY_DIR}/generated)
endfunction()

# Stops the configuration when the USES of the rows form a loop, naming it: a loop means two
# folders each build on the other, and neither can be understood or tested alone.
function(rally_layers_check_loops)
  get_property(layers GLOBAL PROPERTY RALLY_LAYERS)
  foreach(name ${layers})
    set(state_${name} new)
  endforeach()
  # Depth-first, with an explicit stack of "target:next-use-index" frames.
  foreach(root ${layers})
    if(NOT state_${root} STREQUAL "new")
      continue()
    endif()
    set(path ${root})
    set(state_${root} open)
    set(index_${root} 0)
    while(path)
      list(GET path -1 top)
      get_property(uses GLOBAL PROPERTY RALLY_LAYER_USES_${top})
      list(LENGTH uses n)
      if(index_${top} GREATER_EQUAL n)
        set(state_${top} done)
        list(POP_BACK path)
        continue()
      endif()
      list(GET uses ${index_${top}} dep)
      math(EXPR index_${top} "${index_${top}} + 1")
      if(NOT DEFINED state_${dep})
        continue()   # not a row of the table (a library target)
      elseif(state_${dep} STREQUAL "open")
        list(FIND path ${dep} start)
        list(SUBLIST path ${start} -1 loop)
        list(APPEND loop ${dep})
        list(JOIN loop " -> " loop_text)
        message(FATAL_ERROR "The layer table in src/CMakeLists.txt has a loop: ${loop_text}. Move what both "
                            "need into a target below them")
      elseif(state_${dep} STREQUAL "new")
        set(state_${dep} open)
        set(index_${dep} 0)
        list(APPEND path ${dep})
      endif()
    endwhile()
  endforeach()
endfunction()

function(rally_layers_finish)
  rally_layers_check_loops()
  get_property(layers GLOBAL PROPERTY RALLY_LAYERS)
  get_property(built GLOBAL PROPERTY RALLY_LAYERS_BUILT)

  # Which folder belongs to which target, for every row, built or not, and the suffixes of the
  # platform files (the only files that may test the platform).
  list(JOIN RALLY_PLATFORM_SUFFIXES " " suffixes_text)
  set(folder_map "set(RALLY_PLATFORM_SUFFIXES ${suffixes_text})\n")
  foreach(name ${layers})
    get_property(folders GLOBAL PROPERTY RALLY_LAYER_FOLDERS_${name})
    foreach(dir ${folders})
      string(APPEND folder_map "list(APPEND RALLY_KNOWN_FOLDERS \"${dir}\")\nset(RALLY_OWNER_${dir} ${name})\n")
    endforeach()
  endforeach()
  rally_write_if_changed(${RALLY_LAYER_DIR}/folders.cmake "${folder_map}")

  # Each row's rules, written for every row (built or not) so the checker's own tests can
  # try any folder.
  foreach(name ${layers})
    get_property(uses GLOBAL PROPERTY RALLY_LAYER_USES_${name})
    get_property(folders GLOBAL PROPERTY RALLY_LAYER_FOLDERS_${name})
    get_property(headers GLOBAL PROPERTY RALLY_LAYER_HEADERS_${name})
    get_property(std_only GLOBAL PROPERTY RALLY_LAYER_STD_ONLY_${name})
    # The folders this target may include: its own and those of the targets it uses.
    set(allowed ${folders})
    foreach(dep ${uses})
      get_property(dep_folders GLOBAL PROPERTY RALLY_LAYER_FOLDERS_${dep})
      list(APPEND allowed ${dep_folders})
    endforeach()
    list(JOIN folders " " folders_text)
    list(JOIN uses " " uses_text)
    list(JOIN allowed " " allowed_text)
    list(JOIN headers " " headers_text)
    rally_write_if_changed(${RALLY_LAYER_DIR}/${name}.cmake
         "set(LAYER_TARGET ${name})\n"
         "set(LAYER_FOLDERS ${folders_text})\n"
         "set(LAYER_USES ${uses_text})\n"
         "set(LAYER_ALLOWED_FOLDERS ${allowed_text})\n"
         "set(LAYER_HEADERS ${headers_text})\n"
         "set(LAYER_STD_ONLY \"${std_only}\")\n")
  endforeach()

  add_custom_target(rf_layer_checks ALL)
  foreach(name ${built})
    get_property(scope GLOBAL PROPERTY RALLY_LAYER_SCOPE_${name})
    get_property(uses GLOBAL PROPERTY RALLY_LAYER_USES_${name})
    get_property(libs GLOBAL PROPERTY RALLY_LAYER_LIBS_${name})
    get_property(files GLOBAL PROPERTY RALLY_LAYER_FILES_${name})

    foreach(dep ${uses})
      if(dep IN_LIST built)
        target_link_libraries(${name} ${scope} ${dep})
      endif()
    endforeach()
    if(libs)
      if(scope STREQUAL "INTERFACE")
        message(FATAL_ERROR "${name} has no .cpp file, so it cannot keep ${libs} private")
      endif()
      target_link_libraries(${name} PRIVATE ${libs})
    endif()

    set(manifest ${RALLY_LAYER_DIR}/${name}.cmake)
    set(stamp ${RALLY_LAYER_DIR}/${name}.checked)
    add_custom_command(
      OUTPUT ${stamp}
      COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DFOLDER_MAP=${RALLY_LAYER_DIR}/folders.cmake
              -DSOURCE_ROOT=${RALLY_SRC} -DGENERATED_ROOT=${CMAKE_BINARY_DIR}/generated
              -P ${RALLY_LAYER_CHECK_SCRIPT}
      COMMAND ${CMAKE_COMMAND} -E touch ${stamp}
      DEPENDS ${files} ${manifest} ${RALLY_LAYER_DIR}/folders.cmake ${RALLY_LAYER_CHECK_SCRIPT}
      COMMENT "Checking the includes of ${name}"
      VERBATIM)
    add_custom_target(${name}_includes DEPENDS ${stamp})
    add_dependencies(${name} ${name}_includes)
    add_dependencies(rf_layer_checks ${name}_includes)
  endforeach()
endfunction()
