#!/bin/bash
# Installs the Debian package of a build tree as a user would (apt resolving its dependencies),
# uses it from the installed paths, removes it again and checks that the machine's package set is
# as it was. Needs root; leaves alone a machine where camtool is already installed.
#
# usage: install-test.sh BUILD_DIR
set -euo pipefail
build=$(cd "$1" && pwd)

if [ "$(id -u)" != 0 ]; then
    echo "skipped: installing the package needs root"
    exit 0
fi
if dpkg-query -W -f='${Status}\n' camtool 2>/dev/null | grep -q "ok installed"; then
    echo "skipped: camtool is installed on this machine already, and stays as it is"
    exit 0
fi
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$build/CPackConfig.cmake")
deb="$build/camtool_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb; run make package first"; exit 1; }
# The Python module's package, when the build made one.
pydeb="$build/python3-camtool_${version}_$(dpkg --print-architecture).deb"
debs=("$deb")
[ -f "$pydeb" ] && debs+=("$pydeb")

tmp=$(mktemp -d)
chmod 755 "$tmp"  # apt reads the package as its own unprivileged user
packages() { dpkg-query -W -f='${db:Status-Abbrev} ${Package}:${Architecture} ${Version}\n' | sort; }
packages >"$tmp/before"
cp "${debs[@]}" "$tmp/"
apt=(env DEBIAN_FRONTEND=noninteractive apt-get -y -qq -o DPkg::Lock::Timeout=300)

remove() {
    dpkg -r python3-camtool camtool >/dev/null 2>&1 || dpkg -r camtool >/dev/null || true
    # Dependencies apt brought in for the package go as well.
    local added
    added=$(comm -13 <(awk '{print $2}' "$tmp/before") <(packages | awk '{print $2}'))
    if [ -n "$added" ]; then "${apt[@]}" purge $added >/dev/null; fi
}
trap 'remove; rm -rf "$tmp"' EXIT

"${apt[@]}" install "${debs[@]/#*\//$tmp/}" >/dev/null

# Used from the installed paths, with a home of its own so no settings are left behind.
export HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
[ "$(command -v camctl)" = /usr/bin/camctl ]
/usr/bin/camctl --simulate color8k identify
[ "$(man -w camctl)" = /usr/share/man/man1/camctl.1.gz ]
man -w camtool camsim >/dev/null
QT_QPA_PLATFORM=offscreen /usr/bin/camtool --help >/dev/null
/usr/bin/camsim --help >/dev/null
test -f /lib/udev/rules.d/60-camtool-serial.rules
test -f /usr/share/applications/camtool.desktop
test -f /usr/share/icons/hicolor/48x48/apps/camtool.png
if [ -f "$pydeb" ]; then
    (cd "$tmp" && /usr/bin/python3 -c "import camtool; print(camtool.Camera(simulate='mono8k').identify())")
fi

trap - EXIT
remove
rm -rf "$tmp/home"
if [ -e /usr/bin/camctl ] || [ -e /lib/udev/rules.d/60-camtool-serial.rules ] ||
    [ -e /usr/lib/python3/dist-packages/camtool.pyi ]; then
    echo "FAIL: dpkg -r left files behind"
    exit 1
fi
if ! diff -u "$tmp/before" <(packages); then
    echo "FAIL: the installed packages differ from before the test"
    exit 1
fi
rm -rf "$tmp"
echo "installed, used and removed ${debs[*]##*/}"
