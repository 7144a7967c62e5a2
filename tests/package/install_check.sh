#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the Debian package from this build tree, unpacks it into a temporary
# root and runs the installed plivex there: with stdin closed and no
# credentials it prints the header and ends cleanly.
set -euo pipefail
build_dir=$1
root=$(mktemp -d)
trap 'rm -rf "$root"' EXIT

fail() {
  echo "install check: $*" >&2
  exit 1
}

(cd "$build_dir" && cpack -G DEB -B "$root/out" >/dev/null)
package=$(ls "$root"/out/plivex_*.deb)
# Read whole before matching: `grep -q` leaving a pipe early would kill
# dpkg-deb with SIGPIPE, which pipefail reports as a failure.
info=$(dpkg-deb --info "$package")
grep -q 'Depends:.*libcurl4' <<<"$info" || fail "the package does not depend on libcurl4"
grep -q 'Recommends:.*libsecret-1-0' <<<"$info" || fail "the package does not recommend libsecret-1-0"
grep -q 'Recommends:.*bash-completion' <<<"$info" ||
  fail "the package does not recommend bash-completion"
# Debian policy as lintian checks it: no error (warnings are shown).
lintian --fail-on error "$package" >&2 || fail "lintian reports errors"
dpkg-deb -x "$package" "$root/fs"
test -f "$root/fs/usr/share/man/man1/plivex.1.gz" || fail "the manual page is not installed"
test -f "$root/fs/usr/share/doc/plivex/copyright" || fail "the copyright file is not installed"
test -f "$root/fs/usr/share/doc/plivex/changelog.gz" || fail "the changelog is not installed"
test -f "$root/fs/usr/share/bash-completion/completions/plivex" ||
  fail "the bash completion is not installed"
test -f "$root/fs/usr/share/zsh/vendor-completions/_plivex" ||
  fail "the zsh completion is not installed"
test -f "$root/fs/usr/share/fish/vendor_completions.d/plivex.fish" ||
  fail "the fish completion is not installed"

mkdir "$root/work"
cd "$root/work"
status=0
output=$(env -i PATH=/usr/bin:/bin HOME="$root" TERM=dumb "$root/fs/usr/bin/plivex" </dev/null) ||
  status=$?
test "$status" -eq 0 || fail "plivex ended with status $status"
grep -q 'ROBCO INDUSTRIES (TM) TERMLINK PROTOCOL' <<<"$output" || fail "no header: $output"
grep -q 'WELCOME TO PLIVEX-OS v1.0.0' <<<"$output" || fail "no welcome line: $output"
test ! -e config.json || fail "a run without a theme switch wrote config.json"
version=$("$root/fs/usr/bin/plivex" --version) || fail "plivex --version failed"
test "$version" = "plivex 1.0.0" || fail "plivex --version says: $version"
echo "package installs and runs: $(basename "$package")"
