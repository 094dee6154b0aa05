#!/usr/bin/env bash
# check_layers.sh [SOURCE_DIR]: every #include "dir/..." between the suite's parts follows the
# layers of docs/architecture.md: a part includes only itself and the parts below it, and no
# program includes another. reportgen's rooms are parts of their own, ranked the same way;
# the program's top (its state, loop, start-up, key input, help) is below them and above
# them at once, so the rooms may include its headers and it may include theirs.
# Prints each include that breaks a layer and exits 1 if there is one.
set -euo pipefail
cd "${1:-$(dirname "$0")/..}"

# part rank: a part may include a part of lower rank; equal ranks do not see each other.
declare -A rank=(
  [platform/base]=0 [platform/text]=0
  [platform/numbers]=1 [platform/files]=1 [platform/keys]=1
  [platform/console]=2
  [platform/terminal]=3 [platform/commands]=3
  [platform/printer]=4
  [platform]=5
  [folderstore]=6
  [reportgen]=7 [folderops]=7 [extras]=7 [orvexdb]=7 [keyview]=7
  [reportgen/records]=8
  [reportgen/output]=9 [reportgen/selection]=9
  [reportgen/kept]=10 [reportgen/design]=10
)

# The part a file (or an included path) belongs to.
part_of() {
  local path=$1
  case $path in
    platform/dos_error.* | platform/result.h) echo platform/base ;;
    platform/*/*) echo "${path%/*}" ;;
    platform/*) echo platform ;;
    reportgen/*/*) echo "${path%/*}" ;;
    */*) echo "${path%%/*}" ;;
    *) echo "" ;;
  esac
}

failed=0
while IFS= read -r file; do
  from=$(part_of "$file")
  [ -n "${rank[$from]:-}" ] || continue
  while IFS= read -r included; do
    to=$(part_of "$included")
    [ -n "${rank[$to]:-}" ] || continue
    [ "$to" = "$from" ] && continue
    # Between reportgen's top and its rooms either way (see above).
    if [ "$from" = reportgen ] && [[ $to == reportgen/* ]]; then continue; fi
    if [[ $from == reportgen/* ]] && [ "$to" = reportgen ]; then continue; fi
    # A room sees the rooms below it and the layers under the program as a whole.
    from_rank=${rank[$from]}
    [[ $from == reportgen/* && $to != reportgen* ]] && from_rank=${rank[reportgen]}
    if [ "${rank[$to]}" -ge "$from_rank" ]; then
      echo "$file includes $included: $from may not use $to"
      failed=1
    fi
  done < <(sed -n 's/^#include "\([^"]*\)".*/\1/p' "$file")
done < <(find platform folderstore reportgen folderops extras orvexdb keyview -name "*.h" -o -name "*.cpp" | sort)
exit $failed
