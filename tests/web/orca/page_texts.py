#!/usr/bin/python3
# SPDX-License-Identifier: MIT
# Prints, one a line, the names and texts that a screen reader's browse
# mode can reach in the web page named TITLE on the accessibility bus:
#
#   /usr/bin/python3 page_texts.py TITLE
#
# what a hidden element leaves out of the page's tree is not there.
import sys
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi  # noqa: E402

warnings.simplefilter("ignore", DeprecationWarning)
title = sys.argv[1]


def documents(node, depth=0):
    if node is None or depth > 40:
        return
    if node.get_role() == Atspi.Role.DOCUMENT_WEB and title in (node.get_name() or ""):
        yield node
        return
    for i in range(node.get_child_count()):
        yield from documents(node.get_child_at_index(i), depth + 1)


def texts(node, depth=0):
    if node is None or depth > 60:
        return
    name = node.get_name()
    if name:
        yield name
    if node.get_role() not in (Atspi.Role.DOCUMENT_WEB, Atspi.Role.SECTION, Atspi.Role.EMBEDDED):
        text = node.get_text_iface()
    else:
        text = None
    if text:
        content = Atspi.Text.get_text(text, 0, -1).replace("\ufffc", " ").strip()
        if content:
            yield content
    for i in range(node.get_child_count()):
        yield from texts(node.get_child_at_index(i), depth + 1)


desktop = Atspi.get_desktop(0)
found = False
for i in range(desktop.get_child_count()):
    for document in documents(desktop.get_child_at_index(i)):
        found = True
        for line in texts(document):
            print(" ".join(line.split()))
sys.exit(0 if found else 3)
