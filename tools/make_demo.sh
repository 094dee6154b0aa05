#!/bin/sh
# make_demo.sh [BINDIR] DEMODIR: a fresh data directory DEMODIR/ORVEX made by orvexdb from the
# sample contacts, current and sorted by name, for the programs to be tried on, with a program
# on each of the switcher's lists (one in ORVEX/ORVEX2, one in DEMODIR/TOOLS). Run again, it
# rebuilds the folders but keeps DEMODIR/ORVEX/PRINTER/, where the reports printed in the demo
# went. Without BINDIR, orvexdb is the one on PATH (an installed package); the sample is found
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

data=$demodir/ORVEX
mkdir -p -- "$data"
find "$data" -mindepth 1 -maxdepth 1 ! -name PRINTER -exec rm -rf -- {} +
"$orvexdb" --dir "$data" init
"$orvexdb" --dir "$data" import CONTACTS "$sample"
"$orvexdb" --dir "$data" sort CONTACTS Name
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
mkdir -p -- "$data/ORVEX2" "$demodir/TOOLS"
demo_program "$data/ORVEX2/HELLO" "Hello from a program of the easy switcher."
list_file "$data/ORVEX2/QK.ZXZ" 25 "SAY HELLO"
list_file "$data/ORVEX2/QK.XZX" 12 "HELLO"
demo_program "$demodir/TOOLS/GREET" "Hello from a program of the advanced switcher, kept in TOOLS."
list_file "$data/ADVN" 27 "Say hello from TOOLS"
list_file "$data/ADVAN" 27 "C:CD\\TOOLS"
list_file "$data/ADV" 12 "GREET"
echo "Switcher lists: HELLO in $data/ORVEX2 (easy), GREET in $demodir/TOOLS (advanced)"
echo "Demo data directory: $data"
if [ -d "$data/PRINTER" ]; then
  kept=$(find "$data/PRINTER" -type f | wc -l)
  echo "Printed reports kept in $data/PRINTER: $kept"
fi
