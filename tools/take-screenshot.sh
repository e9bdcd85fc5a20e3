#!/usr/bin/env bash
# Takes docs/screenshot-main-window.png: the main window after a demo run
# (Find Machine, then DESTROY against the emulated degausser), on a virtual
# display under openbox, with a data folder of its own.
# Needs a built build/app/TOLM_Logger and Xvfb, openbox, xdotool and
# ImageMagick (tools/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/app/TOLM_Logger
output=${1:-docs/screenshot-main-window.png}

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  [ -n "${wm_pid:-}" ] && kill "$wm_pid" 2>/dev/null
  [ -n "${x_pid:-}" ] && kill "$x_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" >"$work/xvfb.log" 2>&1 &
x_pid=$!
for _ in $(seq 100); do
  display=$(tr -d '[:space:]' <"$work/display")
  [ -n "$display" ] && break
  sleep 0.1
done
export DISPLAY=":$display"
HOME="$work" openbox >"$work/openbox.log" 2>&1 &
wm_pid=$!
sleep 1

XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=xcb "$program" --demo >"$work/program.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^ TOLM Logger$' | head -n 1)
xdotool windowactivate --sync "$window" windowmove --sync "$window" 0 0
sleep 1

# Points in the window's own coordinates, from the main window's fixed layout
# at its default size.
click() {
  xdotool mousemove --window "$window" "$1" "$2" click 1
}
type_into() {
  click "$1" "$2"
  sleep 0.3
  xdotool type --delay 30 "$3"
  sleep 0.2
}
type_into 88 135 "Northgate Records"
type_into 235 135 "J. Smith"
type_into 382 135 "A. Jones"
type_into 530 135 "Yes"
type_into 162 224 "Harbour Bank plc"
type_into 457 224 "IT Services"
click 1129 207 # Find Machine
sleep 3
# The media's fields open once the machine is found.
type_into 231 315 "WCC4N1234567"
type_into 414 315 "2 TB"
type_into 599 315 "WD20EZRZ"
type_into 168 363 "Confidential"
type_into 507 363 "Rack 4, slot 12"
click 1043 300 # DESTROY
sleep 11

mkdir -p "$(dirname "$output")"
# CAPTURE=root takes the whole screen, with any box the program shows.
import -window "${CAPTURE:-$window}" -frame "$output"
echo "$output"
