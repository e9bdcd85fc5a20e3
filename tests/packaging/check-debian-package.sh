#!/usr/bin/env bash
# Builds the Debian package from the install rules and checks it as a site
# administrator would meet it: its files and declared dependencies, Debian's
# own checker (lintian: no error, no warning), an installation that an
# administrator edits and an upgrade keeps, and the installed program
# started from /.
set -euo pipefail
build=$1
here=$(dirname "$0")
# shellcheck source=installed_root.sh
. "$here/installed_root.sh"
need_tool lintian lintian
need_tool dpkg-shlibdeps dpkg-dev
need_mount_namespace

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

(cd "$build" && cpack -G DEB -B "$work" >"$work/cpack.txt") || { cat "$work/cpack.txt"; exit 1; }
package=$(ls "$work"/tolm-logger_*.deb)

status=0
dpkg-deb -c "$package" | awk '{ $1 = $2 = $3 = $4 = $5 = ""; sub(/^ +/, ""); print }' >"$work/contents.txt"
for path in \
  ./usr/bin/TOLM_Logger \
  "./usr/share/tolm-logger/TOLM Logger Help.html" \
  ./usr/share/tolm-logger/tolm_label_logo_bw.bmp \
  ./usr/share/tolm-logger/translations/tolm_logger_de.qm \
  ./etc/tolm-logger/tolm-logger-installation.ini \
  ./usr/share/applications/tolm-logger.desktop \
  ./usr/share/icons/hicolor/scalable/apps/tolm-logger.svg \
  ./usr/share/metainfo/example.tolm.logger.metainfo.xml \
  ./usr/share/man/man1/TOLM_Logger.1.gz \
  ./usr/share/doc/tolm-logger/copyright \
  ./usr/share/doc/tolm-logger/changelog.Debian.gz \
  ./usr/lib/udev/rules.d/60-tolm-logger-ftdi.rules; do
  grep -qxF "$path" "$work/contents.txt" || { echo "not in the package: $path"; status=1; }
done
# The installation settings are the administrator's: only under /etc.
if grep -q 'tolm-logger-installation.ini' <(grep -v '^./etc/' "$work/contents.txt"); then
  echo "the installation settings are also outside /etc"
  status=1
fi
dpkg-deb --ctrl-tarfile "$package" | tar -xO ./conffiles >"$work/conffiles"
grep -qx /etc/tolm-logger/tolm-logger-installation.ini "$work/conffiles" || { echo "not a conffile"; status=1; }

depends=$(dpkg-deb -f "$package" Depends)
echo "Depends: $depends"
for dependency in libc6 libstdc++6 libqt6widgets6 libqt6printsupport6 libqt6serialport6 libqt6network6 libqt6svg6 \
                  libqt6sql6-psql fonts-liberation2 fonts-droid-fallback cups-client libcups2 libssl3 libqrencode4 \
                  libzbar0 libpoppler-qt6-3 qt6-translations-l10n; do
  tr -d ' ' <<<"$depends" | tr ',' '\n' | sed 's/(.*//' | grep -qx "$dependency" || { echo "not declared: $dependency"; status=1; }
done
[ "$(dpkg-deb -f "$package" Package)" = tolm-logger ] || status=1

echo "lintian:"
if ! lintian --fail-on error,warning --tag-display-limit 0 "$package"; then
  echo "lintian reports errors or warnings"
  status=1
fi
echo "lintian's overrides, with their reasons:"
lintian --fail-on none --show-overrides --tag-display-limit 0 "$package"

# Installed into a root of its own, as dpkg installs it.
root=$work/root
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates"
touch "$root/var/lib/dpkg/status"
# The libraries it needs are the machine's, not in that root: dpkg is told
# to go on without them, and what it says about them is kept out of sight.
dpkg_root() {
  dpkg --root="$root" --force-depends "$@" </dev/null 2>"$work/dpkg-warnings.txt" \
    || { cat "$work/dpkg-warnings.txt"; return 1; }
}
settings=$root/etc/tolm-logger/tolm-logger-installation.ini
dpkg_root -i "$package" >"$work/dpkg.txt" || { cat "$work/dpkg.txt"; exit 1; }

# The administrator chooses the site's own key and first password.
sed -i -e 's/^PasswordKey=.*/PasswordKey=1A2B3C4D 5E6F7081 92A3B4C5 D6E7F809/' \
       -e 's/^InitialSupervisorPassword=.*/InitialSupervisorPassword=site-own-word/' "$settings"
cp "$settings" "$work/edited.ini"

# A newer version of the package, the same installation settings shipped.
newer() {
  local version=$1 file=$2
  rm -rf "$work/unpacked"
  dpkg-deb -R "$package" "$work/unpacked"
  sed -i "s/^Version: .*/Version: $version/" "$work/unpacked/DEBIAN/control"
  [ -n "${3:-}" ] && printf '%s\n' "$3" >>"$work/unpacked/etc/tolm-logger/tolm-logger-installation.ini"
  dpkg-deb --root-owner-group -b "$work/unpacked" "$file" >/dev/null
}
newer 9.9.9-1 "$work/newer.deb"
echo "Upgrade to 9.9.9-1:"
dpkg_root -i "$work/newer.deb" | tee "$work/upgrade.txt"
[ "$(dpkg --root="$root" -s tolm-logger | sed -n 's/^Version: //p')" = 9.9.9-1 ] || { echo "not upgraded"; status=1; }
cmp -s "$settings" "$work/edited.ini" || { echo "the upgrade lost the administrator's edits"; status=1; }

# One whose shipped settings changed as well: dpkg asks, and the answer an
# unattended upgrade gives (keep the installed file) keeps the edits, with
# the package's new file beside them.
newer 9.9.10-1 "$work/newest.deb" "; a new comment in the shipped file"
echo "Upgrade to 9.9.10-1, the shipped file changed:"
dpkg_root --force-confdef --force-confold -i "$work/newest.deb" | tee -a "$work/upgrade.txt"
cmp -s "$settings" "$work/edited.ini" || { echo "the upgrade lost the administrator's edits"; status=1; }
[ -f "$settings.dpkg-dist" ] || { echo "the package's new settings were not put beside them"; status=1; }

# The upgraded program, started from /, reads the edited settings.
mkdir "$work/data"
run_from_root "$root" env XDG_DATA_HOME="$work/data" QT_QPA_PLATFORM=offscreen \
  TOLM_Logger --check-installation >"$work/check.txt" 2>&1 || { echo "the installed program misses files"; status=1; }
cat "$work/check.txt"
grep -qx "Installation settings: /etc/tolm-logger/tolm-logger-installation.ini" "$work/check.txt" || status=1
exit $status
