#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# The events a screen reader hears from the window on the accessibility
# bus, one a line as they come ("TYPE ROLE NAME"), flushed at once: a
# pyatspi listener of the kinds Orca listens to. "ready" first, once it
# listens.
#
#   atspi_events.py
import sys

import pyatspi

KINDS = ["object:state-changed:focused", "object:state-changed:selected",
         "object:active-descendant-changed", "object:selection-changed",
         "object:property-change:accessible-value", "object:property-change:accessible-name",
         "object:children-changed", "window:activate", "window:deactivate"]


def heard(event):
    try:
        source = event.source
        application = source.getApplication() if source else None
        if application is None or application.name != "Nascora":
            return  # another application's, or one gone already
    except Exception:
        return
    try:
        detail = " %d" % event.detail1 if event.type.startswith("object:state-changed") else ""
        print("%s%s %s %s" % (event.type, detail, source.getRoleName(), source.name), flush=True)
    except Exception as error:  # an object of ours gone while the event came
        print("unreadable %s: %s" % (event.type, error), flush=True)


def main():
    for kind in KINDS:
        pyatspi.Registry.registerEventListener(heard, kind)
    print("ready", flush=True)
    pyatspi.Registry.start()
    return 0


if __name__ == "__main__":
    sys.exit(main())
