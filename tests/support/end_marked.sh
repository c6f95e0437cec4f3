#!/bin/sh
# Ends, by SIGKILL, every process that carries a test's mark (ZORVANT_TEST_OWNER, see
# owned_processes.h) or a mark below it:
#   end_marked.sh MARK            what a test's keeper and its tmux sessions run
#   end_marked.sh MARK --check    after the tests: fails, naming them, when any were left
# One started meanwhile (by a shell that is being ended) is found by the next look.
mark=$1
marked() {
  grep -lsFz "ZORVANT_TEST_OWNER=$mark" /proc/[0-9]*/environ | cut -d/ -f3
}

status=0
if [ "${2:-}" = --check ]; then
  # The keepers of tests that ctest has just killed may still be at work: a moment for them.
  tries=0
  while [ -n "$(marked)" ] && [ $tries -lt 50 ]; do
    sleep 0.1
    tries=$((tries + 1))
  done
  left=$(marked)
  if [ -n "$left" ]; then
    echo "processes the tests left behind:" >&2
    ps -o pid=,ppid=,args= -p "$(echo $left | tr ' ' ,)" >&2
    status=1
  fi
fi
# Each one is looked at again just before its kill, so that a number freed and given to another
# process meanwhile is left alone.
for _ in 1 2 3 4 5 6 7 8 9 10; do
  pids=$(marked)
  [ -n "$pids" ] || break
  for pid in $pids; do
    grep -qsFz "ZORVANT_TEST_OWNER=$mark" "/proc/$pid/environ" && kill -KILL "$pid" 2> /dev/null
  done
done
exit $status
