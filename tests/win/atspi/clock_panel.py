# Reads and works the clock panel of a running vorel over the accessibility bus, as a
# screen reader or UI automation would: finds the year field and its spin's arrows, presses
# them and waits for the year to step up and back; finds the hour field and the run switch
# by their names, toggles the switch and waits for the hour to move. Prints PASS or what
# failed.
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


def find_where(node, test, depth=0):
    if node is None or depth > 8:
        return None
    if test(node):
        return node
    for child in node:
        found = find_where(child, test, depth + 1)
        if found is not None:
            return found
    return None


def press(node):
    actions = node.queryAction()
    names = [actions.getName(i) for i in range(actions.nActions)]
    if "Press" not in names:
        return "offers no press: %s" % names
    actions.doAction(names.index("Press"))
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

        def text_of(name):
            t = find(panel(), "text", name).queryText()
            return t.getText(0, t.characterCount)

        def text():
            return text_of("時")

        # The year's spin (named as the year field beside it) and its two arrows.
        def arrow(name):
            return find_where(clock, lambda n: n.getRoleName() == "push button" and
                              n.name == name and n.parent is not None and
                              n.parent.name == "年")

        more, less = arrow("增加"), arrow("減少")
        if more is None or less is None:
            print("FAIL: the year's spin arrows are not on the accessibility bus")
            return 1
        year = wait_for(lambda: text_of("年"))
        for button, want in ((more, int(year) + 1), (less, int(year))):
            failed = press(button)
            if failed:
                print("FAIL: the spin arrow %s %s" % (button.name, failed))
                return 1
            if not wait_for(lambda: text_of("年") == str(want), 30):
                print("FAIL: pressing %s left the year at %r, not %d" %
                      (button.name, text_of("年"), want))
                return 1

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
        print("PASS: year %s -> %d -> %s, hour %s -> %s" % (year, int(year) + 1, year, before,
                                                           moved))
        return 0
    finally:
        model.terminate()
        model.wait(timeout=30)


sys.exit(main())
