#!/usr/bin/env bash
# Installs the Debian packages of scripts/packages.txt that are missing.
# Runs apt-get only when something is missing; needs root or sudo for that.
set -euo pipefail
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)

mapfile -t wanted < <(sed -e 's/#.*//' -e 's/[[:space:]]//g' "$here/packages.txt" | grep -v '^$')
missing=()
for pkg in "${wanted[@]}"; do
  status=$(dpkg-query -W -f='${Status}' "$pkg" 2>/dev/null || true)
  [[ "$status" == "install ok installed" ]] || missing+=("$pkg")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0

echo "Installing missing packages: ${missing[*]}"
if [[ $(id -u) -eq 0 ]]; then
  as_root=()
elif command -v sudo >/dev/null 2>&1 && sudo -n true 2>/dev/null; then
  as_root=(sudo)
elif command -v sudo >/dev/null 2>&1 && [[ -t 0 ]]; then
  as_root=(sudo)
else
  echo "error: these packages are missing and cannot be installed without root or sudo:" >&2
  echo "       ${missing[*]}" >&2
  echo "       install them (apt-get install ...) or run this script as root." >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive

# Another package manager (a second set-up command, an unattended upgrade) may hold dpkg's or
# apt's lock; then apt-get fails at once. Wait for it instead, up to a few minutes, saying so.
lock_wait=${TESSARY_APT_LOCK_WAIT:-300}
apt_get() {
  local start=$SECONDS errors rc
  errors=$(mktemp)
  while true; do
    "${as_root[@]}" apt-get -o DPkg::Lock::Timeout=10 "$@" 2> >(tee "$errors" >&2)
    rc=$?
    wait  # for tee
    if [[ $rc -eq 0 ]] || ! grep -qiE 'could not get lock|unable to (lock|acquire)' "$errors"; then
      rm -f "$errors"
      return $rc
    fi
    if (( SECONDS - start >= lock_wait )); then
      echo "error: another package manager still holds the lock after ${lock_wait}s" >&2
      rm -f "$errors"
      return $rc
    fi
    echo "Another package manager holds the lock; waiting (up to ${lock_wait}s in all)..." >&2
    sleep 5
  done
}

if ! apt_get update -q || ! apt_get install -y -q "${missing[@]}"; then
  echo "error: could not install: ${missing[*]}" >&2
  exit 1
fi
