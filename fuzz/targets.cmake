# The fuzz targets: each with the longest input libFuzzer makes for it and the libraries it
# reaches, and how each is built. Two projects include this file: fuzz/CMakeLists.txt (libFuzzer
# targets or replay programs, as ZORVANT_FUZZ_ENGINE says) and tests/CMakeLists.txt (the replay
# programs that `make test` runs on the seed corpora, with ZORVANT_FUZZ_ENGINE set to replay).
# ZORVANT_FUZZ_LINK names what the includer links into every one of them besides.
set(fuzz_dir "${CMAKE_CURRENT_LIST_DIR}")
# targets.txt in the build lists "name max_len" a line, for .ci/fuzz to run.
file(WRITE "${CMAKE_CURRENT_BINARY_DIR}/targets.txt" "")

function(zorvant_fuzz_target name max_len)
  file(APPEND "${CMAKE_CURRENT_BINARY_DIR}/targets.txt" "${name} ${max_len}\n")
  add_executable(${name} "${fuzz_dir}/${name}.cpp")
  # The tests' helpers are the fuzz targets' too.
  target_include_directories(${name} PRIVATE "${fuzz_dir}/../tests/support")
  target_link_libraries(${name} PRIVATE ${ARGN} zorvant_options ${ZORVANT_FUZZ_LINK})
  if(ZORVANT_FUZZ_ENGINE STREQUAL "libfuzzer")
    target_link_options(${name} PRIVATE -fsanitize=fuzzer)
  else()
    target_sources(${name} PRIVATE "${fuzz_dir}/replay_main.cpp")
    add_test(NAME ${name}_corpus COMMAND ${name} "${fuzz_dir}/corpus/${name}")
    set_tests_properties(${name}_corpus PROPERTIES LABELS unit)
  endif()
endfunction()

zorvant_fuzz_target(answer_fuzz 255 zorvant_console)  # an answer line
zorvant_fuzz_target(key_decoder_fuzz 1024 zorvant_codec)
zorvant_fuzz_target(session_fuzz 4096 zorvant_dialogue zorvant_codec zorvant_outputs)
zorvant_fuzz_target(solve_fuzz 1024 zorvant_solver)
# It holds the solve to the integer model of the arithmetic too.
target_sources(solve_fuzz PRIVATE "${fuzz_dir}/../tests/support/extended_model.cpp")
# The software extended type against the hardware, where there is one to compare with.
if(ZORVANT_LONG_DOUBLE_IS_EXTENDED)
  zorvant_fuzz_target(extended_fuzz 21 zorvant_state)  # one operation's bits
endif()
# The elementary functions of the hardware build against the same sources built a second time
# with the software type, their namespace renamed so that both live in one program.
if(ZORVANT_LONG_DOUBLE_IS_EXTENDED AND NOT ZORVANT_SOFT_EXTENDED)
  file(GLOB elementary_sources CONFIGURE_DEPENDS "${fuzz_dir}/../src/elementary/*.cpp")
  add_library(zorvant_elementary_soft STATIC ${elementary_sources}
              "${fuzz_dir}/../src/extended/soft_extended.cpp" "${fuzz_dir}/elementary_soft.cpp")
  target_compile_definitions(zorvant_elementary_soft PRIVATE ZORVANT_SOFT_EXTENDED
                                                             zorvant=zorvant_soft)
  target_include_directories(zorvant_elementary_soft PRIVATE
    $<TARGET_PROPERTY:zorvant_elementary,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:zorvant_extended,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(zorvant_elementary_soft PRIVATE zorvant_options ${ZORVANT_FUZZ_LINK})
  zorvant_fuzz_target(elementary_fuzz 21 zorvant_elementary zorvant_elementary_soft)
endif()
zorvant_fuzz_target(formula_fuzz 512 zorvant_formula)  # a formula, or a generator's bytes
target_sources(formula_fuzz PRIVATE "${fuzz_dir}/formula_outcome.cpp")
# The formula layer of the hardware build against its sources built a second time with the
# software type, on the software type's elementary functions above, in the same renamed
# namespace.
if(ZORVANT_LONG_DOUBLE_IS_EXTENDED AND NOT ZORVANT_SOFT_EXTENDED)
  get_target_property(formula_sources zorvant_formula SOURCES)
  add_library(zorvant_formula_soft STATIC ${formula_sources} "${fuzz_dir}/formula_outcome.cpp")
  target_compile_definitions(zorvant_formula_soft PRIVATE ZORVANT_SOFT_EXTENDED
                                                          zorvant=zorvant_soft)
  target_include_directories(zorvant_formula_soft PRIVATE
    "${fuzz_dir}/../tests/support"
    $<TARGET_PROPERTY:zorvant_formula,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:zorvant_state,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:zorvant_elementary,INTERFACE_INCLUDE_DIRECTORIES>
    $<TARGET_PROPERTY:zorvant_extended,INTERFACE_INCLUDE_DIRECTORIES>)
  target_link_libraries(zorvant_formula_soft PRIVATE zorvant_options ${ZORVANT_FUZZ_LINK}
                                              PUBLIC zorvant_elementary_soft)
  target_link_libraries(formula_fuzz PRIVATE zorvant_formula_soft)
  target_compile_definitions(formula_fuzz PRIVATE ZORVANT_FORMULA_TWIN)
endif()
