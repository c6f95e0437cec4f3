// Run by the configure (src/terminal.cmake): which of the signals below end a process by their
// default action on this system. Each is raised in a child of its own with the default action
// and the child's end is looked at; the names of those that ended it by that signal are printed
// as a CMake list. The fatal signals, SIGALRM, SIGPIPE and the job-control ones are the
// program's in other ways and are not asked about.
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace {

struct Candidate {
  constexpr Candidate(int signal, const char* text) : number(signal), name(text) {}
  int number;
  const char* name;
};

#define ZORVANT_CANDIDATE(name) Candidate(name, #name)
constexpr Candidate kCandidates[] = {
    ZORVANT_CANDIDATE(SIGINT),    ZORVANT_CANDIDATE(SIGQUIT), ZORVANT_CANDIDATE(SIGTERM),
    ZORVANT_CANDIDATE(SIGHUP),    ZORVANT_CANDIDATE(SIGUSR1), ZORVANT_CANDIDATE(SIGUSR2),
    ZORVANT_CANDIDATE(SIGVTALRM), ZORVANT_CANDIDATE(SIGPROF), ZORVANT_CANDIDATE(SIGXCPU),
    ZORVANT_CANDIDATE(SIGXFSZ),   ZORVANT_CANDIDATE(SIGSYS),  ZORVANT_CANDIDATE(SIGTRAP),
    ZORVANT_CANDIDATE(SIGURG),
#ifdef SIGIO
    ZORVANT_CANDIDATE(SIGIO),
#endif
#ifdef SIGPOLL
    ZORVANT_CANDIDATE(SIGPOLL),
#endif
#ifdef SIGPWR
    ZORVANT_CANDIDATE(SIGPWR),
#endif
#ifdef SIGSTKFLT
    ZORVANT_CANDIDATE(SIGSTKFLT),
#endif
#ifdef SIGEMT
    ZORVANT_CANDIDATE(SIGEMT),
#endif
#ifdef SIGLOST
    ZORVANT_CANDIDATE(SIGLOST),
#endif
#ifdef SIGINFO
    ZORVANT_CANDIDATE(SIGINFO),
#endif
};
#undef ZORVANT_CANDIDATE

// The child leaves no core file behind (SIGQUIT, SIGTRAP, SIGSYS and others dump one). A child
// that stopped instead is killed: that signal does not end a process.
bool EndsTheProcess(int signal) {
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    const rlimit no_core = {0, 0};
    setrlimit(RLIMIT_CORE, &no_core);
    struct sigaction action = {};
    action.sa_handler = SIG_DFL;
    sigemptyset(&action.sa_mask);
    sigaction(signal, &action, nullptr);
    sigset_t only;
    sigemptyset(&only);
    sigaddset(&only, signal);
    sigprocmask(SIG_UNBLOCK, &only, nullptr);
    raise(signal);
    _exit(0);
  }
  int status = 0;
  while (waitpid(child, &status, WUNTRACED) < 0) {
    if (errno != EINTR) return false;
  }
  if (WIFSTOPPED(status)) {
    kill(child, SIGKILL);
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    return false;
  }
  return WIFSIGNALED(status) && WTERMSIG(status) == signal;
}

// A number asked about under an earlier name (SIGPOLL is SIGIO on some systems) is left out.
bool AskedBefore(const Candidate* candidate) {
  for (const Candidate* earlier = kCandidates; earlier != candidate; ++earlier) {
    if (earlier->number == candidate->number) return true;
  }
  return false;
}

}  // namespace

int main() {
  const char* separator = "";
  for (const Candidate& candidate : kCandidates) {
    if (AskedBefore(&candidate) || !EndsTheProcess(candidate.number)) continue;
    std::printf("%s%s", separator, candidate.name);
    separator = ";";
  }
  return 0;
}
