#!/usr/bin/python3
"""Drives a running lunar_converter through its accessibility tree (AT-SPI), as a screen reader's user could:
writes a solar date into the solar boxes, presses 阳历转阴历 and prints what the lunar boxes then show, one line:
"<year> <month> <day>". Exits 1 when the window or one of its controls is not found."""
import sys
import time

import pyatspi


def find(node, role, name, depth=0):
    if node is None or depth > 12:
        return None
    try:
        if node.getRoleName() == role and node.name == name:
            return node
        for i in range(node.childCount):
            found = find(node.getChildAtIndex(i), role, name, depth + 1)
            if found is not None:
                return found
    except Exception:
        return None
    return None


def shown(box):
    """The text a box shows: its text field's for an editable box, its own for a choice-only one."""
    for node in [box] + [box.getChildAtIndex(i) for i in range(box.childCount)]:
        try:
            text = node.queryText()
            return text.getText(0, text.characterCount)
        except NotImplementedError:
            continue
    return None


def lunar_shown(window):
    return " ".join(shown(find(window, "combo box", name)) or "" for name in ("阴历年", "阴历月", "阴历日"))


def main():
    year, month, day = sys.argv[1:4]
    window = None
    # The window shows within seconds; two minutes is room for a loaded machine, not for a window that never shows.
    for _ in range(1200):
        for app in pyatspi.Registry.getDesktop(0):
            if app is not None and app.name == "lunar_converter":
                window = app
        if window is not None and find(window, "push button", "阳历转阴历") is not None:
            break
        time.sleep(0.1)
    else:
        print("the window was not found", file=sys.stderr)
        return 1
    for name, value in (("阳历年", year), ("阳历月", month), ("阳历日", day)):
        box = find(window, "combo box", name)
        field = box.getChildAtIndex(0) if box is not None and box.childCount else None
        if field is None:
            print("no text field in", name, file=sys.stderr)
            return 1
        field.queryEditableText().setTextContents(value)
    before = lunar_shown(window)
    button = find(window, "push button", "阳历转阴历")
    button.queryAction().doAction(0)
    # The press reaches the window through the accessibility bus: the lunar boxes change once it has converted.
    for _ in range(600):
        after = lunar_shown(window)
        if after != before:
            break
        time.sleep(0.1)
    print(after)
    return 0


if __name__ == "__main__":
    sys.exit(main())
