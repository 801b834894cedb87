#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The window as a screen reader finds it on the accessibility bus, read
# with pyatspi: one line of JSON, or {} while no application named
# Nascora is there. Told a headless program's NNN.txt, a role, the
# widget's name and the frame's, it checks that the focused widget says
# what that page shows, and exits 1 with the differences when it does not.
#
#   atspi_reading.py [PAGE.txt ROLE NAME FRAME]
import json
import re
import sys

import pyatspi


def states(obj):
    names = {pyatspi.STATE_FOCUSED: "focused", pyatspi.STATE_ACTIVE: "active",
             pyatspi.STATE_SELECTED: "selected", pyatspi.STATE_FOCUSABLE: "focusable",
             pyatspi.STATE_SHOWING: "showing"}
    have = obj.getState()
    return sorted(name for state, name in names.items() if have.contains(state))


def text_of(obj):
    try:
        text = obj.queryText()
    except NotImplementedError:
        return None
    return text.getText(0, -1)


def widget(obj):
    described = {"role": obj.getRoleName(), "name": obj.name, "states": states(obj)}
    role = obj.getRole()
    if role == pyatspi.ROLE_LIST:
        items = [obj.getChildAtIndex(i) for i in range(obj.childCount)]
        described["items"] = [item.name for item in items]
        described["selected"] = [item.name for item in items
                                 if item.getState().contains(pyatspi.STATE_SELECTED)]
        described["focused"] = [item.name for item in items
                                if item.getState().contains(pyatspi.STATE_FOCUSED)]
        selection = obj.querySelection()
        described["selection"] = [selection.getSelectedChild(i).name
                                  for i in range(selection.nSelectedChildren)]
    elif role == pyatspi.ROLE_SLIDER:
        value = obj.queryValue()
        described["value"] = value.currentValue
        described["range"] = [value.minimumValue, value.maximumValue]
        attributes = dict(pair.split(":", 1) for pair in obj.getAttributes())
        described["valuetext"] = attributes.get("valuetext")
    else:
        text = obj.queryText()
        described["text"] = text.getText(0, -1)
        lines, offset = [], 0
        while offset < text.characterCount:
            line, start, end = text.getTextAtOffset(offset, pyatspi.TEXT_BOUNDARY_LINE_START)
            lines.append(line)
            offset = max(end, offset + 1)
        described["lines"] = lines
    return described


def expected(page, role, name):
    """The focused widget of `role` as the headless program's page reads."""
    lines = open(page, encoding="utf-8").read().splitlines()
    if name == "Instruction":
        # The window's sentences alone, not the menu behind it.
        return {}
    rows = [line[2:] if line.startswith("> ") else line for line in lines]
    if role == "list":
        marked = [line[2:] for line in lines if line.startswith("> ") and ": " in line]
        return {"items": [row for row in rows if ": " in row], "selected": marked,
                "focused": marked, "selection": marked}
    if role == "slider":
        readout = [row for row in rows if re.search(r": (BOY|GIRL), ", row)]
        return {"valuetext": readout[0] if readout else None, "range": [1.0, 365.0]}
    return {"lines": [row + "\n" for row in rows[:-1]] + rows[-1:]}


def differences(reading, page, role, name, frame):
    found = []
    if reading.get("frame", {}).get("name") != frame:
        found.append("frame %r, not %r" % (reading.get("frame", {}).get("name"), frame))
    focused = [w for w in reading.get("widgets", [])
               if "focused" in w["states"] or w.get("focused")]
    if len(focused) != 1:
        return found + ["%d focused widgets: %s" % (len(focused), reading.get("widgets"))]
    widget = focused[0]
    if widget["role"] != role or widget["name"] != name:
        found.append("the %s %r, not the %s %r" % (widget["role"], widget["name"], role, name))
    if name == "Instruction" and ("RETURN to make" in widget.get("text", "") or not widget.get("text")):
        found.append("the instruction reads %r" % widget.get("text"))
    for key, value in expected(page, role, name).items():
        if widget.get(key) != value:
            found.append("%s %r, not %r" % (key, widget.get(key), value))
    return found


def main():
    reading = read()
    if len(sys.argv) == 1:
        print(json.dumps(reading, sort_keys=True))
        return 0
    found = differences(reading, *sys.argv[1:5])
    for difference in found:
        print(difference)
    return 1 if found else 0


def read():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "Nascora":
            continue
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frame = frames[0]
        children = [frame.getChildAtIndex(i) for i in range(frame.childCount)]
        return {
            "application": app.name,
            "toolkit": app.get_toolkit_name(),
            "frames": len(frames),
            "frame": {"role": frame.getRoleName(), "name": frame.name, "states": states(frame)},
            "widgets": [widget(child) for child in children],
        }
    return {}


if __name__ == "__main__":
    sys.exit(main())
