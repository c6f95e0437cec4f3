#!/bin/sh
# The manual page as installed (its version written in) is clean under mandoc's lint at the
# warning level: no output, status 0. Without mandoc (make test installs it) the test skips.
# Usage: manual_lint.sh MANUAL
command -v mandoc > /dev/null 2>&1 || { echo "mandoc is not installed"; exit 77; }
report=$(mandoc -T lint -W warning "$1" 2>&1)
status=$?
if [ "$status" -ne 0 ] || [ -n "$report" ]; then
  printf '%s\n' "$report"
  exit 1
fi
