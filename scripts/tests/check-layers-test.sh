#!/usr/bin/env bash
# The layer check fails on its fixture and names every file and line that
# reaches up, and nothing else.
set -uo pipefail
here=$(cd "$(dirname "$0")" && pwd)
output=$("$here/../check-layers.sh" "$here/layers")
status=$?
expected='base/settings.h:3: base may not include "framework/filer.h" (layer framework is above it)
framework/eval/lower.cpp:3: framework may not include "app/lib/core/streamclasses.h" (layer app is above it)
module/tests/loader_test.cpp:3: module may not include "app/shell/moduleloader.h" (layer app is above it)
platform/registry.h:3: platform may not include "tools/lib/modc/modc.h" (layer tools is above it)'
if [ "$status" -ne 1 ]; then
  echo "expected exit status 1, got $status"; exit 1
fi
if [ "$(sort <<<"$output")" != "$expected" ]; then
  printf 'expected:\n%s\ngot:\n%s\n' "$expected" "$output"; exit 1
fi
echo "layer check fails on its fixture as it should"
