# Fails when a folder's files include what its row of the layer table (src/CMakeLists.txt)
# does not allow, or when the row lists a target that its files never use.
#
#   cmake -DMANIFEST=build/layers/rf_rally.cmake -DFOLDER_MAP=build/layers/folders.cmake
#         -DSOURCE_ROOT=src -DGENERATED_ROOT=build/generated -P cmake/check_layers.cmake
#
# Every include is resolved to the file the compiler would read, whatever its spelling
# ("match/x.h", "../match/x.h", "./../match/x.h", <match/x.h>): first beside the including file
# (quoted includes only), then under the source root and the generated headers. A file of
# ours counts for the folder it lies in. An include that names none of our files is a library
# header: a standard C++ header, or one of a family that the row's HEADERS name; any other
# (<httplib.h>, <unistd.h> in game code) is refused.
#
# Only a platform file (name_<suffix>.cpp, cmake/Platform.cmake) may test which platform it is
# built for (#ifdef __EMSCRIPTEN__, #if defined(__linux__)): everywhere else what differs goes
# behind an interface with one such file per platform (docs/platforms.md).
#
# The manifest sets LAYER_TARGET, LAYER_FOLDERS, LAYER_USES, LAYER_ALLOWED_FOLDERS,
# LAYER_HEADERS and LAYER_STD_ONLY; the folder map sets RALLY_KNOWN_FOLDERS,
# RALLY_OWNER_<folder> and RALLY_PLATFORM_SUFFIXES.
cmake_minimum_required(VERSION 3.22)
foreach(var MANIFEST FOLDER_MAP SOURCE_ROOT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} is not set")
  endif()
endforeach()
include(${MANIFEST})
include(${FOLDER_MAP})
get_filename_component(SOURCE_ROOT "${SOURCE_ROOT}" ABSOLUTE)
if(GENERATED_ROOT)
  get_filename_component(GENERATED_ROOT "${GENERATED_ROOT}" ABSOLUTE)
endif()

# Library header families, by the include's spelling.
function(rally_header_family header out)
  set(family "")
  if(header MATCHES "^(btBullet|bt[A-Z][A-Za-z0-9]*\\.h$|LinearMath/|BulletCollision/|BulletDynamics/|BulletSoftBody/|bullet/)")
    set(family bullet)
  elseif(header MATCHES "^sqlite3")
    set(family sqlite)
  elseif(header MATCHES "^curl/")
    set(family curl)
  elseif(header MATCHES "^(SDL|SDL2/)")
    set(family sdl)
  elseif(header MATCHES "^(imgui|backends/imgui|imgui/)")
    set(family imgui)
  elseif(header MATCHES "^(GL/|GLES|EGL/|KHR/|epoxy/|glad/)")
    set(family gl)
  elseif(header MATCHES "^stb/")
    set(family stb)
  elseif(header MATCHES "^(unistd|fcntl|spawn|signal|sched|ifaddrs|dlfcn|link|pthread|poll|dirent|pwd)\\.h$"
         OR header MATCHES "^(sys|net|netinet|arpa)/")
    set(family posix)
  elseif(header MATCHES "^httplib")
    set(family httplib)
  elseif(header MATCHES "^emscripten")
    set(family emscripten)
  endif()
  set(${out} ${family} PARENT_SCOPE)
endfunction()

# The file an include names: `candidate` under each of `roots`, normalised; empty when none exists.
function(rally_resolve header out)
  set(found "")
  foreach(root ${ARGN})
    if(NOT root)
      continue()
    endif()
    get_filename_component(candidate "${root}/${header}" ABSOLUTE)
    if(EXISTS "${candidate}" AND NOT IS_DIRECTORY "${candidate}")
      set(found "${candidate}")
      break()
    endif()
  endforeach()
  set(${out} "${found}" PARENT_SCOPE)
endfunction()

# The layer folder a file of ours lies in ("scenes/content"), or empty outside every folder.
function(rally_folder_of file out)
  set(folder "")
  file(RELATIVE_PATH relative "${SOURCE_ROOT}" "${file}")
  if(NOT relative MATCHES "^\\.\\./")
    get_filename_component(dir "${relative}" DIRECTORY)
    if(dir IN_LIST RALLY_KNOWN_FOLDERS)
      set(folder "${dir}")
    endif()
  endif()
  set(${out} "${folder}" PARENT_SCOPE)
endfunction()

list(JOIN LAYER_ALLOWED_FOLDERS ", " allowed_text)
list(JOIN LAYER_HEADERS ", " headers_text)
if(NOT headers_text)
  set(headers_text "none")
