#!/usr/bin/env bash
# How soon the program ends at the edges of the process, median of several runs, in milliseconds:
#  1. `(answers; yes) | zorvant | head -1`: from the exit of head to the end of the program;
#  2. `zorvant < keys | sleep 30`: from SIGTERM, sent while the program is blocked writing the
#     transcript that nobody reads, to its death.
#   bench/exit_latency.sh [build/zorvant] [runs]
set -euo pipefail
program=${1:-build/zorvant}
runs=${2:-9}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

now_ns() { date +%s%N; }
median() { sort -n | awk '{ v[NR] = $1 } END { print v[int((NR + 1) / 2)] }'; }

# 1. The reader goes away while the keys never end.
reader_gone_ms() {
  (printf '2\n1\n0\n1\n1\n1\n'; yes) |
    { "$program" 2> /dev/null || true; now_ns > "$work/program_end"; } |
    { head -1 > /dev/null; now_ns > "$work/head_end"; } || true  # yes dies by SIGPIPE
  echo $((($(cat "$work/program_end") - $(cat "$work/head_end")) / 1000000))
}

# 2. Many runs shown as tables, far more than a pipe holds.
{
  printf '2\n1\n0\n1\n1\n1\n100\nF\n'
  for ((i = 0; i < 60; i++)); do printf 'N\n\n\n\n\n\n\n\n\n100\nF\n'; done
} > "$work/keys"
write_call=$(printf '#include <sys/syscall.h>\nSYS_write\n' | cc -E -P - | tail -1)

blocked_sigterm_ms() {
  rm -f "$work/fifo"
  mkfifo "$work/fifo"
  sleep 30 < "$work/fifo" &
  local reader=$!
  "$program" < "$work/keys" > "$work/fifo" 2> /dev/null &
  local pid=$!
  until [ "$(cut -d' ' -f1 "/proc/$pid/syscall" 2> /dev/null)" = "$write_call" ]; do sleep 0.01; done
  local start
  start=$(now_ns)
  kill -TERM "$pid"
  wait "$pid" || true
  echo $((($(now_ns) - start) / 1000000))
  kill "$reader" 2> /dev/null || true
  wait "$reader" 2> /dev/null || true
}

for ((i = 0; i < runs; i++)); do reader_gone_ms; done > "$work/gone"
for ((i = 0; i < runs; i++)); do blocked_sigterm_ms; done > "$work/blocked"
echo "reader gone (yes | zorvant | head -1): $(median < "$work/gone") ms from head's exit to the end"
echo "SIGTERM with output blocked:            $(median < "$work/blocked") ms from the signal to the death"
