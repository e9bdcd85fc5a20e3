#!/usr/bin/env bash
# Installs into a temporary prefix and starts the installed program far
# enough to read its installation settings, find its guide (and label logo)
# and settle its database: a file missing from the install fails here.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

cmake --install "$build" --prefix "$work/prefix" >/dev/null

status=0
for file in \
  bin/TOLM_Logger \
  "share/tolm-logger/TOLM Logger Help.html" \
  share/tolm-logger/tolm-logger-installation.ini \
  share/tolm-logger/tolm_label_logo_bw.bmp \
  share/applications/tolm-logger.desktop \
  share/icons/hicolor/scalable/apps/tolm-logger.svg \
  lib/udev/rules.d/60-tolm-logger-ftdi.rules; do
  if [ ! -f "$work/prefix/$file" ]; then
    echo "not installed: $file"
    status=1
  fi
done
grep -qx 'Name=TOLM Logger' "$work/prefix/share/applications/tolm-logger.desktop" || { echo "menu name"; status=1; }
grep -qx 'Icon=tolm-logger' "$work/prefix/share/applications/tolm-logger.desktop" || { echo "menu icon"; status=1; }
grep -q 'ATTR{latency_timer}="1"' "$work/prefix/lib/udev/rules.d/60-tolm-logger-ftdi.rules" || { echo "latency"; status=1; }

# Started from elsewhere, with a data folder of its own.
mkdir "$work/data"
cd "$work"
if ! XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
     "$work/prefix/bin/TOLM_Logger" --check-installation >"$work/check.txt" 2>&1; then
  echo "the installed program misses files:"
  status=1
fi
cat "$work/check.txt"
grep -q "^Installation settings: $work/prefix/share/tolm-logger/" "$work/check.txt" || status=1
grep -q "^Help guide: $work/prefix/share/tolm-logger/" "$work/check.txt" || status=1
[ -f "$work/data/TOLM/TOLM_Logger/tolm_log.csv" ] || { echo "no database settled"; status=1; }
exit $status
