# SPDX-License-Identifier: MIT
# What `cmake --install` puts where: the two programs, the menu entry, the
# icons drawn at build time, the AppStream metadata, the manual pages and
# the documents. The paths follow GNUInstallDirs (under the prefix: bin/,
# share/applications/, share/icons/hicolor/, share/metainfo/,
# share/man/man6/, share/doc/nascora/).
include(GNUInstallDirs)

# This version's release, for the manual pages, the metadata and the
# Debian changelog.
set(NASCORA_RELEASE_DATE 2026-12-22)
set(NASCORA_RELEASE_DATE_RFC2822 "Tue, 22 Dec 2026 12:00:00 +0000")

# The project's names and addresses, which a packager sets.
include(${CMAKE_CURRENT_LIST_DIR}/identity.cmake)

# Directories made by the installation are readable by all, whatever the
# umask of whoever installs or packages.
set(CMAKE_INSTALL_DEFAULT_DIRECTORY_PERMISSIONS
    OWNER_READ OWNER_WRITE OWNER_EXECUTE GROUP_READ GROUP_EXECUTE WORLD_READ WORLD_EXECUTE)

# The files without paths in them are made now; the menu entry and the
# manual pages name installed files, so the installation makes them for
# the prefix it installs into (see NascoraInstallScript.cmake).
set(NASCORA_DATA_OUT ${PROJECT_BINARY_DIR}/data)
foreach(template nascora.metainfo.xml copyright changelog)
  configure_file(${PROJECT_SOURCE_DIR}/data/${template}.in ${NASCORA_DATA_OUT}/${template} @ONLY)
endforeach()

install(TARGETS nascora-headless RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
set(manual_pages nascora-headless.6)
if(NASCORA_WINDOW)
  install(TARGETS nascora RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR})
  install(FILES ${NASCORA_DATA_OUT}/nascora.metainfo.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo)
  install(DIRECTORY ${NASCORA_ICON_DIR} DESTINATION ${CMAKE_INSTALL_DATADIR}/icons)
  list(APPEND manual_pages nascora.6)
endif()
install(FILES ${PROJECT_SOURCE_DIR}/NOTICE ${NASCORA_DATA_OUT}/copyright
        DESTINATION ${CMAKE_INSTALL_DOCDIR})

# The menu entry, the manual pages, the README and docs/, the licence and,
# in the Debian package, the changelog are installed by a script, which
# also takes the compilers' notes out of the Debian package's programs.
install(CODE "
  set(NASCORA_SOURCE_DATA [[${PROJECT_SOURCE_DIR}/data]])
  set(NASCORA_LICENSE [[${PROJECT_SOURCE_DIR}/LICENSE]])
  set(NASCORA_README [[${PROJECT_SOURCE_DIR}/README.md]])
  set(NASCORA_SOURCE_DOCS [[${PROJECT_SOURCE_DIR}/docs]])
  set(NASCORA_STRIP [[${CMAKE_STRIP}]])
  set(NASCORA_DATA_OUT [[${NASCORA_DATA_OUT}]])
  set(NASCORA_WINDOW [[${NASCORA_WINDOW}]])
  set(NASCORA_MANUAL_PAGES [[${manual_pages}]])
  set(NASCORA_BINDIR [[${CMAKE_INSTALL_BINDIR}]])
  set(NASCORA_DATADIR [[${CMAKE_INSTALL_DATADIR}]])
  set(NASCORA_MAN6_DIR [[${CMAKE_INSTALL_MANDIR}/man6]])
  set(NASCORA_DOC_INSTALL_DIR [[${CMAKE_INSTALL_DOCDIR}]])
  set(PROJECT_VERSION [[${PROJECT_VERSION}]])
  set(NASCORA_RELEASE_DATE [[${NASCORA_RELEASE_DATE}]])")
install(SCRIPT ${CMAKE_CURRENT_LIST_DIR}/NascoraInstallScript.cmake)
