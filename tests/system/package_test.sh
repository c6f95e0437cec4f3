#!/usr/bin/env bash
# The Debian package built without its tests and checked unpacked: package_test.sh ROOT OUT.
# Exits 77 (skipped) when the package tools are missing.
set -euo pipefail
root=$1
out=$2
for tool in dpkg-buildpackage dh lintian man git; do
  command -v "$tool" > /dev/null || { echo "package_test: $tool is not installed" >&2; exit 77; }
done
DEB_BUILD_OPTIONS=nocheck "$root/packaging/build-deb" "$out" > "$out.log" 2>&1 ||
  { tail -40 "$out.log" >&2; exit 1; }
version=$(dpkg-parsechangelog -l "$root/debian/changelog" -S Version)
"$root/packaging/check-deb" "$out/zorvant_${version}_$(dpkg --print-architecture).deb"
