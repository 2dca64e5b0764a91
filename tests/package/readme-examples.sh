#!/bin/bash
# Runs the README's shell examples that need no hardware, as a user on a fresh clone would type
# them: every line of a ```sh block that runs a program from build/, or camctl, camsim or camtool
# with --simulate; a block that starts camsim runs whole, as one script. Lines with make, sudo or
# apt-get are left out (the build is there already). A line whose comment starts with "fails"
# must fail; camtool --simulate must still be running after a few seconds (the window opened).
# Each example runs in a temporary folder holding a link to the build tree, with a home of its
# own; /tmp/camN links of camsim are moved into that folder, so runs side by side do not meet.
#
# usage: readme-examples.sh README BUILD_DIR
set -u
readme=$1
build=$(cd "$2" && pwd)
tmp=$(mktemp -d)
trap 'kill $(jobs -p) 2>/dev/null; rm -rf "$tmp"' EXIT
mkdir -p "$tmp/work" "$tmp/bin" "$tmp/home"
ln -s "$build" "$tmp/work/build"
ln -s "$build/cli/camctl" "$tmp/bin/camctl"
ln -s "$build/sim/camsim" "$tmp/bin/camsim"
ln -s "$build/app/camtool" "$tmp/bin/camtool"
export PATH="$tmp/bin:$PATH" HOME="$tmp/home" XDG_CONFIG_HOME="$tmp/home/.config"
export QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR="$tmp/runtime"
mkdir -m 700 "$tmp/runtime"
unset CAMCTL_TRACE CLSERIALPATH

# One file per block: block-N.sh with its lines, numbered by their README line.
awk -v out="$tmp/block" '
    /^```sh$/ { inside = 1; n++; next }
    /^```/ { inside = 0; next }
    inside { print FNR "\t" $0 > (out "-" n ".txt") }' "$readme"

selected() {  # is the line one this test runs?
    [[ $1 =~ (^|[^[:alnum:]/])build/ ]] && return 0
    [[ $1 =~ (^|[|;&[:space:]])(camctl|camsim|camtool)[[:space:]].*--simulate ]] && return 0
    return 1
}
skipped() { [[ $1 =~ (^|[[:space:]])(make|sudo|apt-get)[[:space:]] ]]; }

# Writes the check of one line to stdout, for the block's script.
emit() {
    local number=$1 line=$2 quoted
    quoted=$(printf '%q' "README line $number: $line")
    line=${line//\/tmp\/cam/$tmp/cam}
    if [[ $line =~ \&[[:space:]]*(#.*)?$ ]]; then
        echo "$line"
        # A camsim in the background: its link must be there before the next line uses it.
        if [[ $line =~ --link[[:space:]]+([^[:space:]]+) ]]; then
            echo "for i in \$(seq 100); do [ -e ${BASH_REMATCH[1]} ] && break; sleep 0.05; done"
            echo "[ -e ${BASH_REMATCH[1]} ] || { echo FAIL: $quoted: no link; failed=1; }"
        fi
    elif [[ $line =~ ^[[:space:]]*camtool[[:space:]] ]]; then
        echo "timeout 4 ${line%%#*}; rc=\$?"
        echo "[ \$rc -eq 124 ] || { echo FAIL: $quoted: the window ended with \$rc; failed=1; }"
    elif [[ $line =~ \#[[:space:]]*fails ]]; then
        echo "$line"
        echo "[ \$? -ne 0 ] || { echo FAIL: $quoted: succeeded; failed=1; }"
    else
        echo "$line"
        echo "rc=\$?; [ \$rc -eq 0 ] || { echo FAIL: $quoted: status \$rc; failed=1; }"
    fi
}

failures=0
ran=0
for file in "$tmp"/block-*.txt; do
    [ -e "$file" ] || continue
    whole=0
    grep -qE 'camsim .*&' "$file" && whole=1
    script="$tmp/run.sh"
    echo "failed=0" >"$script"
    lines=0
    while IFS=$'\t' read -r number line; do
        [[ -z ${line// /} || $line =~ ^[[:space:]]*# ]] && continue
        skipped "$line" && continue
        if [ $whole -eq 1 ] || selected "$line"; then
            emit "$number" "$line" >>"$script"
            lines=$((lines + 1))
        fi
    done <"$file"
    [ $lines -eq 0 ] && continue
    echo 'kill $(jobs -p) 2>/dev/null; wait 2>/dev/null; exit $failed' >>"$script"
    ran=$((ran + lines))
    (cd "$tmp/work" && bash "$script" </dev/null >"$tmp/out" 2>&1) || {
        cat "$tmp/out"
        failures=$((failures + 1))
    }
done
echo "$ran README example lines run, $failures blocks failed"
[ $ran -gt 0 ] && [ $failures -eq 0 ]
