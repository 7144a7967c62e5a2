# SPDX-License-Identifier: MIT
# fish completion for plivex: its commands, their options, and the values an
# option takes (period names, groupings, formats, files).

set -l plivex_commands report export summary profile login logout balance config
set -l plivex_countries DK SE NO FI DE AT NL BE IE GB US none
set -l plivex_periods last-365-days last-30-days this-month this-year last-month today yesterday this-week last-week last-year

complete -c plivex -f
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -s h -l help -d 'print the help and exit'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -s V -l version -d 'print the version and exit'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a report -d 'worked days to standard output'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a export -d 'worked days to a CSV, JSON or XLSX file'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a summary -d 'hours per week, month or year, with bars and a target'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a profile -d 'the sign-in profile as JSON, tokens masked'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a login -d 'check your e-mail and password and store the password in the keyring'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a logout -d 'remove the passwords stored in the keyring'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a balance -d 'your running balance of hours against the target'
complete -c plivex -n "not __fish_seen_subcommand_from $plivex_commands" -a config -d 'the settings in force, each with its file, and where credentials come from'

# The period, on the commands that fetch days.
complete -c plivex -n "__fish_seen_subcommand_from report export summary" -l period -x -a "$plivex_periods" -d 'the period by name'
complete -c plivex -n "__fish_seen_subcommand_from report export summary" -l from -x -a 'today yesterday' -d 'the first day: YYYY-MM-DD, YYYY-MM, YYYY, YYYY-Www'
complete -c plivex -n "__fish_seen_subcommand_from report export summary" -l to -x -a 'today yesterday' -d 'the last day (default: today)'
complete -c plivex -n "__fish_seen_subcommand_from report export summary balance" -l allow-partial -d 'write what arrived even when some requests failed'
complete -c plivex -n "__fish_seen_subcommand_from $plivex_commands" -s h -l help -d 'print the help and exit'

complete -c plivex -n "__fish_seen_subcommand_from report" -l format -x -a 'table csv json' -d 'what to write'
complete -c plivex -n "__fish_seen_subcommand_from export" -l format -x -a 'csv json xlsx' -d 'the file format'
complete -c plivex -n "__fish_seen_subcommand_from summary" -l format -x -a 'table csv json xlsx' -d 'what to write'
complete -c plivex -n "__fish_seen_subcommand_from export summary" -s o -l output -r -F -d 'the file; - for standard output'
complete -c plivex -n "__fish_seen_subcommand_from summary" -l by -x -a 'week month year' -d 'what to group by'
complete -c plivex -n "__fish_seen_subcommand_from summary balance" -l target -x -d 'hours a week to measure against'
complete -c plivex -n "__fish_seen_subcommand_from logout" -l email -x -d "only this account's password"
complete -c plivex -n "__fish_seen_subcommand_from summary balance" -l holidays -x -a "$plivex_countries" -d 'whose public holidays are days off'
complete -c plivex -n "__fish_seen_subcommand_from balance" -l as-of -x -a 'today yesterday' -d 'the last day counted (default: yesterday)'
complete -c plivex -n "__fish_seen_subcommand_from balance config" -l format -x -a 'text json' -d 'what to write'
