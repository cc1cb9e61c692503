# The distribution and the classroom package. `distribution` lays out what a
# school copies to install from: Velmarosetup3 (carrying the programs),
# Readme.doc and the test library "тесты". `cpack -G DEB` in the build folder
# packs the same folder under /usr/lib/velmaro with a menu entry that starts
# the installer there. Only where the installer itself is built.
if(NOT TARGET Velmarosetup3)
  return()
endif()

set(VELMARO_DISTRIBUTION "${CMAKE_BINARY_DIR}/distribution")
set(library "${PROJECT_SOURCE_DIR}/assets/тесты")
set(manual "${PROJECT_SOURCE_DIR}/assets/manual/Readme.doc")
file(GLOB_RECURSE library_files CONFIGURE_DEPENDS "${library}/*")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/distribution.stamp"
  COMMAND ${CMAKE_COMMAND} -E rm -rf "${VELMARO_DISTRIBUTION}"
  COMMAND ${CMAKE_COMMAND} -E make_directory "${VELMARO_DISTRIBUTION}"
  COMMAND ${CMAKE_COMMAND} -E copy "$<TARGET_FILE:Velmarosetup3>" "${VELMARO_DISTRIBUTION}/"
  COMMAND ${CMAKE_COMMAND} -E copy "${manual}" "${VELMARO_DISTRIBUTION}/Readme.doc"
  COMMAND ${CMAKE_COMMAND} -E copy_directory "${library}" "${VELMARO_DISTRIBUTION}/тесты"
  COMMAND ${CMAKE_COMMAND} -E touch "${CMAKE_BINARY_DIR}/distribution.stamp"
  DEPENDS Velmarosetup3 "${manual}" ${library_files}
  COMMENT "Laying out the distribution folder"
  VERBATIM)
add_custom_target(distribution ALL DEPENDS "${CMAKE_BINARY_DIR}/distribution.stamp")

set(package "${PROJECT_SOURCE_DIR}/setup/package")
add_custom_command(
  OUTPUT "${CMAKE_BINARY_DIR}/changelog.Debian.gz"
  COMMAND sh -c "gzip -9nc '${package}/changelog' > '${CMAKE_BINARY_DIR}/changelog.Debian.gz'"
  DEPENDS "${package}/changelog"
  VERBATIM)
add_custom_target(package_changelog ALL DEPENDS "${CMAKE_BINARY_DIR}/changelog.Debian.gz")

# The package: the programs and the installer under /usr/lib/velmaro (the
# launchers of an installation made from the package start these programs
# with the user's folder as their program folder, so an upgrade reaches
# every user); the manual and the sample tests, which are the same on every
# machine, under /usr/share/velmaro, where the installer finds them.
install(TARGETS Velmarosetup3 RUNTIME DESTINATION lib/velmaro)
foreach(program Velmaro3 roster gradebook)
  if(TARGET ${program})
    install(TARGETS ${program} RUNTIME DESTINATION lib/velmaro)
  endif()
endforeach()
install(FILES "${manual}" DESTINATION share/velmaro)
install(DIRECTORY "${library}" DESTINATION share/velmaro)
install(FILES "${package}/velmaro-setup.desktop" DESTINATION share/applications)
install(FILES "${package}/org.example.velmaro.metainfo.xml" DESTINATION share/metainfo)
# The icons of the suite, the pictures its windows wear, in the system theme.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/icons/hicolor" DESTINATION share/icons)
install(FILES "${package}/copyright" "${CMAKE_BINARY_DIR}/changelog.Debian.gz" DESTINATION share/doc/velmaro)
install(FILES "${package}/lintian-overrides" DESTINATION share/lintian/overrides RENAME velmaro)
# Stripped as Debian strips: symbols and the compiler's notes go, which
# CPack's plain strip would keep. The last install step (the programs of
# every folder are in place by then).
install(CODE [[
  file(GLOB_RECURSE binaries "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/lib/velmaro/*" "$ENV{DESTDIR}${CMAKE_INSTALL_PREFIX}/bin/*")
  foreach(binary ${binaries})
    if(NOT IS_SYMLINK "${binary}" AND NOT IS_DIRECTORY "${binary}")
      file(READ "${binary}" magic LIMIT 4 HEX)
      if(magic STREQUAL "7f454c46")
        execute_process(COMMAND strip --remove-section=.comment --remove-section=.note --strip-unneeded "${binary}"
                        RESULT_VARIABLE stripped)
        if(NOT stripped EQUAL 0)
          message(FATAL_ERROR "strip failed on ${binary}")
        endif()
      endif()
    endif()
  endforeach()
]])

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmaro)
set(CPACK_PACKAGE_VERSION "${VELMARO_BUILD_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_PACKAGE_CONTACT "the Velmaro project <velmaro@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Velmaro project <velmaro@example.org>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school testing suite for classroom computers")
# CPack puts the summary first and indents these lines; an empty line
# separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmaro is a school testing suite: students answer multiple-choice tests
against a time limit and get a grade, a grade journal collects the result
reports, and a roster manager keeps the groups and student accounts.

This package holds the trainer, the grade journal and the roster manager
under /usr/lib/velmaro, and the installer that sets them up for a user
from the menu entry: the user's folder then holds that user's settings,
accounts, tests and manual, and the menu starts the programs of this
package, so an upgrade of the package reaches every user. The test
checker velmaro-check and the converter velmaro-convert are on the PATH.")
# The libraries the binaries link come from dpkg-shlibdeps; what they load
# at run time is named here: Qt's platform plugins (only recommended by
# libqt6gui6), Qt's own Russian texts, a General MIDI sound font for the
# music, and xdg-open for documents.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "qt6-qpa-plugins, qt6-translations-l10n, timgm6mb-soundfont | fluid-soundfont-gm, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
