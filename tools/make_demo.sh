#!/bin/sh
# make_demo.sh [BINDIR] DEMODIR: a data directory DEMODIR/ORVEX made by orvexdb from the
# sample contacts, current and sorted by name, for the programs to be tried on, with a program
# on each of the switcher's lists (one in ORVEX/ORVEX2, one in DEMODIR/TOOLS).
# Run again, it loses nothing the user made there: it renews only the sample's own files
# (the control files and the CONTACTS folder) and keeps everything else, the kept report
# designs in REPORTS/, the jobs in PRINTER/ and the switcher lists among them. Where the user
# has made folders of their own, renewing the control files would lose them, so the old
# directory is left as it is and a fresh one is made beside it (ORVEX-2, ORVEX-3, ...).
# The last line names the data directory made or renewed; DEMODIR/.last_data_directory holds
# its path for `make demo` to start reportgen in.
# Without BINDIR, orvexdb is the one on PATH (an installed package); the sample is found
# beside this script (installed) or in the checkout's examples/.
set -eu

case $# in
  1) bindir= ; demodir=$1 ;;
  2) bindir=$1 ; demodir=$2 ;;
  *) echo "usage: $0 [BINDIR] DEMODIR" >&2; exit 2 ;;
esac
if [ -z "$demodir" ]; then
  echo "usage: $0 [BINDIR] DEMODIR" >&2
  exit 2
fi

here=$(cd "$(dirname "$0")" && pwd)
if [ -f "$here/contacts.csv" ]; then
  sample=$here/contacts.csv
else
  sample=$here/../examples/contacts.csv
fi
if [ ! -f "$sample" ]; then
  echo "$0: the sample contacts.csv is not beside this script nor in ../examples" >&2
  exit 1
fi

if [ -n "$bindir" ]; then
  orvexdb=$bindir/orvexdb
  if [ ! -x "$orvexdb" ]; then
    echo "$0: $orvexdb is missing; build it first (make build)" >&2
    exit 1
  fi
else
  orvexdb=$(command -v orvexdb || true)
  if [ -z "$orvexdb" ]; then
    echo "$0: orvexdb is not on PATH; install the package or give BINDIR" >&2
    exit 1
  fi
fi

# make_sample DIR: the sample data directory made in DIR by orvexdb.
make_sample() {
  "$orvexdb" --dir "$1" init
  "$orvexdb" --dir "$1" import CONTACTS "$sample"
  "$orvexdb" --dir "$1" sort CONTACTS Name
}

mkdir -p -- "$demodir"
data=$demodir/ORVEX
if [ ! -e "$data/CT2" ] && [ ! -e "$data/FOLDER1.IDX" ]; then
  # The first run (or one that stopped before the folders were made): nothing to renew.
  mkdir -p -- "$data"
  make_sample "$data"
  echo "Made the sample data in $data"
else
  fresh=$demodir/.ORVEX-new.$$
  trap 'rm -rf -- "$fresh"' EXIT
  rm -rf -- "$fresh"
  mkdir -- "$fresh"
  make_sample "$fresh" >/dev/null
  if cmp -s "$fresh/FOLDER1.IDX" "$data/FOLDER1.IDX"; then
    # Only the sample's folder: its files are put back as new, the rest stays.
    find "$fresh" -mindepth 1 -maxdepth 1 -type f -exec mv -f -- {} "$data/" \;
    echo "Renewed the sample data in $data; everything else there is kept"
  else
    n=2
    while [ -e "$demodir/ORVEX-$n" ]; do n=$((n + 1)); done
    data=$demodir/ORVEX-$n
    mv -- "$fresh" "$data"
    echo "$demodir/ORVEX holds folders of its own and is left as it is; made a fresh one beside it: $data"
  fi
fi
"$orvexdb" --dir "$data" list

# list_file FILE WIDTH ENTRY: a switcher list of ten entries of WIDTH bytes, the first one
# ENTRY (blank-filled), the nine others never written (zero bytes).
list_file() {
  { printf "%-$2s" "$3"; head -c $((9 * $2)) /dev/zero; } >"$1"
}
# demo_program FILE LINE: a small program that says where it runs and waits for Enter.
demo_program() {
  cat >"$1" <<PROGRAM
#!/bin/sh
echo "$2"
echo "It runs in \$(pwd)."
printf 'Press Enter to go back to extras. '
read answer
PROGRAM
  chmod 755 "$1"
}
# Each is written only when it is not there yet: a list with programs of the user's own added
# is kept as it is.
mkdir -p -- "$data/ORVEX2" "$demodir/TOOLS"
[ -e "$data/ORVEX2/HELLO" ] || demo_program "$data/ORVEX2/HELLO" "Hello from a program of the easy switcher."
[ -e "$data/ORVEX2/QK.ZXZ" ] || list_file "$data/ORVEX2/QK.ZXZ" 25 "SAY HELLO"
[ -e "$data/ORVEX2/QK.XZX" ] || list_file "$data/ORVEX2/QK.XZX" 12 "HELLO"
[ -e "$demodir/TOOLS/GREET" ] ||
  demo_program "$demodir/TOOLS/GREET" "Hello from a program of the advanced switcher, kept in TOOLS."
[ -e "$data/ADVN" ] || list_file "$data/ADVN" 27 "Say hello from TOOLS"
[ -e "$data/ADVAN" ] || list_file "$data/ADVAN" 27 "C:CD\\TOOLS"
[ -e "$data/ADV" ] || list_file "$data/ADV" 12 "GREET"
echo "Switcher lists: HELLO in $data/ORVEX2 (easy), GREET in $demodir/TOOLS (advanced)"
for kept in "REPORTS report designs" "PRINTER printer jobs"; do
  where=${kept%% *}
  if [ -d "$data/$where" ]; then
    echo "Kept in $data/$where: $(find "$data/$where" -type f | wc -l) ${kept#* }"
  fi
done
data=$(cd "$data" && pwd)
printf '%s\n' "$data" >"$demodir/.last_data_directory"
echo "Demo data directory: $data"
