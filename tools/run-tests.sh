#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test; then does the same
# once more under AddressSanitizer and UndefinedBehaviorSanitizer, runs the
# tests that start threads under ThreadSanitizer, and fuzzes each parser for
# 30 seconds ($FUZZ_SECONDS). --quick runs the first part only.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh

export QT_QPA_PLATFORM=offscreen

# The printing tests print to a PDF printer on the CUPS print server; they
# are skipped when it cannot be started, which CI does not allow.
if ! bash tools/start-print-server.sh >/dev/null; then
  if [ -n "${CI:-}" ]; then
    echo "run-tests: the print server did not start" >&2
    exit 1
  fi
  echo "run-tests: no print server; the tests that print to it are skipped" >&2
fi

bash tools/build.sh
(cd build && ctest --output-on-failure -j"$(nproc)")

if [ "${1:-}" != "--quick" ]; then
  bash tools/build.sh --sanitize
  export ASAN_OPTIONS=detect_leaks=1
  export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
  (cd build-sanitize && ctest --output-on-failure -j"$(nproc)")
  bash tools/run-thread-tests.sh
  bash tools/run-fuzz.sh
fi
