#!/bin/sh
# lintian on the Debian package of a build tree, pedantic tags included: it must print nothing.
# Info tags (-I) are not asked for; the ones that remain are explained in the README.
#
# usage: lint-package.sh BUILD_DIR
set -eu
version=$(sed -n 's/^set(CPACK_PACKAGE_VERSION "\(.*\)")$/\1/p' "$1/CPackConfig.cmake")
deb="$1/camtool_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { echo "FAIL: no $deb; run make package first"; exit 1; }
if ! command -v lintian >/dev/null; then
    echo "FAIL: lintian is missing (apt-get install lintian)"
    exit 1
fi
# The Python module's package, where the build made one, is held to the same.
debs=$deb
pydeb="$1/python3-camtool_${version}_$(dpkg --print-architecture).deb"
[ -f "$pydeb" ] && debs="$debs $pydeb"
for d in $debs; do
    # lintian warns on stderr when run as root; only its findings on stdout count.
    out=$(lintian --pedantic "$d")
    if [ -n "$out" ]; then
        echo "$out"
        echo "FAIL: lintian has findings on $(basename "$d")"
        exit 1
    fi
    echo "lintian --pedantic: no findings on $(basename "$d")"
done
