#!/bin/sh
# installed_files_test.sh BUILD_DIR EXPECTED WITH_EXTRAS CHECK_PATHS SOURCE_DIR
# Installs the build into a fresh prefix and checks that it holds exactly the expected files,
# that the installed programs carry no path of the checkout or the build tree, and that the
# installed demo script makes a data directory with the installed orvexdb alone.
set -eu
build=$1 expected=$2 with_extras=$3 check_paths=$4 source=$5

scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
prefix=$scratch/prefix

cmake --install "$build" --prefix "$prefix" --strip >"$scratch/install.log" 2>&1 || {
  cat "$scratch/install.log"; exit 1; }

if [ "$with_extras" = 1 ]; then
  cp "$expected" "$scratch/expected"
else
  grep -v extras "$expected" >"$scratch/expected"
fi
(cd "$prefix" && find . -type f -o -type l | sed 's|^\./||' | LC_ALL=C sort) >"$scratch/installed"
if ! diff -u "$scratch/expected" "$scratch/installed"; then
  echo "the installed tree differs from $expected (- expected, + installed)"
  exit 1
fi

status=0
if [ "$check_paths" = 1 ]; then
  for f in "$prefix"/bin/*; do
    for dir in "$source" "$build"; do
      if grep -q -F -- "$dir" "$f"; then
        echo "$f holds the path $dir"
        status=1
      fi
    done
  done
fi

# The demo script as a user runs it after installing: orvexdb from PATH, the sample beside it.
if ! PATH="$prefix/bin:/usr/bin:/bin" sh "$prefix/share/doc/orvex-tools/make_demo.sh" "$scratch/demo" \
    >"$scratch/demo.log" 2>&1; then
  cat "$scratch/demo.log"
  echo "the installed make_demo.sh failed"
  status=1
fi
for f in NC C2 CT2 FOLDER1.IDX ALRM CONTACTS.F; do
  [ -f "$scratch/demo/ORVEX/$f" ] || { echo "the demo data directory lacks $f"; status=1; }
done
exit $status
