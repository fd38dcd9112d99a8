# Which files each platform's build compiles: for every platform a table of file names and
# whether its build keeps them (cmake/Platform.cmake's rally_platform_sources).
#
#   -DPLATFORM_SCRIPT=cmake/Platform.cmake
cmake_minimum_required(VERSION 3.22)
function(pkg_check_modules)   # the platform file looks libraries up; this case needs none
endfunction()

set(cases
  # platform  file                               kept
  "desktop    src/platform/net/http_get_curl.cpp     yes"
  "desktop    src/platform/net/http_get_web.cpp      no"
  "desktop    src/platform/store/profile_lock_posix.cpp yes"
  "desktop    src/platform/engine/device_info_linux.cpp yes"
  "desktop    src/platform/engine/data_folder_xdg.cpp yes"
  "desktop    src/platform/net/url_check.cpp         yes"
  "desktop    src/platform/engine/web_view.cpp       yes"
  "desktop    src/platform/engine/curl_notes.h       yes"
  "web        src/platform/net/http_get_web.cpp      yes"
  "web        src/platform/net/http_get_curl.cpp     no"
  "web        src/platform/store/profile_lock_posix.cpp no"
  "web        src/platform/engine/device_info_linux.cpp no"
  "web        src/platform/engine/data_folder_xdg.cpp no"
  "web        src/platform/net/url_check.cpp         yes"
)
set(failures 0)
foreach(platform desktop web)
  set(RALLY_PLATFORM ${platform} CACHE STRING "" FORCE)
  include(${PLATFORM_SCRIPT})
  foreach(row ${cases})
    string(REGEX REPLACE "[ ]+" ";" fields "${row}")
    list(GET fields 0 case_platform)
    list(GET fields 1 case_file)
    list(GET fields 2 case_kept)
    if(NOT case_platform STREQUAL platform)
      continue()
    endif()
    rally_platform_sources(kept ${case_file})
    if(kept AND case_kept STREQUAL "no")
      message("the ${platform} build compiles ${case_file}, another platform's file")
      math(EXPR failures "${failures} + 1")
    elseif(NOT kept AND case_kept STREQUAL "yes")
      message("the ${platform} build leaves out ${case_file}")
      math(EXPR failures "${failures} + 1")
    endif()
  endforeach()
endforeach()
if(failures GREATER 0)
  message(FATAL_ERROR "${failures} file(s) go to the wrong platform")
endif()
