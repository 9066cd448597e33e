#!/usr/bin/env bash
# Installs what is missing, builds, and starts vorel from the course folder.
# Without a display it runs under Xvfb and saves a screenshot instead.
set -euo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
"$top/scripts/deps.sh"
"$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release

stage="$top/build/stage"
if [[ ! -x "$stage/vorel" ]]; then
  echo "vorel is not built yet: $stage/vorel does not exist." >&2
  exit 1
fi
cd "$stage"
if [[ -n "${DISPLAY:-}" ]]; then
  exec ./vorel
fi

shots="$top/build/screenshots"
mkdir -p "$shots"
shot="$shots/vorel-$(date +%Y%m%d-%H%M%S).png"
seconds=${VOREL_SHOT_DELAY:-8}
xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp -noreset" bash -c '
  ./vorel & pid=$!
  sleep "$1"
  if ! kill -0 "$pid" 2>/dev/null; then wait "$pid"; echo "vorel ended early (exit $?)" >&2; exit 1; fi
  import -window root "$2"
  kill "$pid"; wait "$pid" 2>/dev/null || true
' _ "$seconds" "$shot"
echo "No display: ran vorel under Xvfb; screenshot saved to $shot"
