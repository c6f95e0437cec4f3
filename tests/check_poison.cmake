# The poison of the Linux-only names in the adapter's sources (terminal/linux_only_poison.h), in
# the configuration with every Linux-only call missing: a source with ppoll, timer_settime or
# SIGRTMIN planted in it fails to compile on that name, and the same source without a plant
# compiles, so the failure is the plant's.
#   cmake -DCOMPILER=<c++> -DINCLUDES=<dir;dir> -DSOURCE=<planted_call.cpp> -P check_poison.cmake
cmake_minimum_required(VERSION 3.25)
list(TRANSFORM INCLUDES PREPEND -I)
set(compile ${COMPILER} -std=c++20 -fsyntax-only ${INCLUDES} ${SOURCE})

execute_process(COMMAND ${compile} RESULT_VARIABLE status ERROR_VARIABLE errors)
if(NOT status EQUAL 0)
  message(FATAL_ERROR "the source without a plant does not compile:\n${errors}")
endif()

set(faults "")
set(plant 0)
foreach(name IN ITEMS ppoll timer_settime SIGRTMIN)
  math(EXPR plant "${plant} + 1")
  execute_process(COMMAND ${compile} -DZORVANT_PLANT=${plant}
                  RESULT_VARIABLE status ERROR_VARIABLE errors)
  if(status EQUAL 0)
    list(APPEND faults "${name}: compiles")
  elseif(NOT errors MATCHES "poisoned" OR NOT errors MATCHES "${name}")
    list(APPEND faults "${name}: fails, but not on the poison:\n${errors}")
  endif()
endforeach()
if(faults)
  list(JOIN faults "\n  " report)
  message(FATAL_ERROR "a planted Linux-only name got through:\n  ${report}")
endif()
message(STATUS "each planted Linux-only name fails to compile")
