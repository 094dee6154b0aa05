#!/usr/bin/env bash
# fuzz.sh SECONDS [TARGET...]: builds the libFuzzer targets with clang in build-fuzz and runs
# each (or the ones named) for SECONDS, from its seed corpus in tests/fuzz/corpus. A crash
# fails the script and leaves the input in build-fuzz/artifacts. Installs clang and its fuzzer runtime when they are missing. Clang 16 is the first
# that compiles libstdc++ 12's std::expected (conditionally trivial destructors), which the
# whole code base uses; clang 14 cannot.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-60}
case $seconds in ''|*[!0-9]*) echo "usage: $0 SECONDS [TARGET...]" >&2; exit 2 ;; esac
shift || true

sudo=""
[ "$(id -u)" = 0 ] || sudo=sudo
missing=""
for p in clang-16 libclang-rt-16-dev; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq $missing
fi

# libstdc++ 12 offers std::expected only where the compiler announces C++20 concepts in
# full; clang 16 implements what <expected> uses but still reports the older value.
concepts="-Wno-macro-redefined -D__cpp_concepts=202002L"
build=build-fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER=clang-16 -DCMAKE_CXX_COMPILER=clang++-16 \
  -DCMAKE_CXX_FLAGS="$concepts -fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer" \
  -DCMAKE_C_FLAGS="-fsanitize=fuzzer-no-link,address,undefined" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address,undefined" \
  -DORVEX_FUZZ=ON -DORVEX_BENCH=OFF >/dev/null
# Every target there is, named for its file, so that a new one cannot be left out of CI.
all_targets=$(cd tests/fuzz && ls *_fuzz.cpp | sed 's/\.cpp$//' | tr '\n' ' ')
targets=${*:-$all_targets}
cmake --build "$build" --target $targets -j4

# The targets write their scratch data directories where TMPDIR says: memory is faster.
[ -d /dev/shm ] && [ -w /dev/shm ] && export TMPDIR=/dev/shm
failed=0
for t in $targets; do
  corpus="$build/corpus/$t"
  mkdir -p "$corpus" "$build/artifacts"
  echo "== $t for ${seconds}s"
  if ! "$build/fuzz/$t" -max_total_time="$seconds" -max_len=4096 -timeout=10 -print_final_stats=1 \
      -artifact_prefix="$build/artifacts/$t-" "$corpus" "tests/fuzz/corpus/$t" >"$build/$t.log" 2>&1; then
    failed=1
    tail -n 40 "$build/$t.log"
  else
    grep -E "^stat::number_of_executed_units|^#[0-9]+.*DONE" "$build/$t.log" | tail -n 2
  fi
done
exit $failed
