# SPDX-License-Identifier: MIT
# Who the project is to the tools that list and package it. Every value
# here is a placeholder until the project has a real home: a packager sets
# each at configure time, e.g.
#
#   cmake -S . -B build -DNASCORA_HOME_URL=https://nascora.org \
#         -DNASCORA_APPSTREAM_ID=org.nascora.nascora \
#         -DNASCORA_MAINTAINER="Ann Example <ann@nascora.org>"
#
# They land in the Debian package's control fields, changelog and
# copyright file, and in the AppStream metadata.
set(NASCORA_MAINTAINER "Nascora maintainers <maintainers@users.noreply.c-seed-564a8cd6.example>"
    CACHE STRING "Who answers for the package: name <address>")
set(NASCORA_HOME_URL "https://nascora.example" CACHE STRING "The project's home page")
set(NASCORA_SCREENSHOTS_URL "${NASCORA_HOME_URL}/gallery" CACHE STRING
    "Where the metadata's screenshots lie (graph.png, title.png of docs/gallery/)")
set(NASCORA_APPSTREAM_ID "example.nascora.nascora" CACHE STRING
    "The AppStream component id: the home page's domain reversed, then the name")
