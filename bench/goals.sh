#!/bin/sh
# Every speed and size goal beside its floor or peer, measured in one run on this machine:
#   - orvexdb import and export of 10k, 100k and 300k CSV rows (time and peak memory), beside
#     Miller's `mlr --icsv --ocsv cat` on the same file when Miller is installed;
#   - the printed report of 9,998 records in the folder's sorted order beside stored order;
#   - the printed report of 30,000 and 300,000 records beside the plain floor (read the data
#     file, write as many bytes) and the durable one (the same, then fdatasync);
#   - reportgen's start-up to its first screen on a pseudo-terminal that answers its queries
#     and on a silent one, and the bytes sent until then;
#   - a job of 3,000 and 30,000 mailing labels drawn onto label sheets beside its continuous
#     pages (when glabels-data is installed).
# The renderer's bytes against ncurses stay in renderer_bench (run it on its own).
#
#   bench/goals.sh [BUILD_DIR] [RUNS]     (BUILD_DIR defaults to build; best of RUNS, default 5)
set -eu
build=${1:-build}
runs=${2:-5}
bin="$build/bin"
for b in orvexdb report_bench startup_bench reportgen; do
    [ -x "$bin/$b" ] || { echo "goals: build $b in $build first (ORVEX_BENCH=ON)" >&2; exit 2; }
done
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-goals-XXXXXX")
trap 'rm -rf "$work"' EXIT

now() { date +%s.%N; }
# Runs a command RUNS times; prints "seconds peak_kb" of the fastest run. $1 is a command run
# before each (to lay out a fresh directory), the rest the measured command.
best_of() {
    prepare=$1; shift
    best=""
    for i in $(seq 1 "$runs"); do
        sh -c "$prepare"
        t0=$(now)
        /usr/bin/time -f %M -o "$work/rss" "$@" >/dev/null
        t1=$(now)
        kb=$(tail -1 "$work/rss")
        line=$(echo "$t0 $t1 $kb" | awk '{ printf "%.6f %d", $2 - $1, $3 }')
        best=$(printf '%s\n%s\n' "$best" "$line" | sed '/^$/d' | sort -n | head -1)
    done
    echo "$best"
}

# A CSV of ROWS rows of six fields, one money and one number field, as a spreadsheet writes it.
make_csv() {
    awk -v n="$1" 'BEGIN {
        split("Boston,Salem,Springfield,Albany,Portland", city, ",")
        split("MA,OR,IL,NY,ME", state, ",")
        print "Name,City,State,Zip,Paid$,Qty#"
        for (i = 1; i <= n; ++i)
            printf "Customer %d,%s,%s,%05d,%.2f,%d\n", i, city[i % 5 + 1], state[i % 5 + 1], (i * 37) % 100000, (i % 100000) / 7, i % 977
    }' >"$2"
}

echo "== orvexdb import and export (best of $runs) =="
have_mlr=no
command -v mlr >/dev/null 2>&1 && have_mlr=yes
[ $have_mlr = yes ] || echo "(Miller is not installed: apt-get install miller for the peer figures)"
printf '%-8s %10s %12s %12s %12s %10s %10s %12s %10s\n' rows "CSV MB" "import ms" "import MB" "mlr ms" "mlr MB" "ratio" "export ms" "export MB"
for rows in 10000 100000 300000; do
    csv="$work/rows.csv"
    make_csv "$rows" "$csv"
    csv_mb=$(wc -c <"$csv" | awk '{ printf "%.1f", $1 / 1048576 }')
    imp=$(best_of "rm -rf '$work/dir' && mkdir '$work/dir'" "$bin/orvexdb" -C "$work/dir" import BIG "$csv")
    data_mb=$(wc -c <"$work/dir/BIG.F" | awk '{ printf "%.1f", $1 / 1048576 }')
    exp=$(best_of "rm -f '$work/out.csv'" "$bin/orvexdb" -C "$work/dir" export BIG -o "$work/out.csv")
    if [ $have_mlr = yes ]; then
        mlr_fig=$(best_of "true" mlr --icsv --ocsv cat "$csv")
    else
        mlr_fig="0 0"
    fi
    echo "$rows $csv_mb $imp $mlr_fig $exp $data_mb" | awk -v m=$have_mlr '{
        ratio = m == "yes" && $5 > 0 ? sprintf("%.2f", $3 / $5) : "n/a"
        mlr_ms = m == "yes" ? sprintf("%.1f", $5 * 1000) : "n/a"
        mlr_mb = m == "yes" ? sprintf("%.1f", $6 / 1024) : "n/a"
        printf "%-8d %10s %12.1f %12.1f %12s %10s %10s %12.1f %10.1f\n", $1, $2, $3 * 1000, $4 / 1024, mlr_ms, mlr_mb, ratio, $7 * 1000, $8 / 1024
        printf "%-8s goals: import time at most mlr (ratio <= 1), import memory at most CSV + data file + a few MB (%.1f + %.1f MB), export memory flat\n", "", $2, $9
    }'
done

echo
echo "== printed report, stored order against sorted order, 9,998 records (best of $runs) =="
"$bin/report_bench" generate "$work/sorted" 9998 >/dev/null
report_best() {  # mode folder: the fastest report_seconds of RUNS runs
    for i in $(seq 1 "$runs"); do
        rm -f "$work/out.prn"
        "$bin/report_bench" "$1" "$2" "$work/out.prn" | sed -n 's/^report_seconds //p'
    done | sort -n | head -1
}
stored=$(report_best report "$work/sorted")
sorted=$(report_best report-sorted "$work/sorted")
echo "$stored $sorted" | awk '{ printf "stored %.2f ms, sorted %.2f ms: sorted / stored %.2f   (goal: at most 1.2)\n", $1 * 1000, $2 * 1000, $2 / $1 }'

echo
echo "== printed report beside its floors (best of $runs) =="
for records in 30000 300000; do
    "$bin/report_bench" generate "$work/r$records" "$records" >/dev/null
    report=$(report_best report "$work/r$records")
    bytes=$(wc -c <"$work/out.prn")
    floor_best() {
        for i in $(seq 1 "$runs"); do
            rm -f "$work/floor.prn"
            "$bin/report_bench" "$1" "$work/r$records" "$work/floor.prn" "$bytes" | sed -n 's/^floor_seconds //p'
        done | sort -n | head -1
    }
    plain=$(floor_best floor)
    durable=$(floor_best floor-synced)
    rm -f "$work/out.prn"
    peak=$(/usr/bin/time -f %M "$bin/report_bench" report "$work/r$records" "$work/out.prn" 2>&1 >/dev/null | tail -1)
    echo "$records $report $plain $durable $peak" | awk '{
        printf "%d records: report %.1f ms, plain floor %.1f ms, durable floor %.1f ms; report / durable %.2f (goal: at most 1.3), report / plain %.2f (goal: at most 2.5); peak %.1f MB\n", $1, $2 * 1000, $3 * 1000, $4 * 1000, $2 / $4, $2 / $3, $5 / 1024
    }'
    rm -rf "$work/r$records"
done

echo
echo "== reportgen start-up on a pseudo-terminal (median of 15) =="
"$bin/startup_bench" 15
echo "goals: silent terminal detected within 100 ms; first screen within 5 ms plus one round trip once the queries are out"

if [ -x "$bin/label_sheet_bench" ] && [ -d /usr/share/libglabels-3.0/templates ]; then
    echo
    echo "== mailing labels onto Avery 5160 sheets beside continuous pages (best of 5) =="
    "$(dirname "$0")/label_sheet_bench.sh" "$build"
fi
