# SPDX-License-Identifier: MIT
# Who the project is to the tools that list and start it. The values are
# placeholders under example.org, a domain kept for examples, until the
# project has a home of its own; a packager sets them at configure time,
# e.g.
#
#   cmake -S . -B build -DNASCORA_HOME_URL=https://nascora.org \
#         -DNASCORA_APP_ID=org.nascora
#
# and gives debian/control's Homepage and debian/upstream/metadata the same
# home.
set(NASCORA_HOME_URL "https://nascora.example.org" CACHE STRING "The project's home page")
set(NASCORA_SCREENSHOTS_URL "${NASCORA_HOME_URL}/gallery" CACHE STRING
    "Where the metadata's screenshots lie (graph.png, title.png of docs/gallery/)")
# One id names the program to the desktop: the AppStream component, the
# names of its metadata and menu entry files, and the window's Wayland
# app id, by which the desktop finds the entry, its name and its icon.
set(NASCORA_APP_ID "org.example.nascora" CACHE STRING
    "The home page's domain reversed: the AppStream id and the desktop file's name")
