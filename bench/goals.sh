#!/bin/sh
# Every speed and memory goal as a ratio against a peer or a floor measured in the same run on
# this machine, each run paired with its peer (the order turning from run to run) and repeated;
# a figure is the median of the runs' ratios, with their spread (lowest-highest):
#   - orvexdb import of a quoted 9-column CSV (the sample contacts made larger) of 10k, 100k and
#     1M rows beside Miller (`mlr --icsv --ocsv cat`) and gawk writing the same rows to a file,
#     with peak memory;
#   - the printed report's fixed cost (a report of no records) beside its floor (a small file
#     synced and renamed, a job written and fdatasynced) and its cost per record (the slope
#     from 30,000 to 300,000 records) beside the floor's (read the data file, write and sync as
#     many bytes);
#   - the report of a 9,998-record folder in sorted order beside stored order, CPU per record;
#   - CPU and wake-ups of reportgen, folderops and extras waiting for a key, beside `cat`;
#   - the PDF of a printer job of 100 and 5,000 pages beside `enscript | ps2pdf`, with peak
#     memory;
#   - a job of 3,000 and 30,000 mailing labels drawn onto label sheets beside its continuous
#     pages (when glabels-data is installed).
# Benchmarks are never part of `make test`. The renderer's bytes against ncurses
# (renderer_bench) and reportgen's start-up (startup_bench) run on their own.
#
#   bench/goals.sh [--install-peers] [BUILD_DIR] [RUNS]
#     BUILD_DIR defaults to build, RUNS (pairs per figure) to 5. A missing peer is skipped with
#     a line saying so; --install-peers installs the peers' Debian packages first (as root).
set -eu
install_peers=no
if [ "${1:-}" = --install-peers ]; then
    install_peers=yes
    shift
fi
build=${1:-build}
runs=${2:-5}
bin="$build/bin"
for b in orvexdb report_bench print_bench idle_cpu reportgen folderops extras; do
    [ -x "$bin/$b" ] || { echo "goals: build $b in $build first (ORVEX_BENCH=ON)" >&2; exit 2; }
done
source_dir=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-goals-XXXXXX")
trap 'rm -rf "$work"' EXIT
held=0
missed=""

# have COMMAND PACKAGE: whether the peer can run, installing its package when asked to.
have() {
    command -v "$1" >/dev/null 2>&1 && return 0
    if [ $install_peers = yes ]; then
        echo "(installing $2 for the peer figures)"
        apt-get install -y -qq "$2" >/dev/null 2>&1 || true
        command -v "$1" >/dev/null 2>&1 && return 0
    fi
    echo "($1 is not installed: its figures are skipped; apt-get install $2, or run with --install-peers)"
    return 1
}

now() { date +%s.%N; }
# timed OUT CMD...: runs CMD (its output to OUT) and prints "seconds peak_kb".
timed() {
    out=$1; shift
    t0=$(now)
    /usr/bin/time -f %M -o "$work/rss" "$@" >"$out"
    t1=$(now)
    echo "$t0 $t1 $(tail -1 "$work/rss")" | awk '{ printf "%.6f %d\n", $2 - $1, $3 }'
}
# The median, lowest and highest of the numbers on standard input: "median low high".
stats() {
    sort -g | awk '{ v[NR] = $1 } END {
        if (NR == 0) { print "nan nan nan"; exit }
        m = NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2
        printf "%.4g %.4g %.4g\n", m, v[1], v[NR]
    }'
}
# goal TEXT HOLDS: tallies a goal and prints whether it holds.
goal() {
    if [ "$2" = 1 ]; then
        held=$((held + 1))
        echo "  goal held: $1"
    else
        missed="$missed
  - $1"
        echo "  goal MISSED: $1"
    fi
}
le() { awk -v a="$1" -v b="$2" 'BEGIN { print (a <= b) ? 1 : 0 }'; }