endif()
# The compilers' and the platforms' own macros that tell one platform from another.
set(platform_macros "__EMSCRIPTEN__|EMSCRIPTEN|__linux__|__linux|__gnu_linux__|__unix__|__unix|__APPLE__|__MACH__|_WIN32|_WIN64|__ANDROID__|__FreeBSD__")
list(JOIN RALLY_PLATFORM_SUFFIXES "|" platform_suffixes)
set(errors 0)
set(used_folders "")
foreach(dir ${LAYER_FOLDERS})
  file(GLOB files ${SOURCE_ROOT}/${dir}/*.h ${SOURCE_ROOT}/${dir}/*.cpp)
  list(SORT files)
  foreach(file ${files})
    get_filename_component(file_dir "${file}" DIRECTORY)
    get_filename_component(file_name "${file}" NAME)
    set(platform_file FALSE)
    if(platform_suffixes AND file_name MATCHES "_(${platform_suffixes})\\.cpp$")
      set(platform_file TRUE)
    endif()
    # One list element per line, with the characters that CMake lists treat specially masked.
    file(READ ${file} text)
    string(REPLACE "\\" "/" text "${text}")
    string(REPLACE ";" "," text "${text}")
    string(REPLACE "[" "(" text "${text}")
    string(REPLACE "]" ")" text "${text}")
    string(REPLACE "\n" ";" lines "${text}")
    set(line_number 0)
    foreach(line IN LISTS lines)
      math(EXPR line_number "${line_number} + 1")
      if(NOT platform_file AND line MATCHES "^[ \t]*#[ \t]*(if|ifdef|ifndef|elif)([ \t(!]|[ \t(!].*[^A-Za-z0-9_])(${platform_macros})([^A-Za-z0-9_]|$)")
        message("${file}:${line_number}: error: ${LAYER_TARGET} tests the platform (${CMAKE_MATCH_3}) outside a "
                "platform file: put what differs behind an interface, with one name_<platform>.cpp per "
                "platform beside its header (docs/platforms.md)")
        math(EXPR errors "${errors} + 1")
        continue()
      endif()
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(kind "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      set(where "${file}:${line_number}: error:")
      if(kind STREQUAL "<")
        set(spelled "<${header}>")
      else()
        set(spelled "\"${header}\"")
      endif()
      if(kind STREQUAL "\"")
        rally_resolve("${header}" resolved "${file_dir}" "${SOURCE_ROOT}" "${GENERATED_ROOT}")
      else()
        rally_resolve("${header}" resolved "${SOURCE_ROOT}" "${GENERATED_ROOT}")
      endif()

      if(resolved)
        if(GENERATED_ROOT)
          string(FIND "${resolved}" "${GENERATED_ROOT}/" at)
          if(at EQUAL 0)
            continue()   # the build's generated settings, for everyone
          endif()
        endif()
        rally_folder_of("${resolved}" owner_folder)
        file(RELATIVE_PATH shown "${SOURCE_ROOT}" "${resolved}")
        if(NOT owner_folder)
          message("${where} ${LAYER_TARGET} includes ${spelled}, which is ${shown}: outside every folder "
                  "of the layer table in src/CMakeLists.txt, so no row says who may use it")
          math(EXPR errors "${errors} + 1")
        elseif(NOT owner_folder IN_LIST LAYER_ALLOWED_FOLDERS)
          set(owner ${RALLY_OWNER_${owner_folder}})
          message("${where} ${LAYER_TARGET} includes ${spelled}, which is ${shown} in ${owner_folder}/ "
                  "(${owner}), a target it does not use: it may include ${allowed_text}. Lower layers never "
                  "include higher ones; if ${owner} really sits below ${LAYER_TARGET}, add it to the row's USES "
                  "in src/CMakeLists.txt")
          math(EXPR errors "${errors} + 1")
        else()
          list(APPEND used_folders "${owner_folder}")
        endif()
        continue()
      endif()

      # None of our files: a library's header.
      rally_header_family("${header}" family)
      if(family AND family IN_LIST LAYER_HEADERS)
        continue()
      endif()
      if(NOT family AND (NOT header MATCHES "[./]" OR header MATCHES "^experimental/[a-z_]+$"))
        continue()   # a standard C++ header: <vector>, <cmath>; <experimental/coroutine> in clang 14's library
      endif()
      if(kind STREQUAL "\"" AND NOT family)
        message("${where} ${LAYER_TARGET} includes \"${header}\", which names no file: not beside it, not under "
                "src/ and not among the generated headers")
      elseif(family)
        message("${where} ${LAYER_TARGET} includes ${spelled}, a third-party header (${family}): only "
                "the folders whose row in src/CMakeLists.txt lists ${family} may include it (this row lists "
                "${headers_text}); use our own interface in src/platform instead")
      elseif(LAYER_STD_ONLY)
        message("${where} ${LAYER_TARGET} includes ${spelled}: game code includes only the standard "
                "library and our own headers")
      else()
        message("${where} ${LAYER_TARGET} includes ${spelled}, a header of no library that the layer "
                "table knows: name its family in cmake/check_layers.cmake and in the HEADERS of the rows that "
                "may use it")
      endif()
      math(EXPR errors "${errors} + 1")
    endforeach()
  endforeach()
endforeach()

# Every target a row uses must be used: a USES entry that no file needs only hides the real
# shape of the layers (and can hold a loop in place).
foreach(dep ${LAYER_USES})
  set(dep_used FALSE)
  foreach(folder ${used_folders})
    if(RALLY_OWNER_${folder} STREQUAL dep)
      set(dep_used TRUE)
      break()
    endif()
  endforeach()
  if(NOT dep_used)
    message("src/CMakeLists.txt: error: ${LAYER_TARGET} lists ${dep} in its USES, but none of its files "
            "includes a header of ${dep}: take it out of the row")
    math(EXPR errors "${errors} + 1")
  endif()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${LAYER_TARGET}: ${errors} include(s) or uses break the layer table")
endif()
