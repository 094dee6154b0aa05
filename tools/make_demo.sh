#!/usr/bin/env bash
# make_demo.sh BINDIR DEMODIR: a fresh data directory DEMODIR/ORVEX made by orvexdb from the
# sample contacts, current and sorted by name, for the programs to be tried on. Run again, it
# rebuilds the folders but keeps DEMODIR/ORVEX/PRINTER/, where the reports printed in the demo
# went.
set -euo pipefail

if [ $# -ne 2 ] || [ -z "$1" ] || [ -z "$2" ]; then
  echo "usage: $0 BINDIR DEMODIR" >&2
  exit 2
fi
bindir=$1
demodir=$2
source_dir=$(cd "$(dirname "$0")/.." && pwd)
orvexdb="$bindir/orvexdb"
data="$demodir/ORVEX"

if [ ! -x "$orvexdb" ]; then
  echo "$0: $orvexdb is missing; build it first (make build)" >&2
  exit 1
fi

mkdir -p -- "$data"
find "$data" -mindepth 1 -maxdepth 1 ! -name PRINTER -exec rm -rf -- {} +
"$orvexdb" --dir "$data" init
"$orvexdb" --dir "$data" import CONTACTS "$source_dir/examples/contacts.csv"
"$orvexdb" --dir "$data" sort CONTACTS Name
"$orvexdb" --dir "$data" list
echo "Demo data directory: $data"
if [ -d "$data/PRINTER" ]; then
  kept=$(find "$data/PRINTER" -type f | wc -l)
  echo "Printed reports kept in $data/PRINTER: $kept"
fi
