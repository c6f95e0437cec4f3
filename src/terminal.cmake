# The POSIX adapter, and what the configure finds of the system under it. A Linux-only call is
# used only where its check finds it, the POSIX way elsewhere; the checks look at the system,
# never at its name. ZORVANT_FORCE_POSIX_FALLBACKS takes every Linux-only call for missing and
# poisons their names in the adapter's sources, so that the POSIX ways are built and tested on
# Linux too (.ci/posix-fallbacks).
include(CheckCXXSymbolExists)

option(ZORVANT_FORCE_POSIX_FALLBACKS
       "Build the POSIX adapter as if the Linux-only calls were missing, their names poisoned" OFF)
if(ZORVANT_FORCE_POSIX_FALLBACKS)
  set(zorvant_have_ppoll 0)
  set(zorvant_have_timer_create 0)
  set(zorvant_have_realtime_signals 0)
  set(zorvant_poison_linux_only 1)
else()
  check_cxx_symbol_exists(ppoll "poll.h" ZORVANT_HAVE_PPOLL)
  check_cxx_symbol_exists(timer_create "time.h" ZORVANT_HAVE_TIMER_CREATE)
  check_cxx_symbol_exists(SIGRTMIN "signal.h" ZORVANT_HAVE_REALTIME_SIGNALS)
  foreach(found IN ITEMS ppoll timer_create realtime_signals)
    string(TOUPPER "ZORVANT_HAVE_${found}" check)
    if(${check})
      set(zorvant_have_${found} 1)
    else()
      set(zorvant_have_${found} 0)
    endif()
  endforeach()
  set(zorvant_poison_linux_only 0)
endif()

# Which signals end a process by their default action: a child raises each and the configure
# looks at how it ended (cmake/terminating_signals.cpp). A cross build runs it under
# CMAKE_CROSSCOMPILING_EMULATOR; one without an emulator takes the signals whose default action
# POSIX itself says ends the process, unless ZORVANT_TERMINATING_SIGNALS is given.
set(ZORVANT_TERMINATING_SIGNALS "" CACHE STRING
    "The signals handled as terminating (a list); empty: found by the configure")
set(zorvant_posix_terminating SIGINT SIGQUIT SIGTERM SIGHUP SIGUSR1 SIGUSR2 SIGVTALRM SIGPROF
                              SIGXCPU SIGXFSZ SIGSYS SIGTRAP)
if(ZORVANT_TERMINATING_SIGNALS)
  set(terminating ${ZORVANT_TERMINATING_SIGNALS})
elseif(CMAKE_CROSSCOMPILING AND NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(STATUS "Terminating signals: POSIX's (a cross build without an emulator)")
  set(terminating ${zorvant_posix_terminating})
else()
  try_run(signals_ran signals_built "${CMAKE_CURRENT_BINARY_DIR}/terminating_signals"
          "${PROJECT_SOURCE_DIR}/cmake/terminating_signals.cpp"
          COMPILE_OUTPUT_VARIABLE signals_compile_output
          RUN_OUTPUT_STDOUT_VARIABLE terminating RUN_OUTPUT_STDERR_VARIABLE signals_run_errors)
  if(NOT signals_built OR NOT signals_ran EQUAL 0)
    message(FATAL_ERROR "The check of the terminating signals failed:\n"
                        "${signals_compile_output}${signals_run_errors}")
  endif()
  string(STRIP "${terminating}" terminating)
  message(STATUS "Terminating signals: ${terminating}")
endif()
list(JOIN terminating ", " zorvant_terminating_signals)

set(generated "${CMAKE_CURRENT_BINARY_DIR}/generated/terminal")
configure_file(terminal/posix_config.h.in "${generated}/terminal/posix_config.h" @ONLY)

set(terminal_sources
    answer_keys.cpp key_source.cpp notices.cpp picture_terminal.cpp signal_end.cpp signals.cpp
    standard_streams.cpp terminal.cpp terminal_guard.cpp)
zorvant_layer(terminal ${terminal_sources})
target_include_directories(zorvant_terminal PUBLIC "${generated}")

# The same sources once more as a system without the Linux-only calls builds them, their names
# poisoned: a new Linux-only call breaks every build the day it is written. The test of the
# poison itself (tests/check_poison.cmake) takes the same configuration.
set(zorvant_have_ppoll 0)
set(zorvant_have_timer_create 0)
set(zorvant_have_realtime_signals 0)
set(zorvant_poison_linux_only 1)
set(posix_only "${CMAKE_CURRENT_BINARY_DIR}/generated/posix_only")
configure_file(terminal/posix_config.h.in "${posix_only}/terminal/posix_config.h" @ONLY)
set_property(GLOBAL PROPERTY zorvant_posix_only_includes
             "${posix_only}" "${CMAKE_CURRENT_BINARY_DIR}/include/terminal")
if(NOT ZORVANT_FORCE_POSIX_FALLBACKS)
  list(TRANSFORM terminal_sources PREPEND "${CMAKE_CURRENT_SOURCE_DIR}/terminal/")
  set(below ${zorvant_sees_terminal})
  list(TRANSFORM below PREPEND zorvant_)
  add_library(zorvant_terminal_posix_only OBJECT ${terminal_sources})
  target_include_directories(zorvant_terminal_posix_only BEFORE PRIVATE "${posix_only}"
                             "${CMAKE_CURRENT_BINARY_DIR}/include/terminal")
  target_link_libraries(zorvant_terminal_posix_only PRIVATE ${below} zorvant_options)
endif()
