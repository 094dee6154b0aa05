#!/bin/sh
# The printed report of a 30,000-record folder to a file: printer, beside a floor (reading the
# data file and writing as many bytes as the report), with its system calls and peak memory.
#   bench/report_bench.sh [BUILD_DIR] [RECORDS]     (BUILD_DIR defaults to build)
set -eu
build=${1:-build}
records=${2:-30000}
bench="$build/bin/report_bench"
[ -x "$bench" ] || { echo "report_bench: build the target report_bench in $build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/report-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

"$bench" generate "$work/folder" "$records"
"$bench" generate "$work/empty" 0

best() {  # best of nine runs of: $1 = key printed by the bench, rest = command
    key=$1; shift
    for i in 1 2 3 4 5 6 7 8 9; do "$@" | sed -n "s/^$key //p"; done | sort -n | head -1
}

report=$(best report_seconds "$bench" report "$work/folder" "$work/report.prn")
rm -f "$work/report.prn"
"$bench" report "$work/folder" "$work/report.prn" >/dev/null
bytes=$(wc -c <"$work/report.prn")
floor=$(best floor_seconds "$bench" floor "$work/folder" "$work/floor.prn" "$bytes")
synced=$(best floor_seconds "$bench" floor-synced "$work/folder" "$work/floor.prn" "$bytes")

calls() {  # system calls of one report run (all threads), from strace's summary
    rm -f "$1/out.prn"
    strace -f -c -o "$work/strace.txt" "$bench" report "$1" "$1/out.prn" >/dev/null
    awk '$NF == "total" { print $(NF-2) }' "$work/strace.txt"
}
if command -v strace >/dev/null 2>&1; then
    total=$(calls "$work/folder")
    fixed=$(calls "$work/empty")
else
    total=n/a fixed=n/a
fi

rm -f "$work/esc.prn"
esc=$("$bench" esc "$work/folder" "$work/esc.prn")
esc_ms=$(echo "$esc" | sed -n 's/^esc_latency_ms //p')
polls=$(echo "$esc" | sed -n 's/^keyboard_polls //p')
esc_bytes=$(echo "$esc" | sed -n 's/^printed_bytes //p')

rm -f "$work/report.prn"
peak_kb=$(/usr/bin/time -f %M "$bench" report "$work/folder" "$work/report.prn" 2>&1 >/dev/null | tail -1)

awk -v r="$report" -v f="$floor" -v fs="$synced" -v n="$records" -v b="$bytes" -v t="$total" -v x="$fixed" -v m="$peak_kb" -v e="${esc_ms:-n/a}" -v k="${polls:-0}" -v eb="${esc_bytes:-0}" 'BEGIN {
    printf "records               %d (report %d bytes)\n", n, b
    printf "report                %.1f ms\n", r * 1000
    printf "floor                 %.1f ms (read the data file, write %d bytes)\n", f * 1000, b
    printf "report / floor        %.2f   (goal: within 2)\n", r / f
    printf "floor, made durable   %.1f ms (the same, then fdatasync, as the file: printer does per job)\n", fs * 1000
    printf "report / that floor   %.2f\n", r / fs
    if (t != "n/a") {
        printf "system calls          %d in all, %d of them without records\n", t, x
        printf "calls per record      %.3f in all, %.3f for the records alone   (goal: at most 1)\n", t / n, (t - x) / n
    }
    printf "peak memory           %.2f MB   (goal: under 4)\n", m / 1024
    if (e != "n/a") printf "Esc 5 ms into it      noticed after %.2f ms (goal: within 50), %d keyboard looks, %d of %d bytes printed\n", e, k, eb, b
    else print "Esc                   the report ended before Esc came"
}'
