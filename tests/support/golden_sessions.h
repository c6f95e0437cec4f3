// The golden sessions of tests/data/golden_sessions.tsv: whole runs of the program that every
// build and every way of running it must give byte for byte.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace zorvant::testing {

struct GoldenSession {
  std::string name;
  int status = -1;                     // the exit status
  std::string transcript;              // what standard output must hold
  std::string samples;                 // what the samples file must hold; empty when there is none
  bool has_samples = false;            // the run is given --samples FILE
  std::string errors;                  // what standard error must hold
  std::string keys;                    // standard input
  std::vector<std::string> arguments;  // without --samples
};

// Every session of the list, in its order; a malformed line ends the test program.
const std::vector<GoldenSession>& GoldenSessions();
// The session of that name; a failure of the test that asks when there is none.
const GoldenSession& GoldenSessionNamed(std::string_view name);

}  // namespace zorvant::testing
