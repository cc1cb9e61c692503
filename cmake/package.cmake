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

install(TARGETS Velmarosetup3 RUNTIME DESTINATION lib/velmaro)
install(FILES "${manual}" DESTINATION lib/velmaro)
install(DIRECTORY "${library}" DESTINATION lib/velmaro)
install(FILES "${package}/velmaro-setup.desktop" DESTINATION share/applications)
# The icons of the suite, the pictures its windows wear, in the system theme.
install(DIRECTORY "${PROJECT_SOURCE_DIR}/assets/icons/hicolor" DESTINATION share/icons)
install(FILES "${package}/copyright" "${CMAKE_BINARY_DIR}/changelog.Debian.gz" DESTINATION share/doc/velmaro)

set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME velmaro)
set(CPACK_PACKAGE_VERSION "${PROJECT_VERSION}")
set(CPACK_PACKAGING_INSTALL_PREFIX /usr)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGE_CONTACT "the Velmaro project <velmaro@example.org>")
set(CPACK_DEBIAN_PACKAGE_MAINTAINER "the Velmaro project <velmaro@example.org>")
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION education)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY "school testing suite: installer for classroom computers")
# CPack puts the summary first and indents these lines; an empty line
# separates paragraphs.
set(CPACK_DEBIAN_PACKAGE_DESCRIPTION "Velmaro is a school testing suite: students answer multiple-choice tests
against a time limit and get a grade, a grade journal collects the result
reports, and a roster manager keeps the groups and student accounts.

This package holds the installer Velmarosetup3 with the manual and the
sample test library under /usr/lib/velmaro. Each user installs the
programs into a folder of their own from the menu entry.")
# The installer itself, by its libraries; the programs it writes out, by
# theirs (Qt 6 Widgets, whose X11 plugin comes with libqt6gui6, JPEG, libsodium, libxlsxwriter,
# SDL2_mixer) and by xdg-open for documents.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_DEPENDS
    "libqt6widgets6 (>= 6.4), libjpeg62-turbo, libsodium23, libxlsxwriter4, libsdl2-mixer-2.0-0, xdg-utils")
set(CPACK_DEBIAN_PACKAGE_RECOMMENDS "fonts-liberation")
set(CPACK_DEBIAN_PACKAGE_CONTROL_STRICT_PERMISSION ON)
include(CPack)
