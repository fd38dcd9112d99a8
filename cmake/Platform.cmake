# The platform a build is for, and the files that implement the platform interfaces on it.
#
# Each platform interface (HTTP, atomic file writes, the profile lock, device facts,
# reachability, the data folder) is one header with one source file per platform beside it,
# named after what it is built on: http_get_curl.cpp, profile_lock_posix.cpp,
# device_info_linux.cpp, data_folder_xdg.cpp on a desktop; the web's files end in _web.cpp.
# The layer targets compile a folder's plain .cpp files and, of these, only those whose suffix
# the chosen platform lists (rally_platform_sources in Layers.cmake). The layer check reads
# every file whatever the platform, so a web file keeps to its folder's row too.
#
#   desktop  the desktop game and the headless runs (tests, the driver, bots, benchmarks)
#   web      the browser build
set(RALLY_PLATFORM desktop CACHE STRING "The platform the game is built for: desktop or web")
set_property(CACHE RALLY_PLATFORM PROPERTY STRINGS desktop web)

# Every suffix that marks a platform file, whichever platform uses it.
set(RALLY_PLATFORM_SUFFIXES curl posix linux xdg web)

if(RALLY_PLATFORM STREQUAL "desktop")
  set(RALLY_PLATFORM_FILES curl posix linux xdg)
  pkg_check_modules(CURL REQUIRED IMPORTED_TARGET GLOBAL libcurl)
  # What the HTTP files link, privately to the net folder.
  set(RALLY_HTTP_LIBS PkgConfig::CURL)
elseif(RALLY_PLATFORM STREQUAL "web")
  set(RALLY_PLATFORM_FILES web)
  set(RALLY_HTTP_LIBS "")
else()
  message(FATAL_ERROR "RALLY_PLATFORM is '${RALLY_PLATFORM}': it must be desktop or web")
endif()

# Drops from `sources` the platform files of the other platforms.
function(rally_platform_sources out)
  set(kept)
  list(JOIN RALLY_PLATFORM_SUFFIXES "|" any_suffix)
  foreach(file ${ARGN})
    get_filename_component(name ${file} NAME)
    if(name MATCHES "_(${any_suffix})\\.cpp$" AND NOT CMAKE_MATCH_1 IN_LIST RALLY_PLATFORM_FILES)
      continue()
    endif()
    list(APPEND kept ${file})
  endforeach()
  set(${out} ${kept} PARENT_SCOPE)
endfunction()
