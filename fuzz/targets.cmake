# The fuzz targets: each with the longest input libFuzzer makes for it and the libraries it
# reaches. Each includer defines zorvant_fuzz_target(name max_len libraries...) first: fuzz/CMakeLists.txt builds libFuzzer targets or
# replay programs, tests/CMakeLists.txt the replay programs that `make test` runs on the corpora.
zorvant_fuzz_target(answer_fuzz 255 zorvant_console)  # an answer line
zorvant_fuzz_target(key_decoder_fuzz 1024 zorvant_codec)
zorvant_fuzz_target(session_fuzz 4096 zorvant_dialogue zorvant_codec zorvant_outputs)
zorvant_fuzz_target(solve_fuzz 1024 zorvant_solver)
# The software extended type against the hardware, where there is one to compare with.
if(ZORVANT_LONG_DOUBLE_IS_EXTENDED)
  zorvant_fuzz_target(extended_fuzz 21 zorvant_state)  # one operation's bits
endif()
