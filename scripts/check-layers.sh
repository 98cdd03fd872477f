#!/usr/bin/env bash
# Fails when a file includes a header from a layer above its own, naming file
# and line. Every top-level folder of the tree that holds sources is checked.
#
# Layers, bottom up: platform, base, framework, module, qtshared (the Qt
# services both programs use), app, updater, tools, bench.
# Inside framework, module and app the sub-folders are ranked too, bottom up:
#   framework: its own files (and its tests, testing, fuzz), xml, header,
#              moduledef, pageformat, module (the interfaces), eval, formset
#   module:    datamodel, client, file, calc, audit, filing, prevyear, ret2003,
#              then its own files (and its tests, testing)
#   app:       lib, viewer, about, host, fields, audit, filing, print, interview, help,
#              finish, import, shell, program; app's own tests/ (the journeys,
#              app/tests/journeys, which drive the whole program) may use
#              every one of them
# A file inside a sub-folder (its tests/, testing/ and fuzz/ too) takes the
# sub-folder's rank. A top-level folder with sources but no layer fails too.
# The programs (app, updater) reach the module only through its interfaces
# in framework/module and the loaded library: their code may not include
# module/ although module ranks below them. Their tests may (files in a
# tests/ or testing/ folder, *_test.cpp, the journeys of app/tests/journeys among them), for
# the module's test helpers and its generated field names.
# The feature folders (audit, fields, filing, finish, help, import,
# interview and print) keep to themselves: no file of one (its tests excepted, which may
# compose features) includes another's; what they share is in app/host.
# The program's shell (every file of app/shell, its qt/ folders too, its
# tests excepted) is the frame the feature folders register their commands,
# panes and viewers with (app/host): it includes nothing of the feature
# folders. The program (app/program), above both, composes them: its files
# (its tests excepted) name each feature by its registration header
# (*feature.h) and nothing else of them.
# Nor may their code include framework/formset, the module's own form set:
# they reach it through framework/module's interfaces (the print options
# among them). The one exception is framework/formset/languageset.h, the
# list of language sets that IKBFormSet::GetLanguageSets hands out.
# The two programs are side by side: updater/ may not include app/ (tests
# included) although app ranks below it; what both use is in qtshared/.
# Usage: check-layers.sh [tree]   (default: this source tree)
set -euo pipefail
scripts=$(cd "$(dirname "$0")" && pwd)
root=${1:-$(dirname "$scripts")}
cd "$root"

sources=(--include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc')
source "$scripts/sourcefolders.sh"
[ ${#folders[@]} -eq 0 ] && exit 0

{
  # Each folder's name first, so one without sources' includes is still ranked.
  for folder in "${folders[@]}"; do echo "folder:$folder"; done
  grep -rnE "${sources[@]}" '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${folders[@]}" || true
} |
awk '
  BEGIN {
    split("platform base framework module qtshared app updater tools bench", order, " ")
    for (i = 1; i in order; ++i) rank[order[i]] = i
    split(". xml header moduledef pageformat module eval formset", order, " ")
    for (i = 1; i in order; ++i) sub_rank["framework", order[i]] = i
    split("datamodel client file calc audit filing prevyear ret2003 .", order, " ")
    for (i = 1; i in order; ++i) sub_rank["module", order[i]] = i
    split("lib viewer about host fields audit filing print interview help finish import shell program", order, " ")
    for (i = 1; i in order; ++i) sub_rank["app", order[i]] = i
    bad = 0
  }
  # The sub-folder of a path below its layer: "." for a file directly in it
  # or in the layer'"'"'s own tests, testing or fuzz folder.
  function sub_folder(parts, count) {
    if (count <= 2 || parts[2] ~ /^(tests|testing|fuzz)$/) return "."
    return parts[2]
  }
  function place(layer, folder) { return folder == "." ? layer : layer "/" folder }
  function is_shell_file(file) { return file ~ /^app\/shell\// }
  # A feature folder: the shell is registered with it and never names it,
  # and no other feature folder does.
  function is_feature_folder(name) { return name ~ /^(audit|fields|filing|finish|help|import|interview|print)$/ }
  function is_feature(target) { return is_feature_folder(target[2]) }
  function is_program_file(file) { return file ~ /^app\/program\// }
  # The program names each feature by its registration header.
  function is_registration(header) { return header ~ /feature\.h$/ }
  function is_test(file) {
    return file ~ /(^|\/)(tests|testing)\// || file ~ /_test\.cpp$/
  }
  /^folder:/ {
    folder = substr($0, 8)
    if (!(folder in rank)) { printf "%s: folder has no layer\n", folder; bad = 1 }
    next
  }
  {
    # file:line:text, where the text may itself hold colons
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
    own_count = split(file, parts, "/"); own = parts[1]
    if (!(own in rank)) next
    header = text; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
    target_count = split(header, target, "/")
    if (!(target[1] in rank)) next
    if (is_shell_file(file) && !is_test(file) && target[1] == "app" && is_feature(target)) {
      printf "%s:%s: app/shell may not include \"%s\" (features register with it through app/host)\n", file, line, header
      bad = 1
    } else if (is_program_file(file) && !is_test(file) && target[1] == "app" && is_feature(target) &&
               !is_registration(header)) {
      printf "%s:%s: app/program may not include \"%s\" (it names each feature by its registration header)\n", file, line, header
      bad = 1
    } else if (own == "app" && is_feature_folder(parts[2]) && !is_test(file) && target[1] == "app" &&
               is_feature(target) && target[2] != parts[2]) {
      printf "%s:%s: app/%s may not include \"%s\" (features reach each other through app/host)\n", file, line, parts[2], header
      bad = 1
    } else if (target[1] == "module" && (own == "app" || own == "updater") && !is_test(file)) {
      printf "%s:%s: %s may not include \"%s\" (programs reach the module by framework/module)\n", file, line, own, header
      bad = 1
    } else if (target[1] == "framework" && target[2] == "formset" && (own == "app" || own == "updater") &&
               !is_test(file) && header != "framework/formset/languageset.h") {
      printf "%s:%s: %s may not include \"%s\" (programs reach the form set by framework/module)\n", file, line, own, header
      bad = 1
    } else if (target[1] == "app" && own == "updater") {
      printf "%s:%s: updater may not include \"%s\" (what both programs use is in qtshared)\n", file, line, header
      bad = 1
    } else if (rank[target[1]] > rank[own]) {
      printf "%s:%s: %s may not include \"%s\" (layer %s is above it)\n", file, line, own, header, target[1]
      bad = 1
    } else if (target[1] == own) {
      from = sub_folder(parts, own_count); to = sub_folder(target, target_count)
      if (((own, from) in sub_rank) && ((own, to) in sub_rank) && sub_rank[own, to] > sub_rank[own, from]) {
        printf "%s:%s: %s may not include \"%s\" (%s/%s is above it)\n", file, line, place(own, from), header, own, to
        bad = 1
      }
    }
  }
  END { exit bad }
'
