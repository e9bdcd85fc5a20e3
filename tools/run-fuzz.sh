#!/usr/bin/env bash
# Builds the parsers' libFuzzer targets with clang into build-fuzz/ and runs
# each for a while on a copy of its seed inputs; fails when any of them finds
# a crash or a broken promise.
#
#   bash tools/run-fuzz.sh [SECONDS] [TARGET...]
#
# SECONDS per target defaults to $FUZZ_SECONDS, else 30. TARGET names a
# folder of tests/fuzz/corpus/ (record_lines, ini_profile, ...); all by
# default. Findings are kept in build-fuzz/fuzz-findings/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

seconds="${FUZZ_SECONDS:-30}"
targets=()
for arg in "$@"; do
  if [[ "$arg" =~ ^[0-9]+$ ]]; then
    seconds="$arg"
  else
    targets+=("$arg")
  fi
done
if [ ${#targets[@]} -eq 0 ]; then
  for folder in tests/fuzz/corpus/*/; do
    targets+=("$(basename "$folder")")
  done
fi
for target in "${targets[@]}"; do
  if [ ! -d "tests/fuzz/corpus/$target" ]; then
    echo "No fuzz target $target: tests/fuzz/corpus/ holds $(ls tests/fuzz/corpus | xargs)" >&2
    exit 2
  fi
done

build_dir=build-fuzz
cmake -S . -B "$build_dir" -DCMAKE_CXX_COMPILER=clang++ -DTOLM_FUZZ=ON -DBUILD_TESTING=OFF >/dev/null
build_targets=()
for target in "${targets[@]}"; do
  build_targets+=(--target "fuzz_$target")
done
cmake --build "$build_dir" -j"$(nproc)" "${build_targets[@]}"

# Scratch files of the targets (the settings file is written for every
# input) go to memory where the system allows, and are gone afterwards even
# when a target crashed.
scratch_parent=/tmp
if [ -d /dev/shm ] && [ -w /dev/shm ]; then
  scratch_parent=/dev/shm
fi
scratch=$(mktemp -d "$scratch_parent/tolm-fuzz.XXXXXX")
trap 'rm -rf "$scratch"' EXIT

failed=()
summary=()
for target in "${targets[@]}"; do
  # The committed seeds stay as they are: the fuzzer adds to a copy.
  corpus="$build_dir/fuzz-corpus/$target"
  findings="$build_dir/fuzz-findings/$target"
  log="$build_dir/fuzz-logs/$target.log"
  rm -rf "$corpus" "$findings"
  mkdir -p "$corpus" "$findings" "$(dirname "$log")"
  cp tests/fuzz/corpus/"$target"/* "$corpus"/

  echo "Fuzzing $target for $seconds s"
  status=0
  TMPDIR="$scratch" "$build_dir/tests/fuzz/fuzz_$target" "$corpus" \
    -max_total_time="$seconds" -timeout=10 -print_final_stats=1 \
    -artifact_prefix="$findings/" >"$log" 2>&1 || status=$?

  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
  rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
  summary+=("$(printf '%-18s %10s runs %8s exec/s' "$target" "${runs:-?}" "${rate:-?}")")
  if [ "$status" -ne 0 ]; then
    failed+=("$target")
    echo "fuzz_$target found a fault (exit $status); its input is in $findings/:" >&2
    grep -E 'broken promise|ASSERT|ERROR:|SUMMARY:|^    #[0-9] ' "$log" | head -20 >&2 || tail -20 "$log" >&2
    echo "Whole log: $log" >&2
  fi
done

printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "Fuzzing found faults in: ${failed[*]}" >&2
  echo "Repeat one with: $build_dir/tests/fuzz/fuzz_<target> <input>" >&2
  exit 1
fi
