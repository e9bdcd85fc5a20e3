#!/usr/bin/env bash
# Builds the tests that start threads (tools/thread-tests.txt) with clang
# under ThreadSanitizer into build-tsan/ and runs them; any report of a race
# fails the run. Reports inside Qt and the system's libraries, which are not
# built with it, are suppressed as tests/thread_sanitizer.supp says why, or
# left out by tools/thread-reports.awk when Qt alone made both accesses.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh --thread-sanitize
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# A chain test measures the check in a forked child, where the check starts
# its reading thread.
# Reports go to files and are read after each test; the test's own exit
# status stays its own.
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export TSAN_OPTIONS="halt_on_error=0 exitcode=0 log_path=$reports/tsan die_after_fork=0 second_deadlock_stack=1 suppressions=$PWD/tests/thread_sanitizer.supp"

failed=()
while read -r test mode names; do
  executable=$(find build-tsan/tests -type f -name "$test" -perm -u+x | head -1)
  if [ -z "$executable" ]; then
    echo "run-thread-tests: $test was not built" >&2
    exit 1
  fi
  functions=()
  case "$mode" in
  only) read -ra functions <<<"$names" ;;
  except)
    while read -r function; do
      function=${function%()}
      [[ " $names " == *" $function "* ]] || functions+=("$function")
    done < <("$executable" -functions)
    ;;
  esac
  echo "ThreadSanitizer: $test ${functions[*]:-(every test function)}"
  rm -f "$reports"/tsan.*
  if ! (cd "$(dirname "$executable")" && "./$test" "${functions[@]}"); then
    failed+=("$test")
  fi
  if compgen -G "$reports/tsan.*" >/dev/null; then
    verdict=$(awk -f tools/thread-reports.awk "$reports"/tsan.*)
    summary=$(tail -1 <<<"$verdict")
    echo "ThreadSanitizer: $test: $summary (Qt's own hand-overs, faults)"
    if [[ "$summary" != *"faults 0" ]]; then
      head -n -1 <<<"$verdict" >&2
      failed+=("$test")
    fi
  fi
done < <(grep -v -e '^#' -e '^$' tools/thread-tests.txt)

if [ ${#failed[@]} -ne 0 ]; then
  echo "Under ThreadSanitizer, these failed or raced: ${failed[*]}" >&2
  exit 1
fi
