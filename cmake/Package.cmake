# The Debian package: `./rally package` configures a Release build with RALLY_PACKAGE=ON and
# runs CPack. The game and its date service go to /usr/games, the menu entry, icons (drawn by
# the game's own content code), manual pages, copyright and changelog to /usr/share.
# Dependencies: what dpkg-shlibdeps finds in the binaries, plus what they open at run time.
option(RALLY_PACKAGE "Build the files of the Debian package (icons, manual pages) and its install rules" OFF)
if(NOT RALLY_PACKAGE)
  return()
endif()
if(NOT TARGET rallyfield OR NOT TARGET rf_desktop OR NOT TARGET rallyfield-date-service)
  message(FATAL_ERROR "the package needs the desktop game and the date service")
endif()

set(RALLY_PACKAGE_FILES ${CMAKE_BINARY_DIR}/package-files)
set(packaging ${PROJECT_SOURCE_DIR}/packaging)

set(icon_sizes 48 64 128 256)
set(icons ${RALLY_PACKAGE_FILES}/icons/hicolor/scalable/apps/rallyfield.svg)
foreach(size ${icon_sizes})
  list(APPEND icons ${RALLY_PACKAGE_FILES}/icons/hicolor/${size}x${size}/apps/rallyfield.png)
endforeach()
add_custom_command(OUTPUT ${icons}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RALLY_PACKAGE_FILES}/icons
  COMMAND rallyfield-icon ${RALLY_PACKAGE_FILES}/icons
  DEPENDS rallyfield-icon
  COMMENT "Drawing the icon")

# Manual pages and changelog, compressed as Debian wants them (gzip -9n: no name, no time).
# Each rule makes the folder it writes into: in a parallel build from nothing any of them may
# run first.
set(man_game ${RALLY_PACKAGE_FILES}/rallyfield.6)
add_custom_command(OUTPUT ${man_game}.gz
  COMMAND ${CMAKE_COMMAND} -E make_directory ${RALLY_PACKAGE_FILES}
  COMMAND ${CMAKE_COMMAND} -DGAME=$<TARGET_FILE:rallyfield> -DTEMPLATE=${packaging}/rallyfield.6.in
          -DOUT=${man_game} -DPROJECT_VERSION=${PROJECT_VERSION} -P ${packaging}/man_page.cmake
  COMMAND gzip -9nf ${man_game}
  DEPENDS rallyfield ${packaging}/rallyfield.6.in ${packaging}/man_page.cmake
  COMMENT "Writing the manual page from rallyfield --help")
foreach(name rallyfield-date-service.6 changelog)
  add_custom_command(OUTPUT ${RALLY_PACKAGE_FILES}/${name}.gz
    COMMAND ${CMAKE_COMMAND} -E make_directory ${RALLY_PACKAGE_FILES}
    COMMAND gzip -9nc ${packaging}/${name} > ${RALLY_PACKAGE_FILES}/${name}.gz
    DEPENDS ${packaging}/${name})
endforeach()
add_custom_target(rf_package_files ALL DEPENDS ${icons} ${man_game}.gz
  ${RALLY_PACKAGE_FILES}/rallyfield-date-service.6.gz ${RALLY_PACKAGE_FILES}/changelog.gz)

install(TARGETS rallyfield rallyfield-date-service RUNTIME DESTINATION games)
install(FILES ${packaging}/rallyfield.desktop DESTINATION share/applications)
install(DIRECTORY ${RALLY_PACKAGE_FILES}/icons/ DESTINATION share/icons)
install(FILES ${man_game}.gz ${RALLY_PACKAGE_FILES}/rallyfield-date-service.6.gz DESTINATION share/man/man6)
install(FILES ${packaging}/copyright ${RALLY_PACKAGE_FILES}/changelog.gz DESTINATION share/doc/rallyfield)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME rallyfield)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "Rallyfield maintainers <maintainers@users.noreply.c-seed-f8dcd348.example>")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "table tennis against the computer")
set(CPACK_PACKAGE_DESCRIPTION
    "Rallyfield is a single-player 3D table-tennis game. You drag your racket\n"
    "with the mouse and play rallies against a computer-controlled racket.\n"
    "Games go to 11 points with a two-point lead, and levels unlock one after\n"
    "another and pay coins for new rackets and tables. A daily reward, an item\n"
    "store and a headless mode for scripts and a playing bot are included.")
string(CONCAT CPACK_PACKAGE_DESCRIPTION ${CPACK_PACKAGE_DESCRIPTION})
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
# SDL opens the GL dispatch libraries (EGL for the offscreen driver, GLX on X11) at run time, so
# no tool sees them in the binary; the font is read as a file.
set(CPACK_DEBIAN_PACKAGE_DEPENDS "libegl1, libgl1, fonts-dejavu-core")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "libgl1-mesa-dri")
set(CPACK_STRIP_FILES ON)
set(CPACK_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)
set(CPACK_OUTPUT_FILE_PREFIX ${CMAKE_BINARY_DIR}/dist)
include(CPack)
