#!/usr/bin/env bash
# The cost of --samples on the largest accurate run: order 8190 (the state array at its 65,535-byte
# limit), 1000 steps, the step response of a numerator of all ones over s^8189 (s + 1): a lag
# ahead of a chain of integrators, whose states stay bounded. The same keys run with and without
# the option, the transcript to a file; the figures are the median wall times of several runs.
#   bench/samples_cost.sh [build/zorvant] [runs]
set -euo pipefail
program=${1:-build/zorvant}
runs=${2:-11}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

order=8190
{
  printf '2\n%d\n' "$order"
  for ((j = 0; j <= order; j++)); do echo 1; done     # A: all ones
  printf '1\n1\n'                                      # B(0), B(1)
  for ((j = 2; j <= order; j++)); do echo 0; done     # the rest of B
  printf '10\nA\nN\nY\nN\n'                            # time limit, accurate, the summary alone
} > "$work/keys"

# Wall time of one run, in microseconds, of the program with arguments "$@".
run_us() {
  local start end
  start=$(date +%s%N)
  "$program" "$@" < "$work/keys" > "$work/transcript"
  end=$(date +%s%N)
  echo $(((end - start) / 1000))
}

median_ms() {
  sort -n | sed -n "$((runs / 2 + 1))p" | awk '{ printf "%.1f", $1 / 1000 }'
}

# The two kinds of run alternate, so that a change in the machine's load meets both alike.
: > "$work/without"
: > "$work/with"
for ((i = 0; i < runs; i++)); do
  run_us >> "$work/without"
  run_us --samples "$work/run.tsv" >> "$work/with"
done
if grep -q '^# Error' "$work/run.tsv"; then
  echo "the run ended in an error stop: $(grep '^# Error' "$work/run.tsv")" >&2
  exit 1
fi
without=$(median_ms < "$work/without")
with=$(median_ms < "$work/with")
echo "order $order, accurate (1001 samples), median of $runs runs:"
echo "  without --samples  ${without} ms"
echo "  with --samples     ${with} ms"
echo "  samples file       $(wc -c < "$work/run.tsv") bytes, $(grep -cv '^#' "$work/run.tsv") sample lines"
awk -v a="$without" -v b="$with" 'BEGIN { printf "  cost               %.1f ms (%.1f%%)\n", b - a, 100 * (b - a) / a }'
