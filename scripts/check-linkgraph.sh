#!/usr/bin/env bash
# Fails when a library of one feature folder (audit, fields, filing, finish,
# help, import, interview, print: app/<feature> and the folders below it)
# links a library of another, naming both and the libraries between them.
# The include check (check-layers.sh) sees the headers a file names; this one
# sees what the build links, a function declared in app/host and defined in a
# feature folder among it.
# A library's links are followed through the libraries of the other folders
# (app/host, app/lib, ...): a feature reaching another through them fails
# too. Its own feature's libraries are checked on their own. Programs (the
# test programs among them) may link every feature, as may the libraries of
# the folders above the features (the program's composition of them).
# Usage: check-linkgraph.sh GRAPH   (the build's linkgraph.txt, written by
# cmake/FiscoraLinkGraph.cmake: "<target> <type> <folder> <linked>..." lines)
set -euo pipefail
graph=${1:?usage: check-linkgraph.sh GRAPH}
[ -r "$graph" ] || { echo "cannot read the link graph $graph"; exit 2; }

awk '
  function feature_of(folder, parts) {
    if (split(folder, parts, "/") < 2 || parts[1] != "app") return ""
    return parts[2] ~ /^(audit|fields|filing|finish|help|import|interview|print)$/ ? parts[2] : ""
  }
  {
    folder[$1] = $3
    is_library[$1] = $2 != "EXECUTABLE"
    links[$1] = ""
    for (i = 4; i <= NF; ++i) links[$1] = links[$1] " " $i
  }
  # Follows the links of target (reached from the feature library origin by
  # path), reporting each library of another feature; a library of the
  # origin'"'"'s own feature is not followed (it is checked itself).
  function walk(origin, target, path,    names, count, i, name, own, other) {
    count = split(links[target], names, " ")
    for (i = 1; i <= count; ++i) {
      name = names[i]
      if (!(name in folder) || !is_library[name] || (origin SUBSEP name) in seen) continue
      seen[origin, name] = 1
      own = feature_of(folder[origin]); other = feature_of(folder[name])
      if (other == own) continue
      if (other != "") {
        printf "%s (%s) links %s (%s)%s: a feature library may not link another feature'"'"'s (what both use goes below them, in app/host or app/lib)\n", \
          origin, folder[origin], name, folder[name], path == "" ? "" : " through" path
        bad = 1
      } else {
        walk(origin, name, path " " name)
      }
    }
  }
  END {
    for (target in folder)
      if (is_library[target] && feature_of(folder[target]) != "") walk(target, target, "")
    exit bad
  }
' "$graph"
