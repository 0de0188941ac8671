#!/bin/bash
# Long fuzz runs: the fuzz targets of tests/fuzz built with clang, libFuzzer and AddressSanitizer in
# build-fuzz/, then each run for RUNS inputs (10^6 unless told) from a copy of its seeds, so the
# corpus libFuzzer grows stays out of the repository. Stops at the first fault, with its input.
#   scripts/fuzz.sh [target...]      RUNS=N  JOBS=N  FUZZ_BUILD=<folder>  CLANG=<suffix, -14>
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=${FUZZ_BUILD:-$src/build-fuzz}
runs=${RUNS:-1000000}
suffix=${CLANG:--14}
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(member_line update_row registry_value settings_file signature)

launcher=()
if command -v ccache >/dev/null; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi
CC=clang$suffix CXX=clang++$suffix cmake -S "$src" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DVL_LIBFUZZER=ON "${launcher[@]}" \
  -DCMAKE_CXX_FLAGS="-fsanitize=address,fuzzer-no-link -fno-omit-frame-pointer" \
  -DCMAKE_EXE_LINKER_FLAGS="-fsanitize=address" >/dev/null
cmake --build "$build" -j"${JOBS:-6}" --target "${targets[@]/#/fuzz_}"

# Files the targets write go to memory where there is some.
work=$(mktemp -d "${FUZZ_TMP:-$( [ -d /dev/shm ] && echo /dev/shm || echo /tmp )}/vl-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
for t in "${targets[@]}"; do
  mkdir -p "$work/$t/corpus" "$work/$t/tmp"
  cp "$src/tests/fuzz/seeds/$t/"* "$work/$t/corpus/"
  # A registry value is read through 256 bytes and a name has at most 255 characters: longer
  # inputs only slow that target down.
  max_len=8192
  [ "$t" = registry_value ] && max_len=1024
  start=$(date +%s)
  if ! (cd "$work/$t" && TMPDIR="$work/$t/tmp" QT_QPA_PLATFORM=offscreen \
        "$build/fuzz/fuzz_$t" -runs="$runs" -max_len=$max_len -print_final_stats=1 corpus >log 2>&1); then
    cat "$work/$t/log" >&2
    mkdir -p "$src/build-fuzz-faults"
    cp "$work/$t"/crash-* "$work/$t"/leak-* "$work/$t"/oom-* "$src/build-fuzz-faults/" 2>/dev/null || true
    echo "fuzz_$t: FAULT (inputs kept in build-fuzz-faults/)" >&2
    exit 1
  fi
  runs_done=$(sed -n 's/^stat::number_of_executed_units: *//p' "$work/$t/log")
  cov=$(grep -o 'cov: [0-9]*' "$work/$t/log" | tail -1)
  echo "fuzz_$t: $runs_done inputs, $cov, corpus $(ls "$work/$t/corpus" | wc -l) files, $(( $(date +%s) - start )) s, no fault"
done
