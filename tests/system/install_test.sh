#!/usr/bin/env bash
# make install and make uninstall as typed, on the built program of BUILD, in a scratch folder:
#   install_test.sh ROOT BUILD SCRATCH CASE
# make is told that the program and the configure are up to date (-o), so it only installs.
set -euo pipefail
root=$1
build=$2
scratch=$3
case_name=$4
rm -rf "$scratch"
mkdir -p "$scratch"
chmod 755 "$scratch"
failures=0
as_user=()
fail() { echo "install_test: $*" >&2; failures=$((failures + 1)); }

# run WHAT DESTDIR PREFIX: make WHAT with that DESTDIR and PREFIX; its output in $out, its
# status in $status. The make that runs ctest hands down none of its settings.
run() {
  status=0
  out=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL "${as_user[@]}" \
    make -s -C "$root" -o program -o configure "$1" BUILD="$build" DESTDIR="$2" PREFIX="$3" 2>&1) ||
    status=$?
}
# The files under a folder, one per line with its mode, sorted by path.
files_under() { (cd "$1" && find . -type f -printf '%P %m\n' | LC_ALL=C sort); }
expect_files() {
  local got
  got=$(files_under "$1")
  [ "$got" = "$2" ] || fail "after $3, the files under $1 are:"$'\n'"$got"$'\n'"instead of:"$'\n'"$2"
}

case "$case_name" in
  # Exactly the program and the manual page, as built; installed again over themselves; removed;
  # a second uninstall finds nothing and says so.
  RoundTrip)
    prefix=/opt/zorvant-check
    run install "$scratch/stage" "$prefix"
    [ $status -eq 0 ] || fail "install: status $status: $out"
    expect_files "$scratch/stage" "opt/zorvant-check/bin/zorvant 755
opt/zorvant-check/share/man/man1/zorvant.1 644" install
    cmp -s "$build/zorvant" "$scratch/stage$prefix/bin/zorvant" || fail "the program is not the built one"
    cmp -s "$build/zorvant.1" "$scratch/stage$prefix/share/man/man1/zorvant.1" ||
      fail "the manual page is not the built one"
    run install "$scratch/stage" "$prefix"
    [ $status -eq 0 ] || fail "the second install: status $status: $out"
    expect_files "$scratch/stage" "opt/zorvant-check/bin/zorvant 755
opt/zorvant-check/share/man/man1/zorvant.1 644" "the second install"
    run uninstall "$scratch/stage" "$prefix"
    [ $status -eq 0 ] || fail "uninstall: status $status: $out"
    expect_files "$scratch/stage" "" uninstall
    run uninstall "$scratch/stage" "$prefix"
    [ $status -eq 0 ] || fail "the second uninstall: status $status"
    [ "$out" = "zorvant: nothing to remove under $scratch/stage$prefix" ] ||
      fail "the second uninstall says: $out"
    ;;

  # Blanks, both quotes, $ and a backslash, in DESTDIR and in PREFIX alike.
  OddNames)
    odd="it's a \"b\" \$HOME \\n"
    run install "$scratch/$odd" "/p $odd"
    [ $status -eq 0 ] || fail "install: status $status: $out"
    expect_files "$scratch" "$odd/p $odd/bin/zorvant 755
$odd/p $odd/share/man/man1/zorvant.1 644" install
    run uninstall "$scratch/$odd" "/p $odd"
    [ $status -eq 0 ] || fail "uninstall: status $status: $out"
    expect_files "$scratch" "" uninstall
    ;;

  # A DESTDIR and a PREFIX ended by a slash, the DESTDIR's folder not there yet: installed and
  # removed as without the slashes.
  TrailingSlashes)
    run install "$scratch/new/" /usr/
    [ $status -eq 0 ] || fail "install: status $status: $out"
    expect_files "$scratch/new" "usr/bin/zorvant 755