echo "== orvexdb import of a quoted CSV beside Miller and gawk (median of $runs pairs, lowest-highest) =="
peers=""
have mlr miller && peers="$peers mlr"
have gawk gawk && peers="$peers gawk"
# The sample contacts as many times as it takes, every name made unique, quoted as spreadsheets
# quote a name with a comma.
make_csv() {
    awk -v n="$1" -F '\n' 'NR == 1 { print; next } { row[++k] = $0 } END {
        for (i = 1; i <= n; ++i) {
            r = row[(i - 1) % k + 1]
            sub(/^"/, "\"" i " ", r)
            print r
        }
    }' "$source_dir/examples/contacts.csv" >"$2"
}
# gawk reads the quoted cells as fields and writes every row again, as Miller does.
gawk_fields='FPAT=([^,]*)|("([^"]|"")*")'
gawk_program='{ $1 = $1; print }'
printf '%-8s %7s %10s %9s %22s %22s %9s %9s\n' rows "CSV MB" "import ms" "import MB" "import / mlr" "import / gawk" "mlr MB" "gawk MB"
for rows in 10000 100000 1000000; do
    csv="$work/rows.csv"
    make_csv "$rows" "$csv"
    pairs=$runs
    [ "$rows" -lt 1000000 ] || pairs=$(( runs < 3 ? runs : 3 ))
    : >"$work/import.txt"
    for i in $(seq 1 "$pairs"); do
        # The import before its peers in odd runs, after them in even ones.
        rm -rf "$work/dir" && mkdir "$work/dir"
        if [ $((i % 2)) = 1 ]; then
            imp=$(timed /dev/null "$bin/orvexdb" -C "$work/dir" import BIG "$csv")
        fi
        mlr_fig="0 0"; gawk_fig="0 0"
        case "$peers" in *mlr*) mlr_fig=$(timed "$work/mlr.csv" mlr --icsv --ocsv cat "$csv") ;; esac
        case "$peers" in *gawk*) gawk_fig=$(timed "$work/gawk.csv" gawk -v "$gawk_fields" -v OFS=, "$gawk_program" "$csv") ;; esac
        if [ $((i % 2)) = 0 ]; then
            imp=$(timed /dev/null "$bin/orvexdb" -C "$work/dir" import BIG "$csv")
        fi
        echo "$imp $mlr_fig $gawk_fig" >>"$work/import.txt"
    done
    csv_mb=$(wc -c <"$csv" | awk '{ printf "%.1f", $1 / 1048576 }')
    import_ms=$(awk '{ print $1 * 1000 }' "$work/import.txt" | stats | cut -d' ' -f1)
    import_kb=$(awk '{ print $2 }' "$work/import.txt" | stats | cut -d' ' -f3)
    eval "import_kb_$rows=$import_kb"
    to_mlr=$(awk '$3 > 0 { print $1 / $3 }' "$work/import.txt" | stats)
    to_gawk=$(awk '$5 > 0 { print $1 / $5 }' "$work/import.txt" | stats)
    mlr_kb=$(awk '{ print $4 }' "$work/import.txt" | stats | cut -d' ' -f1)
    gawk_kb=$(awk '{ print $6 }' "$work/import.txt" | stats | cut -d' ' -f1)
    echo "$rows $csv_mb $import_ms $import_kb $to_mlr $to_gawk $mlr_kb $gawk_kb" | awk '{
        printf "%-8d %7s %10.1f %9.1f %8.2f (%.2f-%.2f) %8.2f (%.2f-%.2f) %9.1f %9.1f\n", $1, $2, $3, $4 / 1024, $5, $6, $7, $8, $9, $10, $11 / 1024, $12 / 1024
    }'
    eval "to_mlr_$rows=\$(echo \"\$to_mlr\" | cut -d' ' -f1)"
done
case "$peers" in
*mlr*)
    goal "import time at most Miller's from 100k rows up (import / mlr <= 1.0 at 100k and 1M)" \
        "$(awk -v a="$to_mlr_100000" -v b="$to_mlr_1000000" 'BEGIN { print (a <= 1.0 && b <= 1.0) ? 1 : 0 }')"
    ;;
esac
goal "import peak memory at 1M rows at most 16 MB ($(awk -v k="$import_kb_1000000" 'BEGIN { printf "%.1f", k / 1024 }') MB)" \
    "$(le "$import_kb_1000000" 16384)"
goal "import memory flat from 10k rows up (1M rows at most 1.25 x 10k rows)" \
    "$(awk -v a="$import_kb_1000000" -v b="$import_kb_10000" 'BEGIN { print (a <= 1.25 * b) ? 1 : 0 }')"

echo
echo "== the printed report: fixed cost and cost per record beside their floors (median of $((3 * runs)) and $runs rounds) =="
"$bin/report_bench" generate "$work/empty" 0 >/dev/null
"$bin/report_bench" generate "$work/r30" 30000 >/dev/null
"$bin/report_bench" generate "$work/r300" 300000 >/dev/null
seconds_of() { sed -n "s/^$1 //p"; }
: >"$work/fixed.txt"
for i in $(seq 1 $((3 * runs))); do
    # The fixed cost is a few syncs, whose time swings with the disk: three times the rounds.
    rm -f "$work/out.prn" "$work/floor.prn"
    if [ $((i % 2)) = 1 ]; then
        r=$("$bin/report_bench" report "$work/empty" "$work/out.prn" | seconds_of report_seconds)
        f=$("$bin/report_bench" sync-floor "$work/empty" "$work/floor.prn" | seconds_of floor_seconds)
    else
        f=$("$bin/report_bench" sync-floor "$work/empty" "$work/floor.prn" | seconds_of floor_seconds)
        r=$("$bin/report_bench" report "$work/empty" "$work/out.prn" | seconds_of report_seconds)
    fi
    echo "$r $f" >>"$work/fixed.txt"
