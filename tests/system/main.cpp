// The system tests' own main: before any test starts a process, this process takes its mark and
// its keeper, so that nothing a test starts outlives the test (owned_processes.h).
#include <gtest/gtest.h>

#include "owned_processes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  zorvant::testing::MarkWhatThisProcessStarts();
  return RUN_ALL_TESTS();
}
