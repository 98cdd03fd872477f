#!/usr/bin/env bash
# Fails when one fact is named twice, naming the names, the value and the
# files:
# - a constexpr name defined with the same literal value (a number, a
#   character or a string, bare or in a static_cast) in two files. The value
#   is compared as a number, so 0xFFFF and 65535 are the same fact; the same
#   name with another value is another fact and passes;
# - one string value (a constexpr char array, character pointer or string
#   view, its pieces joined) defined in two folders under two names. A
#   definition whose comment begins "own fact:" says why its text is a fact
#   of its own (a caption that merely reads like another folder's key) and is
#   not compared by value.
# A definition may run over several lines up to its semicolon. Tests, their
# testing helpers and fuzz targets (files in tests/, testing/ or fuzz/, and
# *_test.cpp) keep their own fixtures' values and are not checked.
# Usage: check-constants.sh [tree]   (default: this source tree)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$scripts")}
cd "$root"

source "$scripts/sourcefolders.sh"
[ ${#folders[@]} -eq 0 ] && exit 0
find "${folders[@]}" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) \
  ! -path '*/tests/*' ! -path '*/testing/*' ! -path '*/fuzz/*' ! -name '*_test.cpp' | sort |
awk '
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
  function folder_of(file) {
    sub(/\/[^\/]*$/, "", file)
    return file
  }
  # Reads the literal at the start of value into literal (adjacent string
  # pieces joined into one) and returns what follows it, or "" with literal
  # "" when the value is no literal.
  function take_literal(value,    piece) {
    literal = ""
    if (match(value, /^"([^"\\]|\\.)*"/)) {
      while (match(value, /^"([^"\\]|\\.)*"/)) {
        piece = substr(value, 2, RLENGTH - 2)
        literal = literal piece
        value = substr(value, RLENGTH + 1)
        sub(/^[ \t]*/, "", value)
      }
      literal = "\"" literal "\""
      return value
    }
    if (match(value, /^\047([^\047\\]|\\.)+\047/) || match(value, /^-?[0-9][0-9A-Fa-fxX.\047]*[uUlLfF]*/)) {
      literal = substr(value, 1, RLENGTH)
      return substr(value, RLENGTH + 1)
    }
    return ""
  }
  function record(file, text,    name, value, rest, fact) {
    # constexpr TYPE NAME = LITERAL; (or NAME[] = LITERAL, or {LITERAL}, or
    # static_cast<T>(LITERAL))
    if (!match(text, /[A-Za-z_][A-Za-z_0-9]*[ \t]*(\[[^]]*\])?[ \t]*(=|\{)[ \t]*/)) return
    name = substr(text, RSTART, RLENGTH); sub(/[ \t]*(\[[^]]*\])?[ \t]*(=|\{)[ \t]*$/, "", name)
    value = substr(text, RSTART + RLENGTH)
    sub(/^static_cast<[^>]*>[ \t]*\(/, "", value)
    rest = take_literal(value)
    if (literal == "" || rest !~ /^[ \t]*[)}]*[ \t]*;/) return
    fact = name " = " normal(literal)
    if (!((fact, file) in seen)) {
      seen[fact, file] = 1
      files[fact] = count[fact]++ ? files[fact] ", " file : file
    }
    if (literal ~ /^"/ && text !~ /\/\/ own fact:/ && !((literal, name, file) in named)) {
      named[literal, name, file] = 1
      where[literal] = where[literal] (where[literal] == "" ? "" : ", ") name " in " file
      if (!((literal, folder_of(file)) in in_folder)) {
        in_folder[literal, folder_of(file)] = 1
        folder_count[literal]++
      }
      if (!((literal, name) in name_seen)) { name_seen[literal, name] = 1; name_count[literal]++ }
    }
  }
  # A definition is read from its constexpr line up to its semicolon (at
  # most a few lines), its lines joined by one space.
  function read_file(file,    line, pending, lines) {
    pending = ""
    while ((getline line < file) > 0) {
      if (pending != "") {
        sub(/^[ \t]+/, "", line)
        pending = pending " " line
        if (index(line, ";") || ++lines >= 4) { record(file, pending); pending = "" }
      } else if (line ~ /^[ \t]*((inline|static)[ \t]+)*constexpr[ \t]/) {
        if (index(line, ";") || line !~ /=[ \t]*$/ && line !~ /"[ \t]*$/) record(file, line)
        else { pending = line; lines = 0 }
      }
    }
    close(file)
  }
  { read_file($0) }
  END {
    bad = 0
    for (fact in count)
      if (count[fact] > 1) {
        printf "%s is defined in %d files: %s\n", fact, count[fact], files[fact]
        bad = 1
      }
    for (value in folder_count)
      if (folder_count[value] > 1 && name_count[value] > 1) {
        printf "%s is named in %d folders: %s\n", value, folder_count[value], where[value]
        bad = 1
      }
    exit bad
  }
'
