#!/usr/bin/env bash
# Builds the tests that start threads (tools/thread-tests.txt) with clang
# under ThreadSanitizer into build-tsan/ and runs them; any report of a race
# fails the run. Reports inside Qt and the system's libraries, which are not
# built with it, are suppressed as tests/thread_sanitizer.supp says why.
set -euo pipefail
cd "$(dirname "$0")/.."

bash tools/build.sh --thread-sanitize
export QT_QPA_PLATFORM=offscreen LC_ALL=C.UTF-8
# A chain test measures the check in a forked child, where the check starts
# its reading thread.
export TSAN_OPTIONS="halt_on_error=1 die_after_fork=0 second_deadlock_stack=1 suppressions=$PWD/tests/thread_sanitizer.supp"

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
  if ! (cd "$(dirname "$executable")" && "./$test" "${functions[@]}"); then
    failed+=("$test")
  fi
done < <(grep -v -e '^#' -e '^$' tools/thread-tests.txt)

if [ ${#failed[@]} -ne 0 ]; then
  echo "Under ThreadSanitizer, these failed or raced: ${failed[*]}" >&2
  exit 1
fi
