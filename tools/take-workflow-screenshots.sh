#!/usr/bin/env bash
# Screenshots of an operator's day in the demo, on a virtual display under
# openbox, into OUTDIR: a run below the site's minimum field (HDD 9500 gauss
# against the emulator's 9120), the wait window after the main window is
# brought forward, the list before and while viewing a record, and the list
# searched for "2" and for what matches nothing. The pointer clicks where the
# controls are in a 1280x1024 screen; DY moves every click up by that many
# pixels, for a build whose panel stands higher.
#
#   bash tools/take-workflow-screenshots.sh [PROGRAM [OUTDIR [DY]]]
set -uo pipefail
cd "$(dirname "$0")/.."
if [ -z "${TOLM_ON_VIRTUAL_DISPLAY:-}" ]; then
  TOLM_ON_VIRTUAL_DISPLAY=1 exec bash tests/app/under_window_manager.sh bash "$0" "$@"
fi
program=${1:-build/app/TOLM_Logger}; out=${2:-docs/screenshots}; dy=${3:-0}; mkdir -p "$out"
work=$(mktemp -d)
mkdir -p "$work/data/TOLM/TOLM_Logger"
printf '[Window_SupervisorForm_Edit_Boxes]\r\nCvEditMinimumGauss=HDD=9500\r\n' > "$work/data/TOLM/TOLM_Logger/TOLM_Logger.ini"
CUPS_SERVER=$work/none XDG_DATA_HOME="$work/data" "$program" --demo >"$work/log" 2>&1 &
pid=$!
trap 'kill "$pid" 2>/dev/null; rm -rf "$work"' EXIT
w=$(xdotool search --sync --onlyvisible --name '^ TOLM Logger$' | head -n 1)
xdotool windowactivate --sync "$w" windowmove --sync "$w" 0 0
sleep 1
key() { xdotool key --delay 80 "$@"; sleep 0.2; }
typ() { xdotool type --delay 30 "$1"; sleep 0.2; }
click() { xdotool mousemove --sync "$1" "$(( $2 - dy ))" click 1; sleep 0.3; }
shot() { import -window root "$out/$1.png"; }
typ "Northgate Records"; key Tab; typ "J. Smith"; key Tab; typ "A. Jones"; key Tab; typ "Yes"; key Tab Tab
typ "Harbour Bank plc"; key Tab; typ "IT Services"
key Tab Tab Tab Tab Tab Tab Tab Tab
key space
sleep 3
run() {
  click 232 372; key ctrl+a; typ "$1"; key Tab; typ "2 TB"; key Tab; typ "$2"; key Tab; typ "Confidential"; key Tab; typ "Rack 4"
  click 1040 356   # DESTROY
}
run "WCC4N1234567" "WD20EZRZ"; sleep 3
# During the run the main window is clicked and brought forward.
click 600 120; xdotool windowactivate "$w" windowraise "$w"; sleep 1; shot wait-window-after-click
sleep 9
shot run-below-minimum
run "TAPE-0002-7" "LTO7-A-ULTRIUM"; sleep 12
run "SN-99" "ST4000"; sleep 12
# Record 2 viewed from the list, then Escape.
shot list-before-viewing
click 500 590; sleep 1; shot viewing-record
key Escape; sleep 1.5
# The search.
click 600 515; sleep 0.5; click 600 515; typ "2"; sleep 1; shot search-2
key ctrl+a; typ "zzz"; sleep 1; shot search-nothing
