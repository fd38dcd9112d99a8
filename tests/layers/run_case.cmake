# One case of the include check: copies the source tree to a scratch folder, writes a probe file
# with one include into a folder of it, runs the check of that folder's target on the copy, and
# compares the outcome. The copy holds every real file, so an include resolves as it would in
# the build (a relative path may climb into another folder) and a row's real uses count.
#
#   -DTARGET=rf_rally -DFOLDER=rally -DHEADER=<SDL.h> -DEXPECT=fail|pass
#   [-DADD_USE=rf_target: no probe; the row lists one more target, which it never includes]
#   [-DPLATFORM_TEST=ifdef|if -DMACRO=__linux__ -DPROBE=probe_linux.cpp: the probe tests the
#    platform instead of including a header]
#   -DSOURCE_ROOT=src -DGENERATED_ROOT=build/generated -DLAYER_DIR=build/layers
#   -DCHECK_SCRIPT=cmake/check_layers.cmake -DSCRATCH=dir
cmake_minimum_required(VERSION 3.22)
set(root ${SCRATCH}/src)
file(REMOVE_RECURSE ${SCRATCH})
file(COPY ${SOURCE_ROOT}/ DESTINATION ${root})
set(manifest ${LAYER_DIR}/${TARGET}.cmake)
set(what "#include ${HEADER}")
if(ADD_USE)
  set(what "the use of ${ADD_USE}")
  file(READ ${manifest} rules)
  set(manifest ${SCRATCH}/${TARGET}.cmake)
  file(WRITE ${manifest} "${rules}list(APPEND LAYER_USES ${ADD_USE})\n")
  set(expected_line "src/CMakeLists.txt: error: ${TARGET} lists ${ADD_USE} in its USES")
elseif(PLATFORM_TEST)
  if(PLATFORM_TEST STREQUAL "ifdef")
    set(test_line "#ifdef ${MACRO}")
  else()
    set(test_line "#if defined(${MACRO}) && !defined(NDEBUG)")
  endif()
  file(WRITE ${root}/${FOLDER}/${PROBE} "// probe\n#include <vector>\n${test_line}\n#endif\n")
  string(REPLACE "." "\\." probe_pattern "${PROBE}")
  set(expected_line "${FOLDER}/${probe_pattern}:3: error: ${TARGET} tests the platform \\(${MACRO}\\)")
  set(what "${test_line}")
else()
  file(WRITE ${root}/${FOLDER}/probe.cpp "// probe\n#include <vector>\n#include ${HEADER}\n")
  set(expected_line "${FOLDER}/probe\\.cpp:3: error: ${TARGET} includes")
endif()
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${manifest} -DFOLDER_MAP=${LAYER_DIR}/folders.cmake
          -DSOURCE_ROOT=${root} -DGENERATED_ROOT=${GENERATED_ROOT} -P ${CHECK_SCRIPT}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
if(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} accepted ${what} in ${FOLDER}/")
  endif()
  # The error names the file and line (or the table), so an editor or a reader finds it at once.
  if(NOT out MATCHES "${expected_line}")
    message(FATAL_ERROR "the error line does not say '${expected_line}'")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} refused ${what} in ${FOLDER}/, which its row allows")
endif()
