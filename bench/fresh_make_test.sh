#!/usr/bin/env bash
# How long `make test` takes on a fresh two-core machine: a fresh clone of this tree's commit in a
# new folder, every build folder and the npm folder empty, `make test JOBS=2` bound to two cores.
# The Debian packages must be installed already (the time of apt is the network's, not ours);
# `make test`'s own install step then finds nothing to do and is timed with the rest.
#   bench/fresh_make_test.sh [cores, default 0,1]
set -euo pipefail
cores=${1:-0,1}
tree=$(cd "$(dirname "$0")/.." && pwd)
commit=$(git -C "$tree" rev-parse HEAD)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
chmod 755 "$work"  # as a clone under a home folder: some tests read the tree as another user

git clone -q "$tree" "$work/zorvant"
git -C "$work/zorvant" checkout -q "$commit"
start=$(date +%s)
if ! (cd "$work/zorvant" && taskset -c "$cores" make test JOBS=2 < /dev/null) \
  > "$work/make-test.log" 2>&1; then
  tail -n 40 "$work/make-test.log"
  echo "fresh_make_test: make test failed" >&2
  exit 1
fi
end=$(date +%s)
tests=$(grep -Eo 'tests passed, 0 tests failed out of [0-9]+' "$work/make-test.log" | tail -n 1)
browser="not run"
grep -q '^browser test: the page matches the native program$' "$work/make-test.log" &&
  browser=passed
echo "commit ${commit:0:7}: make test JOBS=2 on cores $cores from a fresh clone:" \
  "$(((end - start) / 60)) min $(((end - start) % 60)) s (ctest: $tests; the browser's tests:" \
  "$browser; load average at the end: $(cut -d ' ' -f 1-3 /proc/loadavg))"
