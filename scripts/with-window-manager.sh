#!/usr/bin/env bash
# Runs a command on the display of DISPLAY with a window manager (openbox, or the one
# named by TESSARY_WINDOW_MANAGER) that keeps its files in a home of its own, so the
# tests see windows framed as on a desktop. The window manager ends with the command.
set -uo pipefail
wm=${TESSARY_WINDOW_MANAGER:-openbox}
home=$(mktemp -d "${TMPDIR:-/tmp}/tessary-wm-home.XXXXXX") || exit 1
case "$wm" in
  openbox) HOME=$home openbox --sm-disable >/dev/null 2>&1 & ;;
  xfwm4) HOME=$home dbus-run-session -- xfwm4 --compositor=off --sm-client-disable >/dev/null 2>&1 & ;;
  none) ;;
  *) echo "unknown window manager: $wm" >&2; exit 2 ;;
esac
wm_pid=$!
[[ $wm == none ]] && wm_pid=
cleanup() {
  [[ -n $wm_pid ]] && kill "$wm_pid" 2>/dev/null && wait "$wm_pid" 2>/dev/null
  rm -rf "$home"
}
trap cleanup EXIT
# The window manager is ready once it names its check window on the root window.
if [[ -n $wm_pid ]]; then
  for _ in $(seq 200); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break
    sleep 0.05
  done
fi
"$@"
