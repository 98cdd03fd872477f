# Sourced by the tree's checks, run from the tree's top: fills `folders` with
# the top folders that hold C++ sources, leaving out build output and the
# scripts themselves.
folders=()
for folder in */; do
  folder=${folder%/}
  case "$folder" in build | build-* | scripts) continue ;; esac
  if [ -n "$(find "$folder" -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inc' \) -print -quit)" ]; then
    folders+=("$folder")
  fi
done
