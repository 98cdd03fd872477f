#!/usr/bin/env bash
# Fails when one fact is named twice: a constexpr name defined with the same
# literal value (a number, a character or a string, bare or in a
# static_cast) in two files, naming the name, its value and the files. The
# value is compared as a number, so 0xFFFF and 65535 are the same fact; the
# same name with another value is another fact and passes. Tests, their
# testing helpers and fuzz targets (files in tests/, testing/ or fuzz/, and
# *_test.cpp) keep their own fixtures' numbers and are not checked.
# Usage: check-constants.sh [tree]   (default: this source tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

folders=()
for folder in */; do
  folder=${folder%/}
  case "$folder" in build | build-* | scripts) continue ;; esac
  folders+=("$folder")
done
[ ${#folders[@]} -eq 0 ] && exit 0
{ grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' \
  '^[[:space:]]*((inline|static)[[:space:]]+)*constexpr[[:space:]]' "${folders[@]}" || true; } | sort |
awk '
  function is_test(file) {
    return file ~ /(^|\/)(tests|testing|fuzz)\// || file ~ /_test\.cpp$/
  }
  function hex_value(digits,    i, n) {
    n = 0
    for (i = 1; i <= length(digits); ++i) n = n * 16 + index("0123456789abcdef", substr(digits, i, 1)) - 1
    return n
  }
  # The literal as one comparable text: numbers as decimal (separators and
  # suffixes dropped), characters and strings as written.
  function normal(literal,    sign) {
    if (literal ~ /^["\047]/) return literal
    sign = ""
    if (substr(literal, 1, 1) == "-") { sign = "-"; literal = substr(literal, 2) }
    gsub(/\047/, "", literal)
    literal = tolower(literal)
    if (literal ~ /^0x/) { sub(/[ul]+$/, "", literal); return sign sprintf("%.0f", hex_value(substr(literal, 3))) }
    if (literal ~ /[.e]/) { sub(/f$/, "", literal); return sign sprintf("%.17g", literal + 0) }
    sub(/[ul]+$/, "", literal)
    return sign sprintf("%.0f", literal + 0)
  }
  {
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); text = substr(rest, second + 1)
    if (is_test(file)) next
    # constexpr TYPE NAME = LITERAL; (or {LITERAL}, or static_cast<T>(LITERAL))
    if (!match(text, /[A-Za-z_][A-Za-z_0-9]*[ \t]*(=|\{)[ \t]*/)) next
    name = substr(text, RSTART, RLENGTH); sub(/[ \t]*(=|\{)[ \t]*$/, "", name)
    value = substr(text, RSTART + RLENGTH)
    sub(/^static_cast<[^>]*>[ \t]*\(/, "", value)
    if (match(value, /^"([^"\\]|\\.)*"/) || match(value, /^\047([^\047\\]|\\.)+\047/) ||
        match(value, /^-?[0-9][0-9A-Fa-fxX.\047]*[uUlLfF]*/)) {
      rest = substr(value, RLENGTH + 1)
      if (rest !~ /^[ \t]*[)}]*[ \t]*;/) next
      fact = name " = " normal(substr(value, 1, RLENGTH))
      if (!((fact, file) in seen)) {
        seen[fact, file] = 1
        files[fact] = count[fact]++ ? files[fact] ", " file : file
        names[fact] = name
      }
    }
  }
  END {
    bad = 0
    for (fact in count)
      if (count[fact] > 1) {
        printf "%s is defined in %d files: %s\n", fact, count[fact], files[fact]
        bad = 1
      }
    exit bad
  }
'
