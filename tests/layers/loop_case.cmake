# The loop check of the layer table, on a small table of its own: a table whose USES go round
# must stop the configuration and name the loop; the same table without the last use passes.
#
#   -DLAYERS_SCRIPT=cmake/Layers.cmake -DSCRATCH=dir
cmake_minimum_required(VERSION 3.22)
file(REMOVE_RECURSE ${SCRATCH})
foreach(expect loop none)
  if(expect STREQUAL "loop")
    set(last_use rf_b)
  else()
    set(last_use "")
  endif()
  set(script ${SCRATCH}/${expect}.cmake)
  file(WRITE ${script}
       "cmake_minimum_required(VERSION 3.22)\n"
       "set(CMAKE_BINARY_DIR ${SCRATCH})\n"
       "include(${LAYERS_SCRIPT})\n"
       "set_property(GLOBAL PROPERTY RALLY_LAYERS rf_a rf_b rf_c rf_d)\n"
       "set_property(GLOBAL PROPERTY RALLY_LAYER_USES_rf_a rf_b Threads::Threads)\n"
       "set_property(GLOBAL PROPERTY RALLY_LAYER_USES_rf_b rf_c rf_d)\n"
       "set_property(GLOBAL PROPERTY RALLY_LAYER_USES_rf_c rf_d)\n"
       "set_property(GLOBAL PROPERTY RALLY_LAYER_USES_rf_d ${last_use})\n"
       "rally_layers_check_loops()\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -P ${script} RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  message("${out}")
  if(expect STREQUAL "loop")
    if(result EQUAL 0)
      message(FATAL_ERROR "a table whose uses go round was accepted")
    endif()
    string(REGEX REPLACE "[ \n]+" " " out "${out}")   # CMake wraps long messages
    if(NOT out MATCHES "has a loop: rf_b -> rf_c -> rf_d -> rf_b")
      message(FATAL_ERROR "the error does not name the loop rf_b -> rf_c -> rf_d -> rf_b")
    endif()
  elseif(NOT result EQUAL 0)
    message(FATAL_ERROR "a table without a loop was refused")
  endif()
endforeach()
