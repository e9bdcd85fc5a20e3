#!/usr/bin/env bash
# Installs the Debian packages the build, the program and the tests need,
# only those that are missing. Uses sudo when not run as root.
set -euo pipefail

packages=(
  cmake g++ make pkg-config
  qt6-base-dev qt6-serialport-dev libgl-dev libssl-dev libcups2-dev
  qt6-l10n-tools qt6-tools-dev qt6-translations-l10n
  libqt6sql6-psql libpq-dev postgresql
  fonts-liberation2 fontconfig
  poppler-utils libpoppler-qt6-dev qpdf
  libqrencode-dev libzbar-dev zbar-tools openssl
  fonts-droid-fallback
  qt6-svg-dev
  xvfb openbox x11-utils xdotool imagemagick
  clang libclang-rt-dev
  cups printer-driver-cups-pdf
  help2man dpkg-dev lintian appstream desktop-file-utils man-db
)

missing=()
for package in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$package")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

as_root=()
if [ "$(id -u)" -ne 0 ]; then
  as_root=(sudo)
fi
echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