done
: >"$work/report.txt"
for i in $(seq 1 "$runs"); do
    # A round: the report and its floor at each size, the report first in odd rounds.
    line=""
    for folder in r30 r300; do
        rm -f "$work/out.prn" "$work/floor.prn"
        [ $((i % 2)) = 0 ] || r=$("$bin/report_bench" report "$work/$folder" "$work/out.prn" | seconds_of report_seconds)
        [ -f "$work/out.prn" ] || "$bin/report_bench" report "$work/$folder" "$work/out.prn" >/dev/null
        bytes=$(wc -c <"$work/out.prn")
        f=$("$bin/report_bench" floor-synced "$work/$folder" "$work/floor.prn" "$bytes" | seconds_of floor_seconds)
        if [ $((i % 2)) = 0 ]; then
            rm -f "$work/out.prn"
            r=$("$bin/report_bench" report "$work/$folder" "$work/out.prn" | seconds_of report_seconds)
        fi
        line="$line $r $f"
    done
    echo "$line" >>"$work/report.txt"
done
fixed=$(awk '{ print $1 / $2 }' "$work/fixed.txt" | stats)
fixed_ms=$(awk '{ print $1 * 1000 }' "$work/fixed.txt" | stats | cut -d' ' -f1)
floor_ms=$(awk '{ print $2 * 1000 }' "$work/fixed.txt" | stats | cut -d' ' -f1)
slope=$(awk '{ print ($3 - $1) / ($4 - $2) }' "$work/report.txt" | stats)
slope_us=$(awk '{ print ($3 - $1) / 270000 * 1e6 }' "$work/report.txt" | stats | cut -d' ' -f1)
floor_us=$(awk '{ print ($4 - $2) / 270000 * 1e6 }' "$work/report.txt" | stats | cut -d' ' -f1)
echo "$fixed_ms $floor_ms $fixed" | awk '{ printf "fixed cost  %.1f ms, floor %.1f ms: report / floor %.2f (%.2f-%.2f)\n", $1, $2, $3, $4, $5 }'
echo "$slope_us $floor_us $slope" | awk '{ printf "per record  %.3f us, floor %.3f us: report / floor %.2f (%.2f-%.2f)\n", $1, $2, $3, $4, $5 }'
echo "  (the fixed cost has no goal: past the syncs it is the program's own set-up, under a millisecond)"
goal "the report's cost per record at most 2 x reading the data file and writing and syncing the same bytes" \
    "$(le "$(echo "$slope" | cut -d' ' -f1)" 2)"

echo
echo "== the report of 9,998 records in sorted order beside stored order, CPU per record (median of $((3 * runs)) rounds) =="
"$bin/report_bench" generate "$work/sorted" 9998 >/dev/null
cpu_of() {
    rm -f "$work/out.prn"
    "$bin/report_bench" "$1" "$2" "$work/out.prn" | seconds_of report_cpu_seconds
}
: >"$work/orders.txt"
for i in $(seq 1 $((3 * runs))); do
    # The fixed work (a report of no records) is taken off both; the order turns each round.
    e=$(cpu_of report "$work/empty")
    if [ $((i % 2)) = 1 ]; then
        s=$(cpu_of report "$work/sorted")
        t=$(cpu_of report-sorted "$work/sorted")
    else
        t=$(cpu_of report-sorted "$work/sorted")
        s=$(cpu_of report "$work/sorted")
    fi
    echo "$e $s $t" >>"$work/orders.txt"
done
orders=$(awk '{ print ($3 - $1) / ($2 - $1) }' "$work/orders.txt" | stats)
stored_us=$(awk '{ print ($2 - $1) / 9998 * 1e6 }' "$work/orders.txt" | stats | cut -d' ' -f1)
sorted_us=$(awk '{ print ($3 - $1) / 9998 * 1e6 }' "$work/orders.txt" | stats | cut -d' ' -f1)
echo "$stored_us $sorted_us $orders" | awk '{ printf "stored %.3f us, sorted %.3f us a record: sorted / stored %.2f (%.2f-%.2f)\n", $1, $2, $3, $4, $5 }'
goal "sorted order at most 1.1 x stored order's CPU per record" "$(le "$(echo "$orders" | cut -d' ' -f1)" 1.1)"

