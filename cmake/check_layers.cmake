# Fails when a folder's files include what its row of the layer table (src/CMakeLists.txt)
# does not allow: a header from a folder above it or beside it that it does not use, or a
# third-party header outside the folders that wrap that library.
#
#   cmake -DMANIFEST=build/layers/rf_rally.cmake -DFOLDER_MAP=build/layers/folders.cmake
#         -DSOURCE_ROOT=src -P cmake/check_layers.cmake
#
# The manifest sets LAYER_TARGET, LAYER_FOLDERS, LAYER_ALLOWED_FOLDERS, LAYER_HEADERS and
# LAYER_STD_ONLY; the folder map sets RALLY_KNOWN_FOLDERS and RALLY_OWNER_<folder>.
cmake_minimum_required(VERSION 3.22)
foreach(var MANIFEST FOLDER_MAP SOURCE_ROOT)
  if(NOT DEFINED ${var})
    message(FATAL_ERROR "check_layers: ${var} is not set")
  endif()
endforeach()
include(${MANIFEST})
include(${FOLDER_MAP})

# Third-party header families, by the include's spelling.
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
  endif()
  set(${out} ${family} PARENT_SCOPE)
endfunction()

# The folder of ours that a quoted include names, the longest known prefix ("app/headless"
# before "app"), or nothing for a header that is not in a layer folder.
function(rally_include_folder header out)
  set(best "")
  foreach(dir ${RALLY_KNOWN_FOLDERS})
    string(LENGTH "${dir}" n)
    string(LENGTH "${best}" best_n)
    string(FIND "${header}" "${dir}/" at)
    if(at EQUAL 0 AND n GREATER best_n)
      set(best ${dir})
    endif()
  endforeach()
  set(${out} "${best}" PARENT_SCOPE)
endfunction()

list(JOIN LAYER_ALLOWED_FOLDERS ", " allowed_text)
set(errors 0)
foreach(dir ${LAYER_FOLDERS})
  file(GLOB files ${SOURCE_ROOT}/${dir}/*.h ${SOURCE_ROOT}/${dir}/*.cpp)
  list(SORT files)
  foreach(file ${files})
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
      if(NOT line MATCHES "^[ \t]*#[ \t]*include[ \t]*([<\"])([^>\"]+)[>\"]")
        continue()
      endif()
      set(kind "${CMAKE_MATCH_1}")
      set(header "${CMAKE_MATCH_2}")
      set(where "${file}:${line_number}: error:")
      if(kind STREQUAL "<")
        rally_header_family("${header}" family)
        if(family AND NOT family IN_LIST LAYER_HEADERS)
          message("${where} ${LAYER_TARGET} includes <${header}>, a third-party header (${family}): only "
                  "the folders whose row in src/CMakeLists.txt lists ${family} may include it; use our "
                  "own interface in src/platform instead")
          math(EXPR errors "${errors} + 1")
        elseif(NOT family AND LAYER_STD_ONLY AND header MATCHES "[./]")
          message("${where} ${LAYER_TARGET} includes <${header}>: game code includes only the standard "
                  "library and our own headers")
          math(EXPR errors "${errors} + 1")
        endif()
      else()
        rally_include_folder("${header}" owner_folder)
        if(owner_folder AND NOT owner_folder IN_LIST LAYER_ALLOWED_FOLDERS)
          set(owner ${RALLY_OWNER_${owner_folder}})
          message("${where} ${LAYER_TARGET} includes \"${header}\" from ${owner_folder}/ (${owner}), which "
                  "it does not use: it may include ${allowed_text}. Lower layers never include higher "
                  "ones; if ${owner} really sits below ${LAYER_TARGET}, add it to the row's USES in "
                  "src/CMakeLists.txt")
          math(EXPR errors "${errors} + 1")
        endif()
      endif()
    endforeach()
  endforeach()
endforeach()

if(errors GREATER 0)
  message(FATAL_ERROR "${LAYER_TARGET}: ${errors} include(s) break the layer table")
endif()
