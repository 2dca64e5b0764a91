#!/bin/sh
# desktop-file-validate on the desktop entry: no error, and no warning or hint either.
if ! command -v desktop-file-validate >/dev/null; then
    echo "skipped: desktop-file-validate is missing (apt-get install desktop-file-utils)"
    exit 77
fi
out=$(desktop-file-validate "$1" 2>&1)
status=$?
[ -n "$out" ] && echo "$out"
[ $status -eq 0 ] && [ -z "$out" ]
