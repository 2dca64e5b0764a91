#!/bin/sh
# udevadm verify on the udev rule, where the installed udev has it (systemd 254 and later);
# test_udev_rule checks the same file with a checker of its own everywhere.
if ! command -v udevadm >/dev/null; then
    echo "skipped: udevadm is not installed; test_udev_rule checks the rule's syntax"
    exit 77
fi
if ! udevadm verify --help >/dev/null 2>&1; then
    echo "skipped: udevadm $(udevadm --version) has no verify; test_udev_rule checks the syntax"
    exit 77
fi
udevadm verify --resolve-names=never "$1"
