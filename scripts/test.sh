#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test once: first the sanitizer build
# (ASan + UBSan), then the Release build a packager makes, whose ctest summary closes the
# output. A test that fails on its first run is a fault, so nothing is run again.
# Pass ctest options to run one kind only, e.g. scripts/test.sh -L pixels.
set -uo pipefail
top=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$top"
"$top/scripts/deps.sh" || exit 1

jobs=$(nproc)
"$top/scripts/build.sh" build -DCMAKE_BUILD_TYPE=Release || exit 1
"$top/scripts/build.sh" build-asan -DCMAKE_BUILD_TYPE=Debug -DTESSARY_SANITIZE=ON || exit 1

# intercept_tls_get_addr=0: this toolchain's leak checker, when it follows the GL driver's
# dynamic thread-local blocks, now and then reads a block that is not there yet and stops
# the test with "Tracer caught signal 11" although nothing leaked; the threads' stacks and
# static thread-local storage are still searched for pointers.
export ASAN_OPTIONS="detect_leaks=1:detect_stack_use_after_return=1:intercept_tls_get_addr=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
export LSAN_OPTIONS="suppressions=$top/scripts/lsan.supp:print_suppressions=0"
# -noreset: an X server resets itself whenever its last client leaves, and refuses the
# connections that arrive meanwhile; between two tests there may be no client at all.
# The tests share a full-HD screen without a window manager: under load, a window manager's
# late replies to older placements still make a few window tests fail now and then (seen
# in SetWindowPos and control-colour cases). The tests that are about window managers start
# a display of their own with openbox or xfwm4; the whole suite can be run under openbox
# with scripts/under_openbox.sh (see the README).
screen=(-s "-screen 0 1920x1080x24 -nolisten tcp -noreset")
# A session bus, as every desktop has: without one, the toolkit's accessibility bridge has
# D-Bus autolaunch a bus for the display, and under load a second program started beside
# a first one now and then waited in that autolaunch for the whole of a test's deadline.
session=(dbus-run-session --)

echo "== tests, sanitizer build =="
"${session[@]}" xvfb-run -a "${screen[@]}" ctest --test-dir build-asan --output-on-failure -j "$jobs" --timeout 600 "$@"
asan_rc=$?

echo "== tests =="
"${session[@]}" xvfb-run -a "${screen[@]}" ctest --test-dir build --output-on-failure -j "$jobs" --timeout 300 "$@"
rc=$?

[[ $asan_rc -eq 0 ]] || echo "sanitizer build: some tests failed (see above)"
[[ $rc -eq 0 && $asan_rc -eq 0 ]]
