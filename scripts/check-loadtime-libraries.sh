#!/usr/bin/env bash
# The libraries a program loads before it runs (its own needs and theirs, as
# the dynamic loader resolves them) hold none of those that only some
# commands need: help (Qt's help engine and the SQL support under it) and
# printing on a queue (Qt's printing support) are loaded on first use from
# libraries beside the program. Names each one found; exit status 1 then.
set -uo pipefail
program=${1:?usage: check-loadtime-libraries.sh PROGRAM}
forbidden='^lib(Qt6Help|Qt6Sql|Qt6PrintSupport)\.so'
loaded=$(ldd "$program") || { echo "cannot list the libraries of $program"; exit 2; }
found=$(awk '{print $1}' <<<"$loaded" | grep -E "$forbidden" | sort -u)
if [ -n "$found" ]; then
  while read -r library; do
    echo "$program: $library is loaded at start (load it on first use from a library beside the program)"
  done <<<"$found"
  exit 1
fi
echo "$program loads none of the first-use libraries at start"
