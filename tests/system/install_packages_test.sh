#!/usr/bin/env bash
# .ci/install-packages on a machine where every package of a group is there, one of them only
# provided by another (a nodejs from elsewhere than Debian that provides npm): it must install
# nothing. dpkg, apt-get and sudo are stubs; dpkg's list of packages is long, and the provider
# of the sought name comes first in it, so that a check that stops reading at its first match
# leaves the rest of the list unread.
#   install_packages_test.sh ROOT SCRATCH
set -euo pipefail
root=$1
scratch=$2
rm -rf "$scratch"
mkdir -p "$scratch/bin"

# Every package asked by name is installed but npm; nodejs provides npm.
cat > "$scratch/bin/dpkg-query" << 'STUB'
#!/usr/bin/env bash
name=${3:-}
if [ -n "$name" ]; then
  [ "$name" != npm ] || exit 1
  echo "install ok installed"
  exit 0
fi
echo "install ok installed|npm (= 10.2.4), node-corepack"
for i in $(seq 1 50000); do echo "install ok installed|libother$i"; done
STUB
for tool in apt-get sudo dpkg; do
  printf '#!/bin/sh\necho "%s $*" >> "%s"\nexit 1\n' "$tool" "$scratch/called" > "$scratch/bin/$tool"
done
chmod +x "$scratch/bin"/*

status=0
PATH="$scratch/bin:$PATH" "$root/.ci/install-packages" web > "$scratch/out" 2>&1 || status=$?
if [ $status -ne 0 ] || [ -e "$scratch/called" ]; then
  echo "install_packages_test: with every package there, status $status; it ran:" >&2
  cat "$scratch/called" "$scratch/out" >&2 2> /dev/null || true
  exit 1
fi
