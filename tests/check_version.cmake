# The version is written once, in the project: the built program's --version, the installed
# manual page's header and the Debian package's upstream version must all say it.
#   cmake -DVERSION=<project version> -DPROGRAM=<zorvant> -DMANUAL=<configured zorvant.1>
#         -DCHANGELOG=<debian/changelog> -P check_version.cmake
cmake_minimum_required(VERSION 3.25)
set(faults "")

execute_process(COMMAND "${PROGRAM}" --version OUTPUT_VARIABLE said RESULT_VARIABLE status)
if(NOT status EQUAL 0 OR NOT said STREQUAL "zorvant ${VERSION}\n")
  list(APPEND faults "--version says '${said}' (status ${status})")
endif()

file(STRINGS "${MANUAL}" header LIMIT_COUNT 1 REGEX "^\\.TH ")
if(NOT header MATCHES "\"zorvant ${VERSION}\"")
  list(APPEND faults "the manual page's header is '${header}'")
endif()

file(STRINGS "${CHANGELOG}" latest LIMIT_COUNT 1)
if(NOT latest MATCHES "^zorvant \\(([^)-]+)-[^)]+\\) ")
  list(APPEND faults "debian/changelog starts '${latest}'")
elseif(NOT CMAKE_MATCH_1 STREQUAL VERSION)
  list(APPEND faults "debian/changelog's upstream version is ${CMAKE_MATCH_1}")
endif()

if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "the version ${VERSION} is not held everywhere:\n  ${report}")
endif()
message(STATUS "version ${VERSION} everywhere")
