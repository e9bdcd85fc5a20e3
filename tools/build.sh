#!/usr/bin/env bash
# Configures and builds into build/ (or build-sanitize/ with --sanitize, or
# build-tsan/ with --thread-sanitize, which builds only the tests that start
# threads: tools/thread-tests.txt).
set -euo pipefail
cd "$(dirname "$0")/.."

build_dir=build
extra=()
targets=()
case "${1:-}" in
--sanitize)
  build_dir=build-sanitize
  extra=(-DTOLM_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug)
  ;;
--thread-sanitize)
  build_dir=build-tsan
  extra=(-DTOLM_THREAD_SANITIZE=ON -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo)
  while read -r test _; do
    targets+=(--target "$test")
  done < <(grep -v -e '^#' -e '^$' tools/thread-tests.txt)
  ;;
esac

# A compiler cache, where one is installed, makes rebuilds of unchanged code
# quick.
if command -v ccache >/dev/null; then
  extra+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi

cmake -S . -B "$build_dir" "${extra[@]}" >/dev/null
cmake --build "$build_dir" -j"$(nproc)" "${targets[@]}"