usr/share/man/man1/zorvant.1 644" install
    [ "$out" = "installed $scratch/new/usr/bin/zorvant
installed $scratch/new/usr/share/man/man1/zorvant.1" ] || fail "install says: $out"
    run uninstall "$scratch/new/" /usr/
    [ $status -eq 0 ] || fail "uninstall: status $status: $out"
    expect_files "$scratch/new" "" uninstall
    ;;

  # A $( or ${ typed on make's command line is never run, by any of the targets that take
  # PREFIX and DESTDIR: each refuses it and says so.
  CommandLineNeverRuns)
    for target in install configure uninstall; do
      for value in "x\$(shell touch $scratch/ran)y" "x\${shell touch $scratch/ran}y"; do
        for name in PREFIX DESTDIR; do
          status=0
          if [ $name = PREFIX ]; then
            out=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$root" "$target" \
              BUILD="$scratch/build" DESTDIR="$scratch/stage" PREFIX="$value" 2>&1) || status=$?
          else
            out=$(env -u MAKEFLAGS -u MFLAGS -u MAKELEVEL make -s -C "$root" "$target" \
              BUILD="$scratch/build" DESTDIR="$value" 2>&1) || status=$?
          fi
          [ $status -ne 0 ] || fail "make $target $name='$value': status 0"
          [[ "$out" == *"$name on make's command line holds"*refused* ]] ||
            fail "make $target $name='$value' says: $out"
        done
      done
    done
    [ ! -e "$scratch/ran" ] || fail "a \$( or \${ typed on the command line was run"
    [ ! -e "$scratch/build" ] || fail "a refused make configured a build"
    ;;

  # A line break in either is refused with a message, and nothing is written.
  LineBreakRefused)
    for name in DESTDIR PREFIX; do
      destdir="$scratch/stage" prefix=/opt/zorvant-check
      if [ $name = DESTDIR ]; then destdir+=$'\nx'; else prefix+=$'\nx'; fi
      run install "$destdir" "$prefix"
      [ $status -ne 0 ] || fail "an install with a line break in $name: status 0"
      [[ "$out" == *"$name holds a line break"* ]] || fail "an install with a line break in $name says: $out"
      run uninstall "$destdir" "$prefix"
      [ $status -ne 0 ] || fail "an uninstall with a line break in $name: status 0"
    done
    expect_files "$scratch" "" "the refused installs"
    ;;

  # A folder that cannot be made (its place is a file): the install names the file it cannot
  # install and why, fails, and leaves what was there as it was, a former program included.
  UnwritableLeavesAsItWas)
    prefix=/p
    mkdir -p "$scratch/stage$prefix/bin"
    echo "former program" > "$scratch/stage$prefix/bin/zorvant"
    echo "not a folder" > "$scratch/stage$prefix/share"
    before=$(files_under "$scratch/stage")
    run install "$scratch/stage" "$prefix"
    [ $status -ne 0 ] || fail "install: status 0"
    [[ "$out" == *"cannot install $scratch/stage$prefix/share/man/man1/zorvant.1: $scratch/stage$prefix/share is not a folder"* ]] ||
      fail "install says: $out"
    expect_files "$scratch/stage" "$before" "the failed install"
    [ "$(cat "$scratch/stage$prefix/bin/zorvant")" = "former program" ] || fail "the former program was replaced"
    ;;

  # A file that cannot be removed (its folder is not writable) is named with the reason and the
  # status is not 0; the other file is removed. Root may remove anything, so as root the
  # uninstall runs as nobody.
  UninstallNamesWhatStays)
    prefix=/p
    run install "$scratch/stage" "$prefix"
    [ $status -eq 0 ] || fail "install: status $status: $out"
    if [ "$(id -u)" -eq 0 ]; then
      # The tree may lie in a folder only root may enter (root's home): nobody's uninstall runs
      # on a copy of what it reads (the Makefile, the script, the configure's list) and a stage
      # in a folder of its own that everyone may enter.
      open=$(mktemp -d /tmp/zorvant-install.XXXXXX)
      trap 'rm -rf "$open"' EXIT
      chmod 755 "$open"
      mkdir -p "$open/tree/packaging" "$open/tree/build"
      cp "$root/Makefile" "$open/tree/"
      cp "$root/packaging/install-files" "$open/tree/packaging/"
      cp "$build/install-files.txt" "$open/tree/build/"
      mv "$scratch/stage" "$open/stage"
      scratch=$open root=$open/tree build=$open/tree/build
      chmod -R a+rX "$open"
      chown -R nobody "$scratch/stage"
      as_user=(setpriv --reuid=nobody --regid=nogroup --clear-groups)
    fi
    chmod 555 "$scratch/stage$prefix/bin"
    run uninstall "$scratch/stage" "$prefix"
    as_user=()
    chmod 755 "$scratch/stage$prefix/bin"
    [ $status -ne 0 ] || fail "uninstall: status 0"
    [[ "$out" == *"cannot remove $scratch/stage$prefix/bin/zorvant: Permission denied"* ]] ||
      fail "uninstall says: $out"
    expect_files "$scratch/stage" "p/bin/zorvant 755" "the failed uninstall"
    ;;

  *) echo "install_test: no case $case_name" >&2; exit 2 ;;
esac
[ $failures -eq 0 ] || exit 1
rm -rf "$scratch"