echo
echo "== waiting for a key, 10 s, beside cat =="
mkdir -p "$work/idle/ORVEX"
"$bin/orvexdb" -C "$work/idle/ORVEX" import CONTACTS "$source_dir/examples/contacts.csv" >/dev/null
"$bin/idle_cpu" "$work/idle/ORVEX" 10 >"$work/idle.txt"
floor_cpu=$(awk '$2 == "cat" { print $3 }' "$work/idle.txt")
floor_woken=$(awk '$2 == "cat" { print $4 }' "$work/idle.txt")
tick_ms=$(awk -v t="$(getconf CLK_TCK)" 'BEGIN { print 1000 / t }')
for program in reportgen folderops extras; do
    line=$(awk -v p=$program '$2 == p' "$work/idle.txt")
    cpu=$(echo "$line" | cut -d' ' -f3)
    woken=$(echo "$line" | cut -d' ' -f4)
    wall=$(echo "$line" | cut -d' ' -f5)
    echo "$program $cpu $woken $wall $floor_cpu $floor_woken" | awk '{
        printf "%-10s CPU %.1f ms, %d wake-ups (%.2f a second); cat %.1f ms, %d wake-ups\n", $1, $2, $3, $3 / $4, $5, $6
    }'
    goal "$program waiting uses at most one clock tick of CPU and one wake-up a second more than cat" \
        "$(awk -v c="$cpu" -v w="$woken" -v s="$wall" -v fc="$floor_cpu" -v fw="$floor_woken" -v t="$tick_ms" \
            'BEGIN { print (c <= fc + t && (w - fw) / s <= 1) ? 1 : 0 }')"
done

echo
echo "== the PDF of a printer job beside enscript | ps2pdf (median of $runs pairs, 3 at 5,000 pages) =="
if have enscript enscript && have ps2pdf ghostscript; then
    printf '%-6s %12s %12s %22s %10s %10s\n' pages "ms a page" "peer ms" "orvex / peer" "orvex MB" "peer MB"
    for pages in 100 5000; do
        "$bin/print_bench" "$pages" "$work/job.txt" --text
        pairs=$runs
        [ "$pages" -lt 5000 ] || pairs=$(( runs < 3 ? runs : 3 ))
        : >"$work/pdf.txt"
        for i in $(seq 1 "$pairs"); do
            peer() { timed /dev/null sh -c "enscript -q -B -p - '$work/job.txt' | ps2pdf - '$work/peer.pdf'"; }
            [ $((i % 2)) = 1 ] || p=$(peer)
            o=$(timed /dev/null "$bin/print_bench" "$pages" "$work/job.pdf")
            [ $((i % 2)) = 0 ] || p=$(peer)
            echo "$o $p" >>"$work/pdf.txt"
        done
        ratio=$(awk '{ print $1 / $3 }' "$work/pdf.txt" | stats)
        per=$(awk -v n="$pages" '{ print $1 * 1000 / n }' "$work/pdf.txt" | stats | cut -d' ' -f1)
        peer_per=$(awk -v n="$pages" '{ print $3 * 1000 / n }' "$work/pdf.txt" | stats | cut -d' ' -f1)
        kb=$(awk '{ print $2 }' "$work/pdf.txt" | stats | cut -d' ' -f3)
        peer_kb=$(awk '{ print $4 }' "$work/pdf.txt" | stats | cut -d' ' -f1)
        eval "pdf_kb_$pages=$kb"
        eval "pdf_ratio_$pages=\$(echo \"\$ratio\" | cut -d' ' -f1)"
        echo "$pages $per $peer_per $ratio $kb $peer_kb" | awk '{
            printf "%-6d %12.3f %12.3f %8.2f (%.2f-%.2f) %10.1f %10.1f\n", $1, $2, $3, $4, $5, $6, $7 / 1024, $8 / 1024
        }'
    done
    goal "the PDF at most the peer's time at 100 and 5,000 pages" \
        "$(awk -v a="$pdf_ratio_100" -v b="$pdf_ratio_5000" 'BEGIN { print (a <= 1 && b <= 1) ? 1 : 0 }')"
    goal "the PDF's memory flat (5,000 pages at most 1.25 x 100 pages)" \
        "$(awk -v a="$pdf_kb_5000" -v b="$pdf_kb_100" 'BEGIN { print (a <= 1.25 * b) ? 1 : 0 }')"
fi

if [ -x "$bin/label_sheet_bench" ] && [ -d /usr/share/libglabels-3.0/templates ]; then
    echo
    echo "== mailing labels onto Avery 5160 sheets beside continuous pages (best of 5) =="
    "$(dirname "$0")/label_sheet_bench.sh" "$build"
fi

echo
if [ -z "$missed" ]; then
    echo "all $held goals hold"
else
    echo "$held goals hold; missed:$missed"
fi
