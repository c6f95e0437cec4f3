#!/usr/bin/env bash
# A test's keeper: keeper.sh PID MARK, with descriptor 3 the read end of a pipe that only the
# test process PID holds. It waits until the test is gone, seen as the end of the pipe or, as a
# process forked from the test may hold the pipe still, as PID no longer being the live process
# that held it when the keeper started; then it ends what carries MARK.
pid=$1
mark=$2
# The state and the start time (the 3rd and 22nd fields of /proc/PID/stat), read here and not by
# the test: an emulator may show a program a start time of its own making for itself.
state_and_start() {
  local stat
  stat=$(< "/proc/$pid/stat") 2> /dev/null || return 1
  read -r -a fields <<< "${stat##*) }"  # the fields after the command's name, from the 3rd on
  echo "${fields[0]} ${fields[19]}"
}
read -r _ start <<< "$(state_and_start)"
alive() {
  local now
  now=$(state_and_start) || return 1
  [ "${now%% *}" != Z ] && [ "${now#* }" = "$start" ]
}
while alive; do
  read -r -t 1 _ <&3
  [ $? -gt 128 ] || break  # not a timeout: the end of the pipe
done
exec 3<&-
exec sh "$(dirname "$0")/end_marked.sh" "$mark"
