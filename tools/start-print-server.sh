#!/usr/bin/env bash
# Starts the CUPS print server when it is not running, and sets up a PDF
# printer queue named like the label printer ("Brother_QL-700", described as
# "Brother QL-700"), so labels and reports can be printed and read back
# without real printers. Prints the folder where the PDF printer writes.
# Needs root (or sudo) for cupsd and lpadmin; exits non-zero when CUPS is
# not installed.
set -euo pipefail

queue=${TOLM_PDF_QUEUE:-Brother_QL-700}
description=${TOLM_PDF_QUEUE_DESCRIPTION:-Brother QL-700}
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
socket=/run/cups/cups.sock

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi

if ! command -v cupsd >/dev/null || [ ! -f "$ppd" ]; then
  echo "start-print-server: CUPS or its PDF printer is not installed" >&2
  exit 1
fi

server_answers() {
  lpstat -r 2>/dev/null | grep -q "is running"
}

if ! server_answers; then
  # No systemd here: cupsd starts itself in the background.
  "${as_root[@]}" mkdir -p /run/cups
  "${as_root[@]}" cupsd
  for _ in $(seq 1 100); do
    if [ -S "$socket" ] && server_answers; then
      break
    fi
    sleep 0.1
  done
  if ! server_answers; then
    echo "start-print-server: cupsd did not start" >&2
    exit 1
  fi
fi

# Without the renderer option the text of the PDF cannot be read back.
if ! lpstat -p "$queue" >/dev/null 2>&1; then
  "${as_root[@]}" lpadmin -p "$queue" -E -v cups-pdf:/ -m lsb/usr/cups-pdf/CUPS-PDF_noopt.ppd \
    -D "$description" -o pdftops-renderer-default=pdftocairo
fi
"${as_root[@]}" cupsenable "$queue"
"${as_root[@]}" cupsaccept "$queue"

# Where cups-pdf writes: its "Out" folder, with ${HOME} of the job's user.
out=$(sed -n 's/^[[:space:]]*Out[[:space:]]\+//p' /etc/cups/cups-pdf.conf | tail -n 1)
out=${out:-'${HOME}/PDF'}
echo "${out//\$\{HOME\}/$HOME}"
