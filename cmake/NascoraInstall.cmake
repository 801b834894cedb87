# SPDX-License-Identifier: MIT
# What `cmake --install` puts where: the two programs, the menu entry, the
# icons drawn at build time, the AppStream metadata, the manual pages and
# the documents. The paths follow GNUInstallDirs (under the prefix: bin/,
# share/applications/, share/icons/hicolor/, share/metainfo/,
# share/man/man6/, share/doc/nascora/). debian/rules installs the same
# under /usr, the programs in /usr/games.
include(GNUInstallDirs)

# This version's release, for the manual pages and the metadata: the date
# of debian/changelog's newest entry.
file(STRINGS ${PROJECT_SOURCE_DIR}/debian/changelog release_line REGEX "^ -- " LIMIT_COUNT 1)
if(NOT release_line MATCHES "  [A-Z][a-z][a-z], ([0-9][0-9]?) ([A-Z][a-z][a-z]) ([0-9][0-9][0-9][0-9]) ")
  message(FATAL_ERROR "debian/changelog: no date in \"${release_line}\"")
endif()
set(release_day ${CMAKE_MATCH_1})
set(release_year ${CMAKE_MATCH_3})
set(months Jan Feb Mar Apr May Jun Jul Aug Sep Oct Nov Dec)
list(FIND months ${CMAKE_MATCH_2} release_month)
if(release_month LESS 0)
  message(FATAL_ERROR "debian/changelog: no month in \"${release_line}\"")
endif()
math(EXPR release_month "${release_month} + 1")
set(release_date "${release_year}-0${release_month}-0${release_day}")
string(REGEX REPLACE "-0([0-9][0-9])" "-\\1" NASCORA_RELEASE_DATE "${release_date}")

# Directories made by the installation are readable by all, whatever the
# umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The files without paths in them are made now; the menu entry and the
# manual pages name installed files, so the installation makes them for
# the prefix it installs into (see NascoraInstallScript.cmake).
set(NASCORA_DATA_OUT ${PROJECT_BINARY_DIR}/data)
configure_file(${PROJECT_SOURCE_DIR}/data/metainfo.xml.in
               ${NASCORA_DATA_OUT}/${NASCORA_APP_ID}.metainfo.xml @ONLY)

install(TARGETS nascora-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(manual_pages nascora-headless.6)
if(NASCORA_WINDOW)
  install(TARGETS nascora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${NASCORA_DATA_OUT}/${NASCORA_APP_ID}.metainfo.xml
          DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${NASCORA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  list(APPEND manual_pages nascora.6)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE ${PROJECT_SOURCE_DIR}/LICENSE ${PROJECT_SOURCE_DIR}/README.md
        DESTINATION ${CMAKE_INSTALL_DOCDIR})
# The documents the README leads to, in docs/ beside it so that its links
# hold; read when installing, so that one added since the build was
# configured goes too.
install(DIRECTORY ${PROJECT_SOURCE_DIR}/docs/ DESTINATION ${CMAKE_INSTALL_DOCDIR}/docs
        FILES_MATCHING PATTERN "*.md" PATTERN gallery EXCLUDE)

# The menu entry and the manual pages are made and installed by a script.
install(CODE "
  set(NASCORA_SOURCE_DATA [[${PROJECT_SOURCE_DIR}/data]])
  set(NASCORA_DATA_OUT [[${NASCORA_DATA_OUT}]])
  set(NASCORA_WINDOW [[${NASCORA_WINDOW}]])
  set(NASCORA_APP_ID [[${NASCORA_APP_ID}]])
  set(NASCORA_MANUAL_PAGES [[${manual_pages}]])
  set(NASCORA_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(NASCORA_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
  set(NASCORA_MAN6_DIR [[${CMAKE_INSTALL_MANDIR}/man6]])
  set(NASCORA_DOC_INSTALL_DIR [[${CMAKE_INSTALL_DOCDIR}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(NASCORA_RELEASE_DATE [[${NASCORA_RELEASE_DATE}]])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/NascoraInstallScript.cmake)
