#!/usr/bin/env bash
# Installs as `cmake --install` does (into a folder of its own, as DESTDIR)
# and checks what was installed: every file, the menu entry and the
# software centres' description as their own validators see them, and the
# manual page as man reads it. Then starts the installed program from / far
# enough to read its installation settings from /etc/tolm-logger, find its
# guide, label logo and translations, and settle its database: a file
# missing from the install fails here.
set -euo pipefail
build=$1
here=$(dirname "$0")
# shellcheck source=installed_root.sh
. "$here/installed_root.sh"
need_tool desktop-file-validate desktop-file-utils
need_tool appstreamcli appstream
need_tool man man-db
need_mount_namespace

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
root=$work/root

DESTDIR=$root cmake --install "$build" --prefix /usr >/dev/null

status=0
for file in \
  usr/bin/TOLM_Logger \
  "usr/share/tolm-logger/TOLM Logger Help.html" \
  usr/share/tolm-logger/tolm_label_logo_bw.bmp \
  usr/share/tolm-logger/translations/tolm_logger_de.qm \
  etc/tolm-logger/tolm-logger-installation.ini \
  usr/share/applications/tolm-logger.desktop \
  usr/share/icons/hicolor/scalable/apps/tolm-logger.svg \
  usr/share/metainfo/example.tolm.logger.metainfo.xml \
  usr/share/man/man1/TOLM_Logger.1.gz \
  usr/share/doc/tolm-logger/copyright \
  usr/share/doc/tolm-logger/changelog.Debian.gz \
  usr/lib/udev/rules.d/60-tolm-logger-ftdi.rules; do
  if [ ! -f "$root/$file" ]; then
    echo "not installed: $file"
    status=1
  fi
done
desktop=$root/usr/share/applications/tolm-logger.desktop
grep -qx 'Name=TOLM Logger' "$desktop" || { echo "menu name"; status=1; }
grep -qx 'Icon=tolm-logger' "$desktop" || { echo "menu icon"; status=1; }
grep -q 'ATTR{latency_timer}="1"' "$root/usr/lib/udev/rules.d/60-tolm-logger-ftdi.rules" || { echo "latency"; status=1; }

echo "desktop-file-validate:"
desktop-file-validate "$desktop" || status=1
echo "appstreamcli validate:"
appstreamcli validate --no-net "$root/usr/share/metainfo/example.tolm.logger.metainfo.xml" || status=1

# The manual page is the program's --help: every option is on it, and man
# reads it without a warning.
manual=$(MANWIDTH=200 man --warnings -l "$root/usr/share/man/man1/TOLM_Logger.1.gz" 2>"$work/man-warnings.txt")
if [ -s "$work/man-warnings.txt" ]; then
  echo "man warns:"
  cat "$work/man-warnings.txt"
  status=1
fi
for option in --demo --serial-device --verify --check-installation --central-setup --certificate \
              --check-certificate --public-key --language --help --version; do
  grep -q -- "$option" <<<"$manual" || { echo "the manual page lacks $option"; status=1; }
done

# Started from /, as installed, with a data folder of its own.
mkdir "$work/data"
if ! run_from_root "$root" env XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
     /usr/bin/TOLM_Logger --check-installation >"$work/check.txt" 2>&1; then
  echo "the installed program misses files:"
  status=1
fi
cat "$work/check.txt"
grep -qx "Installation settings: /etc/tolm-logger/tolm-logger-installation.ini" "$work/check.txt" || status=1
grep -qx "Help guide: /usr/share/tolm-logger/TOLM Logger Help.html" "$work/check.txt" || status=1
grep -qx "Translation (de): /usr/share/tolm-logger/translations/tolm_logger_de.qm" "$work/check.txt" || status=1
[ -f "$work/data/TOLM/TOLM_Logger/tolm_log.csv" ] || { echo "no database settled"; status=1; }
exit $status
