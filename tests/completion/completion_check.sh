#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asks the bash completion for plivex what it offers after a few command
# lines, as bash would when Tab is pressed.
set -euo pipefail
# shellcheck source=/dev/null
source "$1"
failed=0

# offers "WORDS..." -- EXPECTED...: the completion of the last word. "="
# stands apart, as bash's word breaks leave it.
check() {
  local line=$1
  shift
  read -r -a COMP_WORDS <<<"${line//=/ = }"
  if [[ $line == *" " || $line == *"=" ]]; then
    COMP_WORDS+=("")
  fi
  COMP_CWORD=$((${#COMP_WORDS[@]} - 1))
  COMPREPLY=()
  _plivex
  local got="${COMPREPLY[*]}" want="$*"
  if [[ "$got" != "$want" ]]; then
    echo "completion of '$line': got '$got', want '$want'" >&2
    failed=1
  fi
}

check "plivex " report export summary shifts profile login logout balance config help --help --version
check "plivex h" help
check "plivex help " report export summary shifts profile login logout balance config help --help
check "plivex help s" summary shifts
check "plivex lo" login logout
check "plivex ex" export
check "plivex s" summary shifts
check "plivex b" balance
check "plivex c" config
check "plivex report --" --period --from --to --format --allow-partial --help
check "plivex report --period " last-365-days last-30-days this-month this-year last-month today yesterday this-week last-week last-year next-week next-month next-30-days
check "plivex export --period last" last-365-days last-30-days last-month last-week last-year
check "plivex summary --period this-" this-month this-year this-week
check "plivex shifts --period next-" next-week next-month next-30-days
check "plivex shifts -" --period --from --to --format --output -o --allow-partial --help
check "plivex shifts --format " table csv json ics
check "plivex shifts --format i" ics
check "plivex shifts --from 2026-04 --to t" today
check "plivex report --format " table csv json
check "plivex export --format x" xlsx
check "plivex summary --format " table csv json xlsx
check "plivex summary --format=" table csv json xlsx
check "plivex summary --format = j" json
check "plivex export --format csv -" --period --from --to --format --output -o --allow-partial --help
check "plivex summary -" --period --from --to --by --target --holidays --format --output -o --allow-partial --help
check "plivex balance -" --as-of --target --holidays --format --allow-partial --help
check "plivex balance --format " text json
check "plivex config " --format --help
check "plivex config --format j" json
check "plivex summary --holidays " DK SE NO FI DE AT NL BE IE GB US none
check "plivex balance --holidays N" NO NL
check "plivex balance --as-of y" yesterday
check "plivex summary --by " week month year
check "plivex summary --period last-year --by m" month
check "plivex summary --target " 
check "plivex report --by " 
check "plivex report --from " today yesterday
check "plivex summary --from 2026-01 --to y" yesterday
check "plivex profile " --help
check "plivex login " --status --help
check "plivex logout " --email --help
check "plivex logout --email " 
exit "$failed"
