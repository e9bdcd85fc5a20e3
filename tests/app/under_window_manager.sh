#!/usr/bin/env bash
# Runs one test program on a virtual X display under a real window manager
# (openbox), for what only a window manager decides: which window is on top.
# Exits 77 (a skipped test for CTest) when Xvfb or openbox is missing, and 1
# under CI (CI set), where every test must run.
set -uo pipefail

for tool in Xvfb openbox xprop; do
  if ! command -v "$tool" >/dev/null; then
    case "${CI:-}" in
      ""|0|false|no)
        echo "*** NOT RUN: $tool is not installed (tools/install-deps.sh installs it) ***"
        exit 77 ;;
      *)
        echo "$tool is not installed (tools/install-deps.sh installs it); CI runs every test"
        exit 1 ;;
    esac
  fi
done

work=$(mktemp -d)
cleanup() {
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

# Xvfb picks a free display number itself and writes it to the given file
# descriptor once it accepts connections.
Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
x_pid=$!
display=""
for _ in $(seq 100); do
  display=$(tr -d '[:space:]' <"$work/display")
  [ -n "$display" ] && break
  sleep 0.1
done
if [ -z "$display" ]; then
  echo "Xvfb did not start:"
  cat "$work/xvfb.log"
  exit 1
fi
export DISPLAY=":$display"

HOME="$work" openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
for _ in $(seq 100); do
  if xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; then
    break
  fi
  sleep 0.1
done

QT_QPA_PLATFORM=xcb "$@"
