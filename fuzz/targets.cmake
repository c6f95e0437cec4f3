# The fuzz targets and the libraries each one reaches. Each includer defines
# zorvant_fuzz_target(name libraries...) first: fuzz/CMakeLists.txt builds libFuzzer targets or
# replay programs, tests/CMakeLists.txt the replay programs that `make test` runs on the corpora.
zorvant_fuzz_target(answer_fuzz zorvant_console)
zorvant_fuzz_target(key_decoder_fuzz zorvant_terminal)
zorvant_fuzz_target(session_fuzz zorvant_dialogue zorvant_terminal)
zorvant_fuzz_target(solve_fuzz zorvant_solver)
# The software extended type against the hardware, where there is one to compare with.
if(ZORVANT_LONG_DOUBLE_IS_EXTENDED)
  zorvant_fuzz_target(extended_fuzz zorvant_state)
endif()
