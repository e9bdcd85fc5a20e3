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

# On a virtual display of its own under openbox.
if [ -z "${TOLM_ON_VIRTUAL_DISPLAY:-}" ]; then
  TOLM_ON_VIRTUAL_DISPLAY=1 exec bash tests/app/under_window_manager.sh bash "$0" "$@"
fi

work=$(mktemp -d)
cleanup() {
  [ -n "${app_pid:-}" ] && kill "$app_pid" 2>/dev/null
  wait 2>/dev/null
  rm -rf "$work"
}
trap cleanup EXIT

XDG_DATA_HOME="$work/data" "$program" --demo >"$work/program.log" 2>&1 &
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
