# Installation and the Debian package. The program's own targets install themselves (app/);
# this file adds what a desktop and a distribution expect beside them: the desktop entry, the
# icon at every size of the theme, the AppStream metainfo, the manual page, the changelog and
# the copyright file. CPack packs every install rule of the build, so a file installed anywhere
# in the tree (a module, a helper program) goes into the package with its libraries among the
# dependencies.
include(GNUInstallDirs)

set(SORTILEX_APP_ID org.example.sortilex)  # the AppStream id, also the desktop entry's name
set(SORTILEX_PACKAGING_DIR ${CMAKE_BINARY_DIR}/packaging)
set(SORTILEX_PACKAGE_DOCDIR ${CMAKE_INSTALL_DATADIR}/doc/sortilex)
file(MAKE_DIRECTORY ${SORTILEX_PACKAGING_DIR})

find_program(SORTILEX_GZIP gzip REQUIRED)

# sortilex_gzip(SOURCE OUTPUT): OUTPUT is SOURCE compressed as Debian wants it: the most
# compression, no name or time stamp inside, so that the same source gives the same bytes.
function(sortilex_gzip source output)
  add_custom_command(
    OUTPUT ${output}
    COMMAND ${SORTILEX_GZIP} -9 -n -c ${source} > ${output}
    DEPENDS ${source}
    COMMENT "Compressing ${output}"
    VERBATIM)
endfunction()

# The icon SX at every size of the hicolor theme, each drawn by the program's own icon code at
# that size.
set(SORTILEX_ICON_SIZES 16 24 32 48 64 128 256)
add_executable(sortilex-icon-export ${CMAKE_SOURCE_DIR}/packaging/export_icon.cpp)
target_link_libraries(sortilex-icon-export PRIVATE resources platform)
set(SORTILEX_ICON_PNGS)
foreach(size IN LISTS SORTILEX_ICON_SIZES)
  set(png ${SORTILEX_PACKAGING_DIR}/icons/${size}x${size}/sortilex.png)
  add_custom_command(
    OUTPUT ${png}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${SORTILEX_PACKAGING_DIR}/icons/${size}x${size}
    COMMAND sortilex-icon-export ${size} ${png}
    DEPENDS sortilex-icon-export
    COMMENT "Drawing the ${size} by ${size} icon"
    VERBATIM)
  list(APPEND SORTILEX_ICON_PNGS ${png})
  install(FILES ${png} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps)
endforeach()

set(SORTILEX_MAN_PAGE ${SORTILEX_PACKAGING_DIR}/sortilex.1.gz)
sortilex_gzip(${CMAKE_SOURCE_DIR}/packaging/sortilex.1 ${SORTILEX_MAN_PAGE})
set(SORTILEX_CHANGELOG ${SORTILEX_PACKAGING_DIR}/changelog.Debian.gz)
sortilex_gzip(${CMAKE_SOURCE_DIR}/packaging/changelog.Debian ${SORTILEX_CHANGELOG})
add_custom_target(sortilex-packaging ALL DEPENDS ${SORTILEX_ICON_PNGS} ${SORTILEX_MAN_PAGE} ${SORTILEX_CHANGELOG})

install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SORTILEX_APP_ID}.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications)
install(FILES ${CMAKE_SOURCE_DIR}/packaging/${SORTILEX_APP_ID}.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
install(FILES ${SORTILEX_MAN_PAGE} DESTINATION ${CMAKE_INSTALL_MANDIR}/man1)
# The copyright file carries the licence of the program and of the font built into it.
install(FILES ${CMAKE_SOURCE_DIR}/packaging/copyright ${SORTILEX_CHANGELOG}
        DESTINATION ${SORTILEX_PACKAGE_DOCDIR})

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME sortilex)
set(CPACK_PACKAGE_VENDOR "Sortilex developers")
set(CPACK_PACKAGE_CONTACT "Sortilex developers <sortilex@example.org>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "Florida Lotto 6/49 draw history analyser")
# The long description, under the summary: lines of at most 72 columns (CPack indents them and
# wraps nothing), paragraphs apart by an empty line.
set(SORTILEX_DESCRIPTION_FILE ${CMAKE_SOURCE_DIR}/packaging/description.txt)
set_property(DIRECTORY APPEND PROPERTY CMAKE_CONFIGURE_DEPENDS ${SORTILEX_DESCRIPTION_FILE})
file(READ ${SORTILEX_DESCRIPTION_FILE} CPACK_DEBIAN_PACKAGE_DESCRIPTION)
string(STRIP "${CPACK_DEBIAN_PACKAGE_DESCRIPTION}" CPACK_DEBIAN_PACKAGE_DESCRIPTION)
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
# A Debian revision: the package's changelog is changelog.Debian.gz and its top entry names
# this version (scripts/test checks that).
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "Sortilex developers <sortilex@example.org>")
set(CPACK_DEBIAN_PACKAGE_SECTION math)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
# The shared libraries the installed programs link become the dependencies (SDL2 through the
# window module, libcurl through the download module, Poppler's C++ library through
# sortilex-pdf-text); the font is built into the program, so no font package is needed. The
# system's certificate authorities, which every HTTPS download checks the server against, are
# a recommendation, as they are of libcurl itself.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS ca-certificates)
include(CPack)
