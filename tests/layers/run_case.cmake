# One case of the include check: writes a probe file with one include into a folder of a
# scratch source tree, runs the check of that folder's target on it, and compares the outcome.
#
#   -DTARGET=rf_rally -DFOLDER=rally -DHEADER=<SDL.h> -DEXPECT=fail|pass
#   -DLAYER_DIR=build/layers -DCHECK_SCRIPT=cmake/check_layers.cmake -DSCRATCH=dir
cmake_minimum_required(VERSION 3.22)
set(root ${SCRATCH}/src)
file(REMOVE_RECURSE ${SCRATCH})
file(WRITE ${root}/${FOLDER}/probe.cpp "// probe\n#include <vector>\n#include ${HEADER}\n")
execute_process(
  COMMAND ${CMAKE_COMMAND} -DMANIFEST=${LAYER_DIR}/${TARGET}.cmake -DFOLDER_MAP=${LAYER_DIR}/folders.cmake
          -DSOURCE_ROOT=${root} -P ${CHECK_SCRIPT}
  RESULT_VARIABLE result
  OUTPUT_VARIABLE out
  ERROR_VARIABLE out)
message("${out}")
if(EXPECT STREQUAL "fail")
  if(result EQUAL 0)
    message(FATAL_ERROR "${TARGET} accepted #include ${HEADER} in ${FOLDER}/")
  endif()
  # The error names the file and line, so an editor or a reader finds it at once.
  if(NOT out MATCHES "${FOLDER}/probe\\.cpp:3: error: ${TARGET} includes")
    message(FATAL_ERROR "the error line does not point at ${FOLDER}/probe.cpp:3")
  endif()
elseif(NOT result EQUAL 0)
  message(FATAL_ERROR "${TARGET} refused #include ${HEADER} in ${FOLDER}/, which its row allows")
endif()
