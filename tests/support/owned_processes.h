// Nothing a test starts outlives it. Every process a system test starts (the program, tmux and
// what runs in its panes, GNU screen) carries a mark in its environment, which every process it
// starts inherits in turn, daemons included: ZORVANT_TEST_OWNER=PARENT/PID/ for the test process
// PID that its PARENT (ctest) started, or PARENT/PID/N/ for a group of its own. A keeper process,
// in a session of its own, waits on a pipe that only the test process holds: when the test ends,
// however it ends (SIGKILL included), the pipe closes (or the test is seen gone, should a process
// forked from it hold the pipe still) and the keeper ends, by SIGKILL, every process that carries
// the test's mark. keeper.sh and end_marked.sh, beside this file, do it.
#pragma once

#include <string>

namespace zorvant::testing {

// Gives this process its mark, for the processes it starts from now on, and its keeper.
void MarkWhatThisProcessStarts();

// A mark of its own, below this process's, for a group of processes to end together.
std::string NewMark();

// `NAME=VALUE` that gives a command's environment the mark.
std::string MarkSetting(const std::string& mark);

// Ends now, by SIGKILL, every process that carries `mark` or a mark below it.
void EndMarked(const std::string& mark);

}  // namespace zorvant::testing
