#!/usr/bin/env bash
# Fails when one fact is named twice, naming the names, the value and the
# files:
# - a constexpr name defined with the same literal value (a number, a
#   character or a string, bare or in a static_cast) in two files. The value
#   is compared as a number, so 0xFFFF and 65535 are the same fact; the same
#   name with another value is another fact and passes;
# - one distinctive string value (a constexpr char array, character pointer
#   or string view, its pieces joined; at least four characters, a letter
#   among them) defined in two files under two names;
# - one distinctive number defined in two files under two names: at least
#   1000 in size and not round (a multiple of 1000, a power of two up to
#   65536 or one below a power of two), so sizes, masks and limits that many
#   facts share by chance pass.
# A definition whose comment begins "own fact:" says why its value is a fact
# of its own (a caption that merely reads like another file's key, a width
# that happens to equal another's) and is not compared by value.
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
  # True for a number (as normal writes it) that two facts rarely share.
  function distinctive(number,    size, power) {
    size = number + 0
    if (size < 0) size = -size
    if (size < 1000 || size % 1000 == 0) return 0
    for (power = 1; power <= 2 ^ 64; power *= 2)
      if (size == power - 1 || size == power && power <= 65536) return 0
    return 1
  }
  # True for a string literal (quotes included) that two facts rarely share.
  function distinctive_text(text) {
    return length(text) >= 6 && text ~ /[A-Za-z]/
  }
  # Notes that value (a string as written, a number as normal writes it) is
  # named name in file.
  function name_value(value, name, file) {
    if ((value, name, file) in named) return
    named[value, name, file] = 1
    where[value] = where[value] (where[value] == "" ? "" : ", ") name " in " file
    if (!((value, file) in in_file)) { in_file[value, file] = 1; file_count[value]++ }
    if (!((value, name) in name_seen)) { name_seen[value, name] = 1; name_count[value]++ }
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
    if (text ~ /\/\/ own fact:/) return
    if (literal ~ /^"/) { if (distinctive_text(literal)) name_value(literal, name, file) }
    else if (literal !~ /^\047/ && distinctive(normal(literal))) name_value(normal(literal), name, file)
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
    for (value in file_count)
      if (file_count[value] > 1 && name_count[value] > 1) {
        printf "%s is named in %d files: %s\n", value, file_count[value], where[value]
        bad = 1
      }
    exit bad
  }
'
