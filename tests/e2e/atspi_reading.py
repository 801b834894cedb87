#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The window as a screen reader finds it on the accessibility bus, read
# with pyatspi: one line of JSON, or {} while no application named
# Nascora is there.
#
#   atspi_reading.py
import json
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
        described["valuetext"] = obj.getAttributes()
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


def main():
    desktop = pyatspi.Registry.getDesktop(0)
    for app in desktop:
        if app is None or app.name != "Nascora":
            continue
        frames = [app.getChildAtIndex(i) for i in range(app.childCount)]
        frame = frames[0]
        children = [frame.getChildAtIndex(i) for i in range(frame.childCount)]
        print(json.dumps({
            "application": app.name,
            "toolkit": app.get_toolkit_name(),
            "frames": len(frames),
            "frame": {"role": frame.getRoleName(), "name": frame.name, "states": states(frame)},
            "widgets": [widget(child) for child in children],
        }, sort_keys=True))
        return 0
    print("{}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
