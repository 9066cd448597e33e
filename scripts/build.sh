#!/usr/bin/env bash
# Configures and builds one build folder: scripts/build.sh DIR [cmake options...]
# Warnings are errors in our own builds; a packager's plain cmake build leaves them warnings.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
dir=$1; shift
cmake -S "$top" -B "$top/$dir" -G Ninja -DTESSARY_WERROR=ON "$@" >/dev/null
cmake --build "$top/$dir"
