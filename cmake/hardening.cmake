# The hardening of a Debian build: the flags `dpkg-buildflags` gives with
# every hardening feature on (fortified functions, stack protector, read-only
# relocations bound at start), added to every program of the build, so the
# package's binaries carry them. Debian's optimisation and debugging flags
# are left out: the build type chooses those; so is its warning about
# __DATE__, which the trainer's about window shows on purpose. Not in the sanitizer and fuzz
# builds, whose instrumentation stands in for it, nor where there is no
# dpkg-buildflags.
option(VELMARO_HARDENING "Build with the hardening flags of dpkg-buildflags" ON)
find_program(DPKG_BUILDFLAGS dpkg-buildflags)
if(NOT VELMARO_HARDENING OR NOT DPKG_BUILDFLAGS OR VELMARO_SANITIZE OR VELMARO_FUZZ)
  return()
endif()

function(velmaro_buildflags kind out)
  execute_process(COMMAND ${CMAKE_COMMAND} -E env DEB_BUILD_MAINT_OPTIONS=hardening=+all
                          ${DPKG_BUILDFLAGS} --get ${kind}
                  OUTPUT_VARIABLE flags OUTPUT_STRIP_TRAILING_WHITESPACE)
  separate_arguments(flags UNIX_COMMAND "${flags}")
  list(FILTER flags EXCLUDE REGEX "^(-g.*|-O.*|-ffile-prefix-map=.*|-fdebug-prefix-map=.*|-Wdate-time)$")
  set(${out} ${flags} PARENT_SCOPE)
endfunction()

velmaro_buildflags(CPPFLAGS cppflags)
velmaro_buildflags(CXXFLAGS cxxflags)
velmaro_buildflags(LDFLAGS ldflags)
# C++ and C alike (the C of the build has the same flags as its C++).
foreach(flag ${cppflags} ${cxxflags})
  add_compile_options("$<$<COMPILE_LANGUAGE:C,CXX>:${flag}>")
endforeach()
add_link_options(${ldflags})
string(JOIN " " shown ${cppflags} ${cxxflags} ${ldflags})
message(STATUS "Hardening flags: ${shown}")
