// The one way a fuzz target reports a broken rule: a message naming the rule, then abort, which
// libFuzzer and the replay programs alike count as a crash.
#pragma once

#include <cstdio>
#include <cstdlib>

namespace zorvant::fuzz {

[[noreturn]] inline void FailCheck(const char* condition, const char* rule, const char* file,
                                   int line) {
  std::fprintf(stderr, "%s:%d: broken: %s\n  (%s)\n", file, line, rule, condition);
  std::abort();
}

}  // namespace zorvant::fuzz

// A macro only so that the report shows the file, the line and the condition's text.
#define ZORVANT_FUZZ_CHECK(condition, rule) \
  ((condition) ? static_cast<void>(0)       \
               : ::zorvant::fuzz::FailCheck(#condition, rule, __FILE__, __LINE__))
