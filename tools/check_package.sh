#!/bin/sh
# check_package.sh BUILD_DIR: the Debian package made by `make package`, checked as a user
# meets it: lintian finds no error, and the programs and manual pages work from an unpacked
# copy with no build or source tree behind them.
set -eu
build=${1:-build}

set -- "$build"/orvex-tools_*_*.deb
if [ $# -ne 1 ] || [ ! -f "$1" ]; then
  echo "$0: expected one orvex-tools_VERSION_ARCH.deb in $build; run make package first" >&2
  exit 1
fi
deb=$1
echo "Checking $deb"

lintian --fail-on error "$deb"

root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT
dpkg -x "$deb" "$root"

"$root/usr/bin/reportgen" --version
for page in "$root"/usr/share/man/man1/*.1.gz "$root"/usr/share/man/man5/*.5.gz; do
  if ! MANWIDTH=80 man --warnings -l "$page" >"$root/page.txt" 2>"$root/page.err" || [ -s "$root/page.err" ]; then
    echo "man -l $page:" >&2
    cat "$root/page.err" >&2
    exit 1
  fi
done
MANWIDTH=80 man -l "$root/usr/share/man/man1/reportgen.1.gz" | grep -q "reports on the records of the current folder"
echo "Package checked: lintian clean of errors, reportgen --version and every manual page work unpacked"
