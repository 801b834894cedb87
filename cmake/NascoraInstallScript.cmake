# SPDX-License-Identifier: MIT
# Run by `cmake --install`. Makes and installs the files that name
# installed paths, for the prefix being installed into: the menu entry (the
# program by its full path, which need not be on PATH: Debian's /usr/games
# is not on root's) and the manual pages. Compressing and stripping for the
# Debian package are debhelper's.
set(mode OWNER_READ OWNER_WRITE GROUP_READ WORLD_READ)
set(NASCORA_PROGRAM ${CMAKE_INSTALL_PREFIX}/${NASCORA_BINDIR}/nascora)
set(NASCORA_DOC_DIR ${CMAKE_INSTALL_PREFIX}/${NASCORA_DOC_INSTALL_DIR})
set(NASCORA_DATA_DIR ${CMAKE_INSTALL_PREFIX}/${NASCORA_DATADIR})
# In the manual pages a path may break after any slash (groff's \:), or
# a long prefix would make lines too long to fill.
foreach(dir DOC_DIR DATA_DIR)
  string(REPLACE "/" "/\\:" NASCORA_MAN_${dir} "${NASCORA_${dir}}")
endforeach()
set(made ${NASCORA_DATA_OUT}/installed)
file(REMOVE_RECURSE ${made})

if(NASCORA_WINDOW)
  configure_file(${NASCORA_SOURCE_DATA}/desktop-entry.desktop.in ${made}/${NASCORA_APP_ID}.desktop @ONLY)
  file(INSTALL ${made}/${NASCORA_APP_ID}.desktop DESTINATION ${NASCORA_DATA_DIR}/applications
       FILE_PERMISSIONS ${mode})
endif()

set(pages)
foreach(page IN LISTS NASCORA_MANUAL_PAGES)
  configure_file(${NASCORA_SOURCE_DATA}/${page}.in ${made}/${page} @ONLY)
  list(APPEND pages ${made}/${page})
endforeach()
file(INSTALL ${pages} DESTINATION ${CMAKE_INSTALL_PREFIX}/${NASCORA_MAN6_DIR}
     FILE_PERMISSIONS ${mode})
