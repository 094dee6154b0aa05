#!/usr/bin/env bash
# check_format.sh [--fix]: every C++ source the repository tracks is as clang-format leaves it.
# With --fix the files are formatted in place instead.
set -euo pipefail
cd "$(dirname "$0")/.."

format=${CLANG_FORMAT:-clang-format}
if ! command -v "$format" >/dev/null; then
  echo "check_format.sh: $format is not installed (Debian package clang-format)" >&2
  exit 1
fi

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = --fix ]; then
  "$format" -i "${sources[@]}"
else
  "$format" --dry-run -Werror "${sources[@]}"
fi
