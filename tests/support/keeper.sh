#!/usr/bin/env bash
# A test's keeper: keeper.sh PID START MARK, with descriptor 3 the read end of a pipe that only
# the test process PID holds. It waits until the test is gone, seen as the end of the pipe or, as
# a process forked from the test may hold the pipe still, as PID no longer being the live process
# that started at START (the 22nd field of /proc/PID/stat); then it ends what carries MARK.
pid=$1
start=$2
mark=$3
alive() {
  local stat
  stat=$(< "/proc/$pid/stat") 2> /dev/null || return 1
  read -r -a fields <<< "${stat##*) }"  # the fields after the command's name, from the 3rd on
  [ "${fields[0]}" != Z ] && [ "${fields[19]}" = "$start" ]
}
while alive; do
  read -r -t 1 _ <&3
  [ $? -gt 128 ] || break  # not a timeout: the end of the pipe
done
exec 3<&-
exec sh "$(dirname "$0")/end_marked.sh" "$mark"
