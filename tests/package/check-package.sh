#!/bin/bash
# Builds the Debian package of a build tree into a temporary folder and checks it: its name,
# version and Qt dependencies, that it holds exactly the files a user needs and nothing else,
# that they work once unpacked, and that `cmake --install` under a prefix installs the same files.
#
# usage: check-package.sh BUILD_DIR VERSION
set -u
build=$1
version=$2

if ! command -v dpkg-deb >/dev/null || ! command -v dpkg-shlibdeps >/dev/null; then
    echo "skipped: dpkg-deb or dpkg-shlibdeps is missing (apt-get install dpkg-dev)"
    exit 77
fi

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
failures=0
fail() {
    echo "FAIL: $*"
    failures=$((failures + 1))
}

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$tmp/out" >"$tmp/cpack.log" 2>&1; then
    cat "$tmp/cpack.log"
    echo "FAIL: cpack could not build the package"
    exit 1
fi
deb="$tmp/out/camtool_${version}_$(dpkg --print-architecture).deb"
[ -f "$deb" ] || { ls "$tmp/out"; echo "FAIL: no $(basename "$deb")"; exit 1; }

# The control fields; the dependencies come from dpkg-shlibdeps.
[ "$(dpkg-deb -f "$deb" Package)" = camtool ] || fail "package name"
[ "$(dpkg-deb -f "$deb" Version)" = "$version" ] || fail "version $(dpkg-deb -f "$deb" Version)"
depends=$(dpkg-deb -f "$deb" Depends)
names=$(sed -e 's/ *([^)]*)//g' -e 's/, */\n/g' <<<"$depends")
for lib in libc6 libstdc++6 libqt6core6 libqt6gui6 libqt6widgets6; do
    grep -qxF "$lib" <<<"$names" || fail "Depends lacks $lib: $depends"
done

# Exactly these files; a test library, a build helper or a missing man page shows here.
expected=(
    ./lib/udev/rules.d/60-camtool-serial.rules
    ./usr/bin/camctl
    ./usr/bin/camsim
    ./usr/bin/camtool
    ./usr/share/applications/camtool.desktop
    ./usr/share/bash-completion/completions/camctl
    ./usr/share/doc/camtool/README.md
    ./usr/share/doc/camtool/changelog.gz
    ./usr/share/doc/camtool/copyright
    ./usr/share/zsh/vendor-completions/_camctl
)
icon_sizes=(16 24 32 48 64 128 256)
for size in "${icon_sizes[@]}"; do
    expected+=("./usr/share/icons/hicolor/${size}x${size}/apps/camtool.png")
done
for page in camctl camsim camtool; do expected+=("./usr/share/man/man1/$page.1.gz"); done
dpkg-deb -c "$deb" >"$tmp/listing"
awk '$1 !~ /^d/ {print $6}' "$tmp/listing" | sort >"$tmp/files"
printf '%s\n' "${expected[@]}" | sort >"$tmp/expected"
diff -u "$tmp/expected" "$tmp/files" || fail "the package's files differ from the list (- missing, + extra)"

# Owned by root, nothing writable by others; the programs executable, every other file not.
awk '$2 != "root/root" {print "FAIL: owner of " $6 ": " $2}
     $1 ~ /^d/ && $1 != "drwxr-xr-x" {print "FAIL: mode of " $6 ": " $1}
     $1 ~ /^-/ && $6 ~ /^\.\/usr\/bin\// && $1 != "-rwxr-xr-x" {print "FAIL: mode of " $6 ": " $1}
     $1 ~ /^-/ && $6 !~ /^\.\/usr\/bin\// && $1 != "-rw-r--r--" {print "FAIL: mode of " $6 ": " $1}' \
    "$tmp/listing" >"$tmp/modes"
[ -s "$tmp/modes" ] && { cat "$tmp/modes"; failures=$((failures + 1)); }

