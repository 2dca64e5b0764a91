#!/bin/sh
# The udev rule as the installed udev reads it. `udevadm verify` (systemd 254 and later) checks
# the file itself. Older udev has no verify; there the rule is put, alone, over /etc/udev/rules.d
# in a private mount namespace and `udevadm test` parses every rules file for a simulated event,
# printing "FILE:LINE ..." for each line it rejects. test_udev_rule checks the same file with a
# checker of its own everywhere.
rule=$1
if ! command -v udevadm >/dev/null; then
    echo "skipped: udevadm is not installed (apt-get install udev); test_udev_rule checks the syntax"
    exit 77
fi
if udevadm verify --help >/dev/null 2>&1; then
    exec udevadm verify --resolve-names=never "$rule"
fi
name=$(basename "$rule")
device=$(ls -d /sys/class/tty/* 2>/dev/null | head -n 1)
if [ -z "$device" ] || ! command -v unshare >/dev/null; then
    echo "skipped: udevadm $(udevadm --version) has no verify, and no tty in /sys or no unshare"
    exit 77
fi
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/rules"
cp "$rule" "$tmp/rules/$name"
# -r maps the user to root inside the namespace, so this works without root as well.
if ! unshare -rm sh -c 'mount --bind "$1" /etc/udev/rules.d && udevadm test --action=add "$2"' \
    sh "$tmp/rules" "$device" >"$tmp/log" 2>&1; then
    if ! grep -q "Reading rules file: /etc/udev/rules.d/$name" "$tmp/log"; then
        echo "skipped: udevadm $(udevadm --version) has no verify and udevadm test cannot run here:"
        tail -n 3 "$tmp/log"
        exit 77
    fi
fi
if ! grep -q "Reading rules file: /etc/udev/rules.d/$name" "$tmp/log"; then
    echo "FAIL: udevadm test did not read $name"
    exit 1
fi
# Each complaint about a rules file starts with the file's path and line.
if grep "^/etc/udev/rules.d/$name:" "$tmp/log"; then
    echo "FAIL: udevadm $(udevadm --version) rejects lines of $name"
    exit 1
fi
echo "udevadm $(udevadm --version) test read $name without a complaint"
