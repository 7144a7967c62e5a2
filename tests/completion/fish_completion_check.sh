#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Asks the fish completion for plivex what it offers after a few command
# lines (fish sorts what it offers).
set -euo pipefail
file=$1
failed=0

check() {
  local line=$1
  shift
  local got
  got=$(fish --no-config -c "source '$file'; complete -C '$line'" | cut -f1 | tr '\n' ' ')
  if [[ "${got% }" != "$*" ]]; then
    echo "fish completion of '$line': got '${got% }', want '$*'" >&2
    failed=1
  fi
}

check "plivex " balance config export help login logout profile report shifts summary
check "plivex help s" shifts summary
check "plivex logout --" --email --help
check "plivex login --" --help --status
check "plivex summary --" --allow-partial --by --format --from --help --holidays --output --period --target --to
check "plivex balance --" --allow-partial --as-of --format --help --holidays --target
check "plivex balance --format " json text
check "plivex config --" --format --help
check "plivex summary --holidays N" NL NO
check "plivex summary --by " month week year
check "plivex summary --format " csv json table xlsx
check "plivex report --format " csv json table
check "plivex export --format " csv json xlsx
check "plivex shifts --" --allow-partial --format --from --help --output --period --to
check "plivex shifts --format " csv ics json table
check "plivex shifts --period next-" next-30-days next-month next-week
check "plivex report --period last-" last-30-days last-365-days last-month last-week last-year
check "plivex summary --from " today yesterday
check "plivex report --by " 
exit "$failed"
