# make install and make uninstall agree: a staged install (DESTDIR) under a prefix puts the
# program and its manual page there and nothing else, and the uninstall script removes them all.
# Run as: cmake -DBUILD_DIR=... -DSTAGE=... -P check_install.cmake
file(REMOVE_RECURSE "${STAGE}")
set(prefix /opt/zorvant-check)
set(ENV{DESTDIR} "${STAGE}")
execute_process(COMMAND ${CMAKE_COMMAND} --install "${BUILD_DIR}" --prefix ${prefix}
                RESULT_VARIABLE status OUTPUT_QUIET)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "cmake --install failed: ${status}")
endif()
file(GLOB_RECURSE installed LIST_DIRECTORIES false RELATIVE "${STAGE}" "${STAGE}/*")
list(SORT installed)
set(expected "${prefix}/bin/zorvant;${prefix}/share/man/man1/zorvant.1")
string(REGEX REPLACE "^/" "" expected "${expected}")
string(REPLACE ";/" ";" expected "${expected}")
if(NOT installed STREQUAL expected)
  message(FATAL_ERROR "installed: ${installed}\nexpected: ${expected}")
endif()

execute_process(COMMAND ${CMAKE_COMMAND} -DPREFIX=${prefix} -P "${BUILD_DIR}/uninstall.cmake"
                RESULT_VARIABLE status OUTPUT_QUIET)
file(GLOB_RECURSE left LIST_DIRECTORIES false "${STAGE}/*")
if(NOT status EQUAL 0 OR left)
  message(FATAL_ERROR "uninstall (status ${status}) left: ${left}")
endif()
file(REMOVE_RECURSE "${STAGE}")
