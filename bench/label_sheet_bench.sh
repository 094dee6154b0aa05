#!/bin/sh
# A job of 3,000 and of 30,000 mailing labels drawn onto Avery 5160 sheets (30 to a sheet)
# beside the continuous pages of the same job (11 labels to a page): time per page (best of
# five runs, one core) and peak memory, which must not grow with the label count. Needs the
# sheet templates of glabels-data.
#   bench/label_sheet_bench.sh [BUILD_DIR]     (BUILD_DIR defaults to build)
set -eu
build=${1:-build}
bench="$build/bin/label_sheet_bench"
[ -x "$bench" ] || { echo "label_sheet_bench: build the target label_sheet_bench in $build first" >&2; exit 2; }
work=$(mktemp -d "${TMPDIR:-/tmp}/label-sheet-bench-XXXXXX")
trap 'rm -rf "$work"' EXIT

best() {  # LABELS MODE: the fastest ms per page of five runs
    for i in 1 2 3 4 5; do taskset -c 0 "$bench" "$1" "$2" "$work/job.pdf" | sed -n 's/^ms_per_page //p'; done |
        sort -n | head -1
}
for labels in 3000 30000; do
    sheet=$(best "$labels" sheet)
    continuous=$(best "$labels" continuous)
    sheet_out=$("$bench" "$labels" sheet "$work/job.pdf")
    sheets=$(echo "$sheet_out" | sed -n 's/^pages //p')
    sheet_peak=$(echo "$sheet_out" | sed -n 's/^peak_kb //p')
    continuous_out=$("$bench" "$labels" continuous "$work/job.pdf")
    pages=$(echo "$continuous_out" | sed -n 's/^pages //p')
    continuous_peak=$(echo "$continuous_out" | sed -n 's/^peak_kb //p')
    awk -v n="$labels" -v s="$sheet" -v c="$continuous" -v ns="$sheets" -v nc="$pages" -v ms="$sheet_peak" \
        -v mc="$continuous_peak" 'BEGIN {
        printf "%6d labels: %5d sheets %.2f ms per sheet, %5d continuous pages %.2f ms per page; sheet / page %.2f (goal: at most 1.5), per label %.2f; peak %.1f MB on sheets, %.1f MB continuous\n",
            n, ns, s, nc, c, s / c, (s * ns) / (c * nc), ms / 1024, mc / 1024
    }'
done
