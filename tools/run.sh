#!/usr/bin/env bash
# Starts Lorikeet's menu editor from a build folder (the sample autorun menu
# when only the player was built).
set -euo pipefail
build=${1:-build}
for candidate in "$build/bin/Lorikeet Menu Editor.exe" "$build/tourbook/Tourbook.exe" "$build/bin/Autorun.exe"; do
  if [ -x "$candidate" ]; then
    exec "$candidate"
  fi
done
echo "Nothing to run in $build/bin; build first (make run builds)." >&2
exit 1
