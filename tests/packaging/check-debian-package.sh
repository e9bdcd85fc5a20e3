#!/usr/bin/env bash
# Builds the Debian package from the install rules and checks its files and
# declared dependencies.
set -euo pipefail
build=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >/dev/null)
package=$(ls "$work"/tolm-logger_*.deb)

status=0
dpkg-deb -c "$package" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents.txt"
for path in \
  ./usr/bin/TOLM_Logger \
  "./usr/share/tolm-logger/TOLM Logger Help.html" \
  ./usr/share/tolm-logger/tolm-logger-installation.ini \
  ./usr/share/tolm-logger/tolm_label_logo_bw.bmp \
  ./usr/share/applications/tolm-logger.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tolm-logger.svg \
  ./usr/lib/udev/rules.d/60-tolm-logger-ftdi.rules; do
  grep -qxF "$path" "$work/contents.txt" || { echo "not in the package: $path"; status=1; }
done

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for dependency in libqt6widgets6 libqt6printsupport6 libqt6serialport6 libqt6network6 libqt6svg6 \
                  libqt6sql6-psql fonts-liberation2 fonts-droid-fallback cups-client libcups2 libssl3 libqrencode4 \
                  libzbar0 libpoppler-qt6-3; do
  tr -d ' ' <<<"$depends" | tr ',' '\n' | grep -qx "$dependency" || { echo "not declared: $dependency"; status=1; }
done
[ "$(dpkg-deb -f "$package" Package)" = tolm-logger ] || status=1
exit $status
