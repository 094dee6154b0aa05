#!/usr/bin/env bash
# check_test_lists.sh [SOURCE_DIR]: every test file (tests/**/*_test.cpp) is named in the
# CMakeLists.txt of its folder or of a folder above it, so that a new test file cannot be
# left out of every binary without notice. Prints each file no list names; exits 1 if any.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

failed=0
while IFS= read -r file; do
  dir=$(dirname "$file")
  found=0
  while :; do
    if [ -f "$dir/CMakeLists.txt" ] && grep -qwF -- "${file#"$dir"/}" "$dir/CMakeLists.txt"; then
      found=1
      break
    fi
    [ "$dir" = tests ] && break
    dir=$(dirname "$dir")
  done
  if [ $found = 0 ]; then
    echo "$file is in no test binary: name it in a CMakeLists.txt of tests/"
    failed=1
  fi
done < <(find tests -name '*_test.cpp' | sort)
exit $failed
