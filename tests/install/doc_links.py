#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
# Every relative link and picture of README.md and docs/ must lead to a
# file of the tree, every #anchor to a heading of its document, as GitHub
# names headings, and every document of docs/ must be reached from the
# README by its links. Prints one line a fault and exits 1.
#
#   doc_links.py SOURCE_DIR
import os
import re
import sys

LINK = re.compile(r"!?\[(?:[^\]\\]|\\.)*\]\(\s*<?([^)\s>]*)>?(?:\s+\"[^\"]*\")?\s*\)")
SCHEME = re.compile(r"^[A-Za-z][A-Za-z0-9+.-]*:")
HEADING = re.compile(r"^ {0,3}(#{1,6})\s+(.*?)\s*#*\s*$")
FENCE = re.compile(r"^ {0,3}(```|~~~)")


def prose_lines(text):
    """The lines outside code blocks: number, text, text without code spans."""
    fenced = False
    after_blank = True
    in_indented = False
    for number, line in enumerate(text.split("\n"), 1):
        if FENCE.match(line):
            fenced = not fenced
            continue
        if fenced:
            continue
        blank = not line.strip()
        # An indented block starts after a blank line and goes on until
        # a line that is not indented (blank lines inside it included).
        if line.startswith(("    ", "\t")) and (after_blank or in_indented):
            in_indented = True
            continue
        if not blank:
            in_indented = False
        after_blank = blank
        yield number, line, re.sub(r"(`+).*?\1", "", line)


def slug(heading):
    """The anchor GitHub gives a heading."""
    text = re.sub(r"!?\[([^\]]*)\]\([^)]*\)", r"\1", heading)
    text = text.replace("`", "").lower()
    text = re.sub(r"[^\w\- ]", "", text)
    return text.replace(" ", "-")


def anchors(path, cache={}):
    if path not in cache:
        found, seen = set(), {}
        with open(path, encoding="utf-8") as document:
            for _, line, _ in prose_lines(document.read()):
                match = HEADING.match(line)
                if not match:
                    continue
                name = slug(match.group(2))
                count = seen.get(name, 0)
                seen[name] = count + 1
                found.add(name if count == 0 else f"{name}-{count}")
        cache[path] = found
    return cache[path]


def documents(root):
    yield os.path.join(root, "README.md")
    for folder, _, names in sorted(os.walk(os.path.join(root, "docs"))):
        for name in sorted(names):
            if name.endswith(".md"):
                yield os.path.join(folder, name)


def broken_links(root, links):
    """The faults of every link; fills `links` with the documents each leads to."""
    for document in documents(root):
        links[document] = set()
        shown = os.path.relpath(document, root)
        with open(document, encoding="utf-8") as source:
            text = source.read()
        for number, _, line in prose_lines(text):
            for match in LINK.finditer(line):
                target = match.group(1)
                if not target or SCHEME.match(target):
                    continue
                path, _, anchor = target.partition("#")
                where = os.path.realpath(os.path.join(os.path.dirname(document), path) if path else document)
                if os.path.commonpath([root, where]) != root:
                    yield f"{shown}:{number}: {target}: outside the tree"
                elif not os.path.exists(where):
                    yield f"{shown}:{number}: {target}: no such file"
                elif anchor and not where.endswith(".md"):
                    yield f"{shown}:{number}: {target}: an anchor into a file that is not a document"
                elif anchor and anchor not in anchors(where):
                    yield f"{shown}:{number}: {target}: no such heading"
                else:
                    links[document].add(where)


def unreached(root, links):
    """The documents of docs/ that no chain of links leads to from the README."""
    reached, todo = set(), [os.path.join(root, "README.md")]
    while todo:
        document = todo.pop()
        if document not in reached:
            reached.add(document)
            todo.extend(links.get(document, ()))
    for document in links:
        if document not in reached:
            yield f"{os.path.relpath(document, root)}: no link leads here from README.md"


def main():
    if len(sys.argv) != 2:
        sys.exit("usage: doc_links.py SOURCE_DIR")
    root, links = os.path.realpath(sys.argv[1]), {}
    faults = list(broken_links(root, links))
    faults += unreached(root, links)
    for fault in faults:
        print(fault)
    sys.exit(1 if faults else 0)


if __name__ == "__main__":
    main()
