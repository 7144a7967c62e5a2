#!/usr/bin/zsh -f
# SPDX-License-Identifier: MIT
# Asks the zsh completion for plivex (the _plivex in the folder given) what
# it offers after a few command lines, by pressing Tab in an interactive zsh
# on a pseudo-terminal whose compadd also prints what it adds.
zmodload zsh/zpty
dir=${1:A}
failed=0
# compinit writes its dump file even with -D, replacing what is there: it
# gets a folder of its own (never /dev/null, which root would replace).
scratch=$(mktemp -d)
trap 'rm -rf -- "$scratch"' EXIT

zpty -b plivex_shell zsh -f -i
zpty -w plivex_shell "fpath=(${(q)dir} \$fpath); autoload -Uz compinit; compinit -u -D -d ${(q)scratch}/zcompdump"
# Only the calls that add matches print them, between \x01 and \x02.
zpty -w plivex_shell 'compadd() { if [[ " $* " == *" -"[OAD]" "* ]]; then builtin compadd "$@"; return; fi; local -a found; builtin compadd -O found "$@"; (( $#found )) && print -rn -- $'"'"'\x01'"'"'"${(j: :)found}"$'"'"'\x02'"'"'; builtin compadd "$@"; }'
zpty -w plivex_shell 'bindkey "^I" complete-word; zstyle ":completion:*" list-prompt ""; print -rn -- $'"'"'\x03'"'"

# Reads what the shell writes until `mark` has come, or gives up.
read_until() {
  local mark=$1 chunk
  REPLY=""
  for _ in {1..100}; do
    if zpty -r -t plivex_shell chunk; then
      REPLY+=$chunk
      [[ $REPLY == *$mark* ]] && return 0
    else
      sleep 0.05
    fi
  done
  return 1
}
read_until $'\x03'

# check LINE EXPECTED...: the words offered after typing LINE and Tab.
check() {
  local line=$1
  shift
  zpty -n -w plivex_shell "$line"$'\t'
  local got=""
  if read_until $'\x02'; then
    got=${${REPLY##*$'\x01'}%%$'\x02'*}
  fi
  if [[ $got != "$*" ]]; then
    print -u2 "zsh completion of '$line': got '$got', want '$*'"
    failed=1
  fi
  # Clear the line and let the shell settle before the next one.
  zpty -n -w plivex_shell $'\C-u'$'\C-l'
  sleep 0.2
  local rest
  while zpty -r -t plivex_shell rest; do :; done
}

check "plivex " report export summary shifts profile login logout balance config help
check "plivex help " report export summary shifts profile login logout balance config help
check "plivex summary --" --period --from --to --allow-partial --help --by --target --holidays --format --output
check "plivex balance --" --allow-partial --help --as-of --target --holidays --format
check "plivex balance --format " text json
check "plivex summary --holidays " DK SE NO FI DE AT NL BE IE GB US none
check "plivex summary --by " week month year
check "plivex summary --format " table csv json xlsx
check "plivex report --format " table csv json
check "plivex export --format " csv json xlsx
check "plivex shifts --" --period --from --to --allow-partial --help --format --output
check "plivex shifts --format " table csv json ics
check "plivex shifts --period next-" next-week next-month next-30-days
check "plivex report --period " last-365-days last-30-days this-month this-year last-month today yesterday this-week last-week last-year next-week next-month next-30-days
check "plivex summary --from " today yesterday
zpty -d plivex_shell
exit $failed
