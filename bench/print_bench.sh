#!/bin/sh
# The PDF of a printed report of 60 and of 600 pages: time per page (best of five runs, one
# core) and peak memory, which must not grow with the page count.
#   bench/print_bench.sh [BUILD_DIR]     (BUILD_DIR defaults to build)
set -eu
build=${1:-build}
bench="$build/bin/print_bench"
[ -x "$bench" ] || { echo "print_bench: build the target print_bench in $build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/print-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

for pages in 60 600; do
    best=$(for i in 1 2 3 4 5; do taskset -c 0 "$bench" "$pages" "$work/job.pdf" | sed -n 's/^ms_per_page //p'; done | sort -n | head -1)
    peak=$("$bench" "$pages" "$work/job.pdf" | sed -n 's/^peak_kb //p')
    size=$(wc -c <"$work/job.pdf")
    awk -v p="$pages" -v t="$best" -v m="$peak" -v s="$size" 'BEGIN {
        printf "%4d pages   %.2f ms per page (goal: under 10)   peak memory %.1f MB   PDF %.0f kB\n", p, t, m / 1024, s / 1024
    }'
done
