#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build tree, unpacks it into a temporary
# root and runs the installed plivex there: with stdin closed and no
# credentials it prints the header and ends cleanly.
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

(cd "$build_dir" && cpack -G DEB -B "$root/out" >/dev/null)
package=$(ls "$root"/out/plivex_*.deb)
dpkg-deb --info "$package" | grep -q 'Depends:.*libcurl4'
dpkg-deb -x "$package" "$root/fs"
test -f "$root/fs/usr/share/man/man1/plivex.1.gz"

mkdir "$root/work"
cd "$root/work"
output=$(env -i PATH=/usr/bin:/bin HOME="$root" TERM=dumb "$root/fs/usr/bin/plivex" </dev/null)
status=$?
test "$status" -eq 0
grep -q 'ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL' <<<"$output"
grep -q 'WELCOME TO PLIVEX-OS v1.0.0' <<<"$output"
test ! -e config.json
echo "package installs and runs: $(basename "$package")"