# The unpacked files work.
root="$tmp/root"
dpkg-deb -x "$deb" "$root"
info=$(HOME="$tmp" XDG_CONFIG_HOME="$tmp/config" "$root/usr/bin/camctl" --simulate color8k info 2>&1)
grep -qx "Version: $version" <<<"$info" || fail "camctl info does not say Version: $version: $info"
# Each page has its sections and the first option of its program's --help.
for page in camctl:port camsim:link camtool:settings; do
    option=${page#*:}
    page=${page%:*}
    text=$(zcat "$root/usr/share/man/man1/$page.1.gz")
    grep -q '^\.SH NAME' <<<"$text" || fail "$page.1 has no NAME section"
    grep -q "^$page \\\\- " <<<"$text" || fail "$page.1 does not name $page"
    grep -q '^\.SH SYNOPSIS' <<<"$text" || fail "$page.1 has no SYNOPSIS"
    grep -q '^\.SH EXAMPLES' <<<"$text" || fail "$page.1 has no EXAMPLES"
    grep -qF '\fB\-\-'"$option"'\fR' <<<"$text" || fail "$page.1 does not list --$option"
done
zcat "$root/usr/share/man/man1/camctl.1.gz" | grep -q '^\.B CLSERIALPATH' ||
    fail "camctl.1 does not document CLSERIALPATH"
for size in "${icon_sizes[@]}"; do
    png="$root/usr/share/icons/hicolor/${size}x${size}/apps/camtool.png"
    # The PNG signature, then the IHDR chunk with width and height as 32-bit big-endian numbers.
    header=$(od -An -tx1 -N24 "$png" | tr -d ' \n')
    [ "${header:0:16}" = 89504e470d0a1a0a ] || fail "$png is not a PNG"
    [ $((16#${header:32:8})) -eq "$size" ] && [ $((16#${header:40:8})) -eq "$size" ] ||
        fail "$png is not ${size}x${size}"
done
cmp -s "$root/lib/udev/rules.d/60-camtool-serial.rules" "$build/packaging/60-camtool-serial.rules" ||
    fail "the packaged udev rule is not the configured one"

# The changelog's newest entry is this version; the copyright file is machine-readable.
zcat "$root/usr/share/doc/camtool/changelog.gz" | head -n 1 | grep -q "^camtool ($version) " ||
    fail "the changelog does not start with version $version"
head -n 1 "$root/usr/share/doc/camtool/copyright" |
    grep -qx 'Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/' ||
    fail "the copyright file is not in the machine-readable format"

# A build with the Python module makes python3-camtool beside it: the module and its stubs in
# Debian's folder for Python modules, for this interpreter's version.
module=$(cd "$build" && ls python/camtool.cpython-*.so 2>/dev/null)
if [ -n "$module" ]; then
    pydeb="$tmp/out/python3-camtool_${version}_$(dpkg --print-architecture).deb"
    [ -f "$pydeb" ] || fail "no $(basename "$pydeb")"
    pyfiles=("./usr/lib/python3/dist-packages/$(basename "$module")"
             ./usr/lib/python3/dist-packages/camtool.pyi
             ./usr/share/doc/python3-camtool/changelog.gz
             ./usr/share/doc/python3-camtool/copyright)
    dpkg-deb -c "$pydeb" | awk '$1 !~ /^d/ {print $6}' | sort >"$tmp/pyfiles"
    diff -u <(printf '%s\n' "${pyfiles[@]}" | sort) "$tmp/pyfiles" ||
        fail "python3-camtool's files differ from the list"
    grep -q 'python3 (>= ' <<<"$(dpkg-deb -f "$pydeb" Depends)" ||
        fail "python3-camtool does not depend on python3"
fi

# `cmake --install` under a prefix puts the same files in the same places below it.
cmake --install "$build" --prefix "$tmp/prefix" >"$tmp/install.log" 2>&1 ||
    { cat "$tmp/install.log"; fail "cmake --install"; }
(cd "$tmp/prefix" && find . ! -type d | sort) >"$tmp/installed"
# The module goes where python3 looks under the prefix: site-packages under one of the user's own.
pyversion=$(/usr/bin/python3 -c 'import sys; print("%d.%d" % sys.version_info[:2])')
{ cat "$tmp/expected"; [ -n "$module" ] && printf '%s\n' "${pyfiles[@]}"; } |
    sed -e 's|^\./usr/|./|' \
        -e "s|^\./lib/python3/dist-packages/|./lib/python$pyversion/site-packages/|" |
    sort >"$tmp/expected-prefix"
diff -u "$tmp/expected-prefix" "$tmp/installed" || fail "make install differs from the package"

echo "$(basename "$deb"): $(wc -l <"$tmp/files") files, $(stat -c %s "$deb") bytes"
[ $failures -eq 0 ]
