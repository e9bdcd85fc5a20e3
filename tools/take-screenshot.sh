#!/usr/bin/env bash
# Takes docs/screenshot-main-window.png: the main window after a demo run
# (Find Machine, then DESTROY against the emulated degausser), on a virtual
# display under openbox, with a data folder of its own. The operator's work
# is done from the keyboard, in the window's own reading order, so the
# picture follows the window however its layout changes.
#
#   bash tools/take-screenshot.sh [MAIN.png [SUPERVISOR.png]]
#
# With a second file, it also opens the supervisor window (password
# "changeme", the installation's first, which it then replaces by a new one
# as the program asks) and takes that. The windows speak
# the language the environment names: LANGUAGE=de takes the German ones.
# Needs a built build/app/TOLM_Logger and Xvfb, openbox, xdotool and
# ImageMagick (tools/install-deps.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
program=build/app/TOLM_Logger
output=${1:-docs/screenshot-main-window.png}
supervisor_output=${2:-}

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

# No print server: the demo run prints no label, and the label buttons are
# off, as on a station without its label printer.
CUPS_SERVER=$work/no-print-server XDG_DATA_HOME="$work/data" "$program" --demo >"$work/program.log" 2>&1 &
app_pid=$!
window=$(xdotool search --sync --onlyvisible --name '^ TOLM Logger$' | head -n 1)
xdotool windowactivate --sync "$window" windowmove --sync "$window" 0 0
sleep 1

# Keys go to the window that has the focus, as the operator's do.
key() {
  xdotool key --delay 80 "$@"
  sleep 0.2
}
type_text() {
  xdotool type --delay 30 "$1"
  sleep 0.2
}
# The window opens with the focus in the first field, Company Name; Tab goes
# on in the panel's reading order, past the "Clear" buttons, the Type list
# and the media's fields (which "Find Machine" empties) to "Find Machine".
type_text "Northgate Records"; key Tab
type_text "J. Smith"; key Tab
type_text "A. Jones"; key Tab
type_text "Yes"; key Tab Tab
type_text "Harbour Bank plc"; key Tab
type_text "IT Services"
key Tab Tab Tab Tab Tab Tab Tab Tab
key space
sleep 3
# A machine found puts the focus on the media's serial number.
type_text "WCC4N1234567"; key Tab
type_text "2 TB"; key Tab
type_text "WD20EZRZ"; key Tab
type_text "Confidential"; key Tab
type_text "Rack 4 slot 12"
# On past the mode to DESTROY.
key Tab Tab space
sleep 11

mkdir -p "$(dirname "$output")"
# CAPTURE=root takes the whole screen, with any box the program shows.
import -window "${CAPTURE:-$window}" -frame "$output"
echo "$output"

if [ -n "$supervisor_output" ]; then
  # The first menu's first command, then the password.
  xdotool mousemove --window "$window" 20 12 click 1
  sleep 0.5
  key Down Return
  sleep 1
  type_text "changeme"
  key Return
  sleep 1.5
  # The first password is replaced before the supervisor window opens: the
  # new one twice, then the box that says it was set.
  type_text "northgate-7"; key Return
  type_text "northgate-7"; key Return
  sleep 1
  key Return
  sleep 1.5
  supervisor=$(xdotool getactivewindow)
  [ "$supervisor" != "$window" ] || { echo "the supervisor window did not open" >&2; exit 1; }
  xdotool windowmove --sync "$supervisor" 0 0
  sleep 0.5
  mkdir -p "$(dirname "$supervisor_output")"
  import -window "$supervisor" -frame "$supervisor_output"
  echo "$supervisor_output"
fi
