#!/bin/sh
# man_pages_lint_test.sh DIR PAGE...: every page lint clean under groff and mandoc, whichever
# is installed; skipped (77) when neither is.
set -u
dir=$1
shift
linted=0 status=0
for page in "$@"; do
  if command -v groff >/dev/null 2>&1; then
    linted=1
    out=$(groff -ww -z -t -man "$dir/$page" 2>&1)
    if [ -n "$out" ]; then
      printf 'groff on %s:\n%s\n' "$page" "$out"
      status=1
    fi
  fi
  if command -v mandoc >/dev/null 2>&1; then
    linted=1
    # A page carries its release's date; whether that lies in the future depends only on the
    # machine's clock, so that one warning says nothing about the page.
    out=$(mandoc -T lint -W style "$dir/$page" 2>&1)
    code=$?  # 2 and 3 for warnings and errors, which it prints; above 4 it could not lint at all
    out=$(printf '%s\n' "$out" | grep -v 'WARNING: date in the future, using it anyway' || true)
    if [ -n "$out" ] || [ "$code" -gt 4 ]; then
      printf 'mandoc on %s:\n%s\n' "$page" "$out"
      status=1
    fi
  fi
done
if [ $linted = 0 ]; then
  echo "neither groff nor mandoc is installed"
  exit 77
fi
exit $status
