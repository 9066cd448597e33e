# Reads and works the clock panel of a running vorel over the accessibility bus, as a
# screen reader or UI automation would: finds the hour field and the run switch by their
# names, toggles the switch and waits for the hour to move. Prints PASS or what failed.
#   python3 clock_panel.py <course folder with vorel>
import os
import subprocess
import sys
import time

import pyatspi


def find(node, role, name, depth=0):
    if node is None or depth > 6:
        return None
    if node.getRoleName() == role and node.name == name:
        return node
    for child in node:
        found = find(child, role, name, depth + 1)
        if found is not None:
            return found
    return None


def wait_for(what, seconds=60):
    end = time.time() + seconds
    while time.time() < end:
        value = what()
        if value:
            return value
        time.sleep(0.2)
    return what()


def main():
    course = sys.argv[1]
    env = dict(os.environ, QT_LINUX_ACCESSIBILITY_ALWAYS_ON="1")
    model = subprocess.Popen([os.path.join(course, "vorel")], cwd=course, env=env,
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        def app():
            for a in pyatspi.Registry.getDesktop(0):
                if a is not None and a.name == "vorel":
                    return a
            return None

        def panel():
            a = app()
            for w in a or []:
                if w is not None and w.name == "【時鐘】操作盤" and w.childCount > 0:
                    return w
            return None

        clock = wait_for(panel)
        if clock is None:
            print("FAIL: no clock panel on the accessibility bus")
            return 1
        hour = wait_for(lambda: find(panel(), "text", "時"))
        run = find(clock, "check box", "走") or find(clock, "toggle button", "走")
        if hour is None or run is None:
            print("FAIL: the hour field or the run switch has no accessible name")
            return 1

        def text():
            t = find(panel(), "text", "時").queryText()
            return t.getText(0, t.characterCount)

        before = wait_for(text)
        actions = run.queryAction()
        names = [actions.getName(i) for i in range(actions.nActions)]
        if "Toggle" not in names:
            print("FAIL: the run switch offers no toggle: %s" % names)
            return 1
        actions.doAction(names.index("Toggle"))
        moved = wait_for(lambda: text() != before and text(), 30)
        if not moved:
            print("FAIL: the hour stayed at %r after the run switch was toggled" % before)
            return 1
        checked = run.getState().contains(pyatspi.STATE_CHECKED)
        if not checked:
            print("FAIL: the run switch does not read as checked")
            return 1
        print("PASS: hour %s -> %s" % (before, moved))
        return 0
    finally:
        model.terminate()
        model.wait(timeout=30)


sys.exit(main())
