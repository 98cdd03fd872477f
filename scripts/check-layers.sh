#!/usr/bin/env bash
# Fails when a file of a lower layer includes a header from a layer above it,
# naming file and line. Layers, bottom up: platform, base, framework, module,
# then app and updater, then tools; only the four lowest are checked here.
# Usage: check-layers.sh [tree]   (default: this source tree)
set -euo pipefail
root=${1:-$(cd "$(dirname "$0")/.." && pwd)}
cd "$root"

checked=()
for layer in platform base framework module; do
  [ -d "$layer" ] && checked+=("$layer")
done
[ ${#checked[@]} -eq 0 ] && exit 0

grep -rnE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.inc' \
     '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${checked[@]}" |
awk '
  BEGIN {
    rank["platform"] = 0; rank["base"] = 1; rank["framework"] = 2; rank["module"] = 3
    rank["app"] = 4; rank["updater"] = 4; rank["tools"] = 5
    bad = 0
  }
  {
    # file:line:text, where the text may itself hold colons
    first = index($0, ":"); file = substr($0, 1, first - 1); rest = substr($0, first + 1)
    second = index(rest, ":"); line = substr(rest, 1, second - 1); text = substr(rest, second + 1)
    split(file, parts, "/"); own = parts[1]
    header = text; sub(/^[^"]*"/, "", header); sub(/".*$/, "", header)
    split(header, target, "/")
    if ((target[1] in rank) && rank[target[1]] > rank[own]) {
      printf "%s:%s: %s may not include \"%s\" (layer %s is above it)\n", file, line, own, header, target[1]
      bad = 1
    }
  }
  END { exit bad }
'
