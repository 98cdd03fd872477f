# Sourced by the first-paint scripts: sets bench to the start_bench of the
# build folder named (default build/default), or stops when it is not built.
build=${1:-build/default}
bench="$build/bin/start_bench"
if [ ! -x "$bench" ]; then
  echo "no $bench: build the default preset first" >&2
  exit 1
fi
