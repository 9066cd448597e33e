#!/usr/bin/env bash
# Runs a command on the display named by DISPLAY with openbox managing its windows, as on
# a teacher's desktop: openbox keeps its files in a home of its own, is waited for until it
# manages windows, and ends with the command, whose status this returns.
#   DISPLAY=:5 scripts/under_openbox.sh ctest --test-dir build
set -uo pipefail
home=$(mktemp -d "${TMPDIR:-/tmp}/openbox-home-XXXXXX") || exit 1
ready="$home/ready"
# The start-up command runs once openbox manages windows.
env -u XDG_CONFIG_HOME -u XDG_CACHE_HOME -u XDG_DATA_HOME HOME="$home" \
    openbox --sm-disable --startup "touch $ready" >"$home/openbox.log" 2>&1 &
wm=$!
for _ in $(seq 1 600); do
    [[ -e $ready ]] && break
    kill -0 "$wm" 2>/dev/null || break
    sleep 0.1
done
if [[ ! -e $ready ]]; then
    echo "openbox did not start on DISPLAY=$DISPLAY" >&2
    cat "$home/openbox.log" >&2
    kill "$wm" 2>/dev/null
    rm -rf "$home"
    exit 1
fi
"$@"
rc=$?
kill "$wm" 2>/dev/null
wait "$wm" 2>/dev/null
rm -rf "$home"
exit "$rc"
