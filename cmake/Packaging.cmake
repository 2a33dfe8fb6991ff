# Installation (program, desktop entry, icon, manual page) and the Debian package.
include(GNUInstallDirs)

# The icon SX as a PNG, taken from the program's own resources at build time.
add_executable(sortilex-icon-export ${CMAKE_SOURCE_DIR}/packaging/export_icon.cpp)
target_link_libraries(sortilex-icon-export PRIVATE resources platform)
set(SORTILEX_ICON_PNG ${CMAKE_BINARY_DIR}/packaging/sortilex.png)
add_custom_command(
  OUTPUT ${SORTILEX_ICON_PNG}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_BINARY_DIR}/packaging
  COMMAND sortilex-icon-export ${SORTILEX_ICON_PNG}
  DEPENDS sortilex-icon-export
  COMMENT "Exporting the icon as sortilex.png")
add_custom_target(sortilex-icon ALL DEPENDS ${SORTILEX_ICON_PNG})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/sortilex.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${SORTILEX_ICON_PNG}
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/32x32/apps)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/sortilex.6
        DESTINATION ${CMAKE_INSTALL_MANDIR}/man6)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sortilex)
set(CPACK_PACKAGE_VENDOR "Sortilex developers")
set(CPACK_PACKAGE_CONTACT "Sortilex developers")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Florida Lotto 6/49 draw history analyser")
set(CPACK_PACKAGE_DESCRIPTION
    "Sortilex analyses the published history of the Florida Lotto 6/49 game: frequencies, \
regression trends, conjunctions, overdue numbers, patterns, skipping habits, charts and trend \
graphs from any date, entry of new draws and a random number generator.")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sortilex developers")
set(CPACK_DEBIAN_PACKAGE_SECTION games)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the program and its PDF reader link (SDL2, FreeType, libpng; Poppler's C++
# library for sortilex-pdf-text alone) become the dependencies; the font is embedded into the
# program, so no font package is needed.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
